/*
 * Produces an order's two files in one pass. A free base name comes from the clock first: when a
 * name is taken, the code waits for the next second. Righe_File then hands each line to the
 * printout and writes the same line to the order-intake text. Crea_File_Ordine checks the folder,
 * picks the name, reads the header, and opens both files as QSaveFiles. It runs Scrivi_Pdf with
 * Righe_File, then commits the PDF before the text. The helpers format the name, the numbers and
 * each text line.
 */
#include "output/File_Ordine.h"

#include <algorithm>
#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include "output/Stampa_Ordine.h"
#include "platform/files/Cp1252.h"
#include "session/Formati.h"

namespace velmora {

namespace {

// The lines of the printout, each written to the order-intake file as it is handed out: the
// order is read once for both files.
class Righe_File final : public Righe_Stampa {
public:
    Righe_File(Sessione& sessione, QIODevice& testo)
        : m_cursore(sessione, sessione.Cliente().Maschere().qtaStampa), m_testo(testo) {}

    // The text line is written only after the cursor yields it, so the text file holds the same
    // lines in the same order as the printout. Write errors stay on the device and are checked
    // after drawing.
    bool Prossima(Riga_Stampa& riga) override {
        if (!m_cursore.Prossima(riga)) {
            return false;
        }
        m_testo.write(toCp1252(Riga_File_Ordine(m_cursore.Corrente())) + "\r\n");
        return true;
    }

private:
    Cursore_Righe m_cursore;
    QIODevice& m_testo;
};

void Apri(QSaveFile& file) {
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error(Errore_File(file.fileName(), file.errorString()).toStdString());
    }
}

}  // namespace

QString Nome_File_Ordine(int codiceCliente, const QDateTime& momento) {
    const qlonglong codice = codiceCliente;
    // The value is widened to qlonglong so negating the smallest int does not overflow. 123 gives
    // "00123"; -42 gives "-00042"; 123456 keeps all six digits.
    const QString cifre = QStringLiteral("%1").arg(codice < 0 ? -codice : codice, 5, 10, QLatin1Char('0'));
    return (codice < 0 ? QStringLiteral("-") : QString()) + cifre + QLatin1Char('_') +
           momento.date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
           momento.time().toString(QStringLiteral("HHmmss"));
}

QString Numero_File_Ordine(const QVariant& valore) {
    // A null quantity or price is written as zero formatted with five decimals.
    return Format_Number(valore.isNull() ? 0.0 : valore.toDouble(), QStringLiteral("0.00000"));
}

bool Nota_Vuota(const QString& nota) {
    for (const QChar c : nota) {
        // Only code units up to 0x20 (space and control characters) count as blank; any other
        // character, even a non-breaking space, makes the note real.
        if (c.unicode() > 0x20) {
            return false;
        }
    }
    return true;
}

QString Riga_File_Ordine(const Riga_Ordine& riga) {
    QString linea = riga.codice + QLatin1Char(';') + Numero_File_Ordine(riga.qta) + QLatin1Char(';') +
                    Numero_File_Ordine(riga.prezzo);
    const QString nota = riga.noteRiga.isNull() ? QString() : riga.noteRiga.toString();
    // CR and LF become blanks so that a note can never split the line; "#" starts the note only
    // when there is one.
    if (!Nota_Vuota(nota)) {
        QString testo = nota;
        testo.replace(QLatin1Char('\r'), QLatin1Char(' '));
        testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
        linea += QLatin1Char('#') + testo;
    }
    return linea;
}

QByteArray Testo_File_Ordine(const std::vector<Riga_Ordine>& righe) {
    QByteArray testo;
    for (const Riga_Ordine& riga : righe) {
        testo += toCp1252(Riga_File_Ordine(riga));
        testo += "\r\n";
    }
    return testo;
}

void Attendi_Orologio(Clock& clock, const QDateTime& momento, int pazienzaMs) {
    QElapsedTimer trascorso;
    trascorso.start();
    // previsto is how far the clock was from momento at the start, clamped at zero. With 400 ms
    // left and the default patience of 3000, it throws once 3400 ms of real time have passed
    // without the clock arriving.
    const qint64 previsto = std::max<qint64>(0, clock.now().msecsTo(momento));
    for (;;) {
        const qint64 manca = clock.now().msecsTo(momento);
        if (manca <= 0) {
            return;
        }
        if (trascorso.elapsed() >= previsto + pazienzaMs) {
            throw std::runtime_error(
                QCoreApplication::translate("File_Ordine",
                                            "The clock does not reach %1: no free name for the order's files")
                    .arg(momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
                    .toStdString());
        }
        // Sleeps at most 50 ms per turn, so a clock that jumps ahead is noticed quickly.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(manca, 50)));
    }
}

bool Nome_Libero(const QString& cartella, const QString& nome) {
    const QString pdf = nome + QStringLiteral(".pdf");
    const QString txt = nome + QStringLiteral(".txt");
    const QDir dir(cartella);
    // The exact names are checked first; the listing below is only read when neither exists.
    if (QFileInfo::exists(dir.filePath(pdf)) || QFileInfo::exists(dir.filePath(txt))) {
        return false;
    }
    // Another case of the same name is the same file where names are compared without case.
    const QStringList presenti =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::none_of(presenti.begin(), presenti.end(), [&](const QString& presente) {
        return presente.compare(pdf, Qt::CaseInsensitive) == 0 ||
               presente.compare(txt, Qt::CaseInsensitive) == 0;
    });
}

QString Nome_File_Libero(const QString& cartella, int codiceCliente, Clock& clock,
                         const Attesa_Orologio& attendi) {
    for (;;) {
        const QDateTime adesso = clock.now();
        const QString nome = Nome_File_Ordine(codiceCliente, adesso);
        if (Nome_Libero(cartella, nome)) {
            return nome;
        }
        // The next second: the clock is read again once it has begun.
        attendi(clock, adesso.addMSecs(1000 - adesso.time().msec()));
    }
}

std::optional<File_Ordine> Crea_File_Ordine(Sessione& sessione, Gestione_Cliente& gestione) {
    return Crea_File_Ordine(sessione, gestione,
                            [](Clock& clock, const QDateTime& momento) { Attendi_Orologio(clock, momento); });
}

std::optional<File_Ordine> Crea_File_Ordine(Sessione& sessione, Gestione_Cliente& gestione,
                                            const Attesa_Orologio& attendi) {
    const QString cartella = sessione.Cartella().path(QString::fromLatin1(InstallFolder::kOrders));
    // The folder is never created here; a missing folder throws before any name is chosen.
    if (!QFileInfo(cartella).isDir()) {
        throw std::runtime_error(
            QCoreApplication::translate("File_Ordine", "The orders folder \"%1\" does not exist")
                .arg(QDir::toNativeSeparators(cartella))
                .toStdString());
    }
    File_Ordine file;
    file.nome = Nome_File_Libero(cartella, sessione.Cliente().Codice_Cliente(), sessione.Clock(), attendi);
    file.pdf = cartella + QLatin1Char('/') + file.nome + QStringLiteral(".pdf");
    file.testo = cartella + QLatin1Char('/') + file.nome + QStringLiteral(".txt");

    // Without a header no file is opened and the result is empty.
    const std::optional<Dati_Stampa> testata = Leggi_Testata_Stampa(sessione, gestione);
    if (!testata) {
        return std::nullopt;
    }
    // Until they are committed both files are temporary files beside their names; an error
    // thrown on the way removes them.
    QSaveFile pdf(file.pdf);
    QSaveFile testo(file.testo);
    // An uncommitted QSaveFile discards its temporary file when destroyed, so any throw from here
    // on leaves neither name written.
    Apri(pdf);
    Apri(testo);
    Righe_File righe(sessione, testo);
    // Scrivi_Pdf pulls the lines through Righe_File, which fills the text file in the same pass.
    file.pagine = Scrivi_Pdf(pdf, *testata, righe);
    if (pdf.error() != QFileDevice::NoError) {
        throw std::runtime_error(Errore_File(file.pdf, pdf.errorString()).toStdString());
    }
    // The text file is flushed and checked before any commit, so a failed line write is caught
    // while both files can still be dropped.
    if (!testo.flush() || testo.error() != QFileDevice::NoError) {
        throw std::runtime_error(Errore_File(file.testo, testo.errorString()).toStdString());
    }
    // The PDF takes its name first; the text file follows only when that succeeded.
    if (!pdf.commit()) {
        throw std::runtime_error(Errore_File(file.pdf, pdf.errorString()).toStdString());
    }
    if (!testo.commit()) {
        // The archive never lists an order whose text file is missing.
        QFile::remove(file.pdf);
        throw std::runtime_error(Errore_File(file.testo, testo.errorString()).toStdString());
    }
    return file;
}

}  // namespace velmora
