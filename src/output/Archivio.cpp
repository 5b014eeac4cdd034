/*
 * Lists the PDFs of an orders folder, turns each name into an archive row and sorts the rows.
 * Leggi_Archivio takes each file from Pdf_Della_Cartella, has Riga_Da_Nome read its date and time,
 * and adds the send record kept beside it. It then sorts the rows with Ordina_Archivio, whose
 * stable sort is driven by Prima_In_Archivio.
 */
#include "output/Archivio.h"

#include <algorithm>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "output/Registro_Invii.h"
#include "platform/files/Cp1252.h"

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace velmora {

namespace {

// Characters from a 1-based position, as many as there are.
QString Tratto(const QString& testo, int da, int quanti) {
    // Tratto("abc", 2, 5) gives "bc": a start or length past the end gives a shorter or empty
    // result rather than an error.
    return testo.mid(da - 1, quanti);
}

// A PDF of the folder: its name as shown and what the shell's "open" is handed.
struct Voce {
    QString nome;
    QString apertura;
};

std::vector<Voce> Pdf_Della_Cartella(const QString& cartella) {
    std::vector<Voce> voci;
    const QString assoluta = QFileInfo(cartella).absoluteFilePath();
#ifdef Q_OS_UNIX
    // Qt leaves out the names it cannot decode; the archive lists every file it finds.
    const QByteArray dir = QFile::encodeName(assoluta);
    DIR* d = ::opendir(dir.constData());
    if (!d) {
        return voci;
    }
    while (const dirent* voce = ::readdir(d)) {
        const QByteArray nome(voce->d_name);
        // The extension test ignores case, so ".PDF" matches. Names shorter than four bytes are
        // skipped.
        if (nome.size() < 4 || qstrnicmp(nome.constData() + nome.size() - 4, ".pdf", 4) != 0) {
            continue;
        }
        const QByteArray percorso = dir + '/' + nome;
        struct stat st {};
        // Entries that cannot be statted, and entries that are not regular files, such as folders
        // named "x.pdf", are skipped.
        if (::stat(percorso.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        const QString decodificato = QFile::decodeName(nome);
        // When decoding and encoding again gives back the same bytes, the plain path can be
        // opened. Otherwise the opener gets a file URL whose bytes are percent-encoded, with "/"
        // kept as is.
        if (QFile::encodeName(decodificato) == nome) {
            voci.push_back({decodificato, assoluta + QLatin1Char('/') + decodificato});
        } else {
            // Most likely a name written on Windows in its ANSI code page.
            voci.push_back(
                {fromCp1252(nome), QString::fromLatin1("file://" + percorso.toPercentEncoding("/"))});
        }
    }
    ::closedir(d);
#else
    QDir dir(assoluta);
    dir.setNameFilters({QStringLiteral("*.pdf")});
    // Hidden and System make Qt list the dot-files and special files it would otherwise leave out.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : dir.entryList()) {
        voci.push_back({nome, dir.filePath(nome)});
    }
#endif
    return voci;
}

// Name order: without regard to case, then with it, the same on every machine.
bool Prima_Per_Nome(const Riga_Archivio& a, const Riga_Archivio& b) {
    const int c = a.nome.compare(b.nome, Qt::CaseInsensitive);
    // The case-sensitive tie-break gives "A.pdf" and "a.pdf" a fixed order.
    return c != 0 ? c < 0 : a.nome < b.nome;
}

}  // namespace

Riga_Archivio Riga_Da_Nome(const QString& nome) {
    Riga_Archivio riga;
    riga.nome = nome;
    static const QRegularExpression kSchema(QStringLiteral("^\\d{5,}_(\\d{8})_(\\d{6})\\.pdf$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = kSchema.match(nome);
    if (m.hasMatch()) {
        const QDate giorno = QDate::fromString(m.captured(1), QStringLiteral("yyyyMMdd"));
        const QTime orario = QTime::fromString(m.captured(2), QStringLiteral("HHmmss"));
        // A name that matches the pattern but holds an impossible value, such as month 13, falls
        // through to the positional reading, and momento stays invalid.
        if (giorno.isValid() && orario.isValid()) {
            // As written in the name: no daylight-saving change may move it.
            riga.momento = QDateTime(giorno, orario, Qt::UTC);
            riga.data = giorno.toString(QStringLiteral("dd/MM/yyyy"));
            riga.ora = orario.toString(QStringLiteral("HH:mm:ss"));
            return riga;
        }
    }
    // Worked example: in "12345_aaaabbcc_ddeeff.pdf", characters 7-10 are "aaaa", 11-12 are "bb"
    // and 13-14 are "cc", giving "cc/bb/aaaa". The time is read from 16-17, 18-19 and 20-21,
    // giving "dd:ee:ff".
    riga.data =
        Tratto(nome, 13, 2) + QLatin1Char('/') + Tratto(nome, 11, 2) + QLatin1Char('/') + Tratto(nome, 7, 4);
    riga.ora =
        Tratto(nome, 16, 2) + QLatin1Char(':') + Tratto(nome, 18, 2) + QLatin1Char(':') + Tratto(nome, 20, 2);
    return riga;
}

bool Prima_In_Archivio(const Riga_Archivio& a, const Riga_Archivio& b, Colonna_Archivio colonna,
                       Qt::SortOrder verso) {
    const bool crescente = verso == Qt::AscendingOrder;
    if (colonna == Colonna_Archivio::Nome) {
        return crescente ? Prima_Per_Nome(a, b) : Prima_Per_Nome(b, a);
    }
    // Sent status decides only when the two rows differ. Sent rows come first when ascending and
    // last when descending; ties fall through to the date and time.
    if (colonna == Colonna_Archivio::Inviato && a.inviato.isEmpty() != b.inviato.isEmpty()) {
        return crescente ? !a.inviato.isEmpty() : a.inviato.isEmpty();
    }
    const bool va = a.momento.isValid();
    const bool vb = b.momento.isValid();
    // Rows with a valid moment come before invalid ones in both directions, so unpatterned names
    // always sort last.
    if (va != vb) {
        return va;
    }
    // Two unpatterned rows are ordered by name ascending, whatever the direction.
    if (!va) {
        return Prima_Per_Nome(a, b);
    }
    // For the hour column, the time of day decides first; equal times are then ordered by the full
    // moment.
    if (colonna == Colonna_Archivio::Ora && a.momento.time() != b.momento.time()) {
        return crescente ? a.momento.time() < b.momento.time() : a.momento.time() > b.momento.time();
    }
    if (a.momento != b.momento) {
        return crescente ? a.momento < b.momento : a.momento > b.momento;
    }
    // The final name comparison keeps the order the same on every run.
    return Prima_Per_Nome(a, b);
}

void Ordina_Archivio(std::vector<Riga_Archivio>& righe, Colonna_Archivio colonna, Qt::SortOrder verso) {
    std::stable_sort(righe.begin(), righe.end(), [&](const Riga_Archivio& a, const Riga_Archivio& b) {
        return Prima_In_Archivio(a, b, colonna, verso);
    });
}

std::vector<Riga_Archivio> Leggi_Archivio(const QString& cartella) {
    std::vector<Riga_Archivio> righe;
    // An empty folder string returns no rows without any folder being read.
    if (cartella.isEmpty()) {
        return righe;
    }
    for (Voce& voce : Pdf_Della_Cartella(cartella)) {
        Riga_Archivio riga = Riga_Da_Nome(voce.nome);
        riga.apertura = std::move(voce.apertura);
        // The base name, without ".pdf", is the key of the send record.
        const QString base = voce.nome.left(voce.nome.size() - 4);
        if (const std::optional<Nomi_Remoti> remoti = registro_invii::Leggi_Inviato(cartella, base)) {
            riga.inviato = remoti->testo + QStringLiteral(", ") + remoti->pdf;
        }
        righe.push_back(std::move(riga));
    }
    // The archive opens with the newest files first.
    Ordina_Archivio(righe, Colonna_Archivio::Data, Qt::DescendingOrder);
    return righe;
}

}  // namespace velmora
