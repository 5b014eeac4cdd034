#include "output/Archivio.h"

#include <algorithm>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "output/Registro_Invii.h"
#include "platform/Cp1252.h"

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace velmora {

namespace {

// Characters from a 1-based position, as many as there are.
QString tratto(const QString& testo, int da, int quanti) {
    return testo.mid(da - 1, quanti);
}

// A PDF of the folder: its name as shown and what the shell's "open" is handed.
struct Voce {
    QString nome;
    QString apertura;
};

std::vector<Voce> pdfDellaCartella(const QString& cartella) {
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
        if (nome.size() < 4 || qstrnicmp(nome.constData() + nome.size() - 4, ".pdf", 4) != 0) {
            continue;
        }
        const QByteArray percorso = dir + '/' + nome;
        struct stat st {};
        if (::stat(percorso.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        const QString decodificato = QFile::decodeName(nome);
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
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : dir.entryList()) {
        voci.push_back({nome, dir.filePath(nome)});
    }
#endif
    return voci;
}

// Name order: without regard to case, then with it, the same on every machine.
bool primaPerNome(const Riga_Archivio& a, const Riga_Archivio& b) {
    const int c = a.nome.compare(b.nome, Qt::CaseInsensitive);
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
        if (giorno.isValid() && orario.isValid()) {
            // As written in the name: no daylight-saving change may move it.
            riga.momento = QDateTime(giorno, orario, Qt::UTC);
            riga.data = giorno.toString(QStringLiteral("dd/MM/yyyy"));
            riga.ora = orario.toString(QStringLiteral("HH:mm:ss"));
            return riga;
        }
    }
    riga.data =
        tratto(nome, 13, 2) + QLatin1Char('/') + tratto(nome, 11, 2) + QLatin1Char('/') + tratto(nome, 7, 4);
    riga.ora =
        tratto(nome, 16, 2) + QLatin1Char(':') + tratto(nome, 18, 2) + QLatin1Char(':') + tratto(nome, 20, 2);
    return riga;
}

bool Prima_In_Archivio(const Riga_Archivio& a, const Riga_Archivio& b, Colonna_Archivio colonna,
                       Qt::SortOrder verso) {
    const bool crescente = verso == Qt::AscendingOrder;
    if (colonna == Colonna_Archivio::Nome) {
        return crescente ? primaPerNome(a, b) : primaPerNome(b, a);
    }
    if (colonna == Colonna_Archivio::Inviato && a.inviato.isEmpty() != b.inviato.isEmpty()) {
        return crescente ? !a.inviato.isEmpty() : a.inviato.isEmpty();
    }
    const bool va = a.momento.isValid();
    const bool vb = b.momento.isValid();
    if (va != vb) {
        return va;
    }
    if (!va) {
        return primaPerNome(a, b);
    }
    if (colonna == Colonna_Archivio::Ora && a.momento.time() != b.momento.time()) {
        return crescente ? a.momento.time() < b.momento.time() : a.momento.time() > b.momento.time();
    }
    if (a.momento != b.momento) {
        return crescente ? a.momento < b.momento : a.momento > b.momento;
    }
    return primaPerNome(a, b);
}

void Ordina_Archivio(std::vector<Riga_Archivio>& righe, Colonna_Archivio colonna, Qt::SortOrder verso) {
    std::stable_sort(righe.begin(), righe.end(), [&](const Riga_Archivio& a, const Riga_Archivio& b) {
        return Prima_In_Archivio(a, b, colonna, verso);
    });
}

std::vector<Riga_Archivio> Leggi_Archivio(const QString& cartella) {
    std::vector<Riga_Archivio> righe;
    if (cartella.isEmpty()) {
        return righe;
    }
    for (Voce& voce : pdfDellaCartella(cartella)) {
        Riga_Archivio riga = Riga_Da_Nome(voce.nome);
        riga.apertura = std::move(voce.apertura);
        const QString base = voce.nome.left(voce.nome.size() - 4);
        if (const std::optional<Nomi_Remoti> remoti = Registro_Invii::Leggi_Inviato(cartella, base)) {
            riga.inviato = remoti->testo + QStringLiteral(", ") + remoti->pdf;
        }
        righe.push_back(std::move(riga));
    }
    Ordina_Archivio(righe, Colonna_Archivio::Data, Qt::DescendingOrder);
    return righe;
}

Modello_Archivio::Modello_Archivio(QObject* parent) : QAbstractTableModel(parent) {}

void Modello_Archivio::setTitoloInviato(const QString& titolo) {
    m_titoloInviato = titolo;
    emit headerDataChanged(Qt::Horizontal, static_cast<int>(Colonna::Inviato), static_cast<int>(Colonna::Inviato));
}

void Modello_Archivio::Aggiorna(const QString& cartella) {
    beginResetModel();
    m_cartella = cartella;
    m_righe = Leggi_Archivio(cartella);
    Ordina_Archivio(m_righe, m_colonna, m_verso);
    endResetModel();
}

QString Modello_Archivio::percorso(int row) const {
    if (row < 0 || row >= rowCount()) {
        return QString();
    }
    return m_righe[static_cast<size_t>(row)].apertura;
}

int Modello_Archivio::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int Modello_Archivio::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColonne;
}

QVariant Modello_Archivio::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColonne) {
        return QVariant();
    }
    const Riga_Archivio& riga = m_righe[static_cast<size_t>(index.row())];
    const auto colonna = static_cast<Colonna>(index.column());
    if (role == Ruolo_Percorso) {
        return riga.apertura;
    }
    if (role == Ruolo_Valore) {
        switch (colonna) {
            case Colonna::Data:
                return riga.momento.isValid() ? QVariant(riga.momento) : QVariant();
            case Colonna::Ora:
                return riga.momento.isValid() ? QVariant(riga.momento.time()) : QVariant();
            case Colonna::Nome:
                return riga.nome;
            case Colonna::Inviato:
                return riga.inviato;
        }
        return QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return QVariant();
    }
    switch (colonna) {
        case Colonna::Data:
            return riga.data;
        case Colonna::Ora:
            return riga.ora;
        case Colonna::Nome:
            return riga.nome;
        case Colonna::Inviato:
            return riga.inviato;
    }
    return QVariant();
}

QVariant Modello_Archivio::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QVariant();
    }
    // Fixed texts: they do not change with the language.
    switch (static_cast<Colonna>(section)) {
        case Colonna::Data:
            return QStringLiteral("Date");
        case Colonna::Ora:
            return QStringLiteral("Hour");
        case Colonna::Nome:
            return QStringLiteral("FileName");
        case Colonna::Inviato:
            return m_titoloInviato;
    }
    return QVariant();
}

void Modello_Archivio::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= kColonne) {
        return;
    }
    m_colonna = static_cast<Colonna>(column);
    m_verso = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The rows by their old positions, so that the selection follows its row.
    std::vector<int> ordine(m_righe.size());
    for (size_t i = 0; i < ordine.size(); ++i) {
        ordine[i] = static_cast<int>(i);
    }
    std::stable_sort(ordine.begin(), ordine.end(), [this](int a, int b) {
        return Prima_In_Archivio(m_righe[static_cast<size_t>(a)], m_righe[static_cast<size_t>(b)], m_colonna,
                                 m_verso);
    });
    std::vector<Riga_Archivio> ordinate;
    ordinate.reserve(m_righe.size());
    std::vector<int> dove(m_righe.size());
    for (size_t nuovo = 0; nuovo < ordine.size(); ++nuovo) {
        dove[static_cast<size_t>(ordine[nuovo])] = static_cast<int>(nuovo);
        ordinate.push_back(std::move(m_righe[static_cast<size_t>(ordine[nuovo])]));
    }
    m_righe = std::move(ordinate);
    QModelIndexList prima;
    QModelIndexList dopo;
    for (const QModelIndex& indice : persistentIndexList()) {
        prima << indice;
        dopo << index(dove[static_cast<size_t>(indice.row())], indice.column());
    }
    changePersistentIndexList(prima, dopo);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace velmora
