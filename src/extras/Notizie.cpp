#include "extras/Notizie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Dbase.h"

namespace velmora {

namespace {

const QString kTabella = QStringLiteral("NEWS.DBF");

// A name that could point outside the news folder names no picture of it.
bool nomeSemplice(const QString& nome) {
    return !nome.isEmpty() && !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) &&
           nome != QLatin1String(".") && nome != QLatin1String("..");
}

}  // namespace

QList<dbase::Field> Campi_News() {
    return {
        dbase::Field::date(QStringLiteral("DATA")),
        dbase::Field::memo(QStringLiteral("NOTA")),
        dbase::Field::character(QStringLiteral("IMMAGINE"), 254),
        dbase::Field::numeric(QStringLiteral("PROGR"), 9),
        dbase::Field::numeric(QStringLiteral("LINGUA"), 9),
    };
}

QString Cartella_News(const InstallFolder& cartella) {
    return cartella.path(QString::fromLatin1(InstallFolder::kNews));
}

QString Tabella_News(const InstallFolder& cartella) {
    return findNoCase(Cartella_News(cartella), kTabella);
}

QString Path_Immagine_News(const QString& cartellaNews, const QString& immagine) {
    const QString nome = immagine.trimmed();
    if (!nomeSemplice(nome)) {
        return QString();
    }
    // The supplier names pictures on Windows, where "FOTO.JPG" finds "foto.jpg".
    return findNoCase(cartellaNews, nome);
}

std::vector<Notizia> Leggi_News(const InstallFolder& cartella, int lingua) {
    const QString percorso = Tabella_News(cartella);
    if (!QFileInfo(percorso).isFile()) {
        throw dbase::DbaseError(dbase::DbaseError::Kind::NotFound,
                                QStringLiteral("%1 does not exist").arg(percorso));
    }
    dbase::TableReader tabella(percorso);
    const int data = tabella.fieldIndex(QStringLiteral("DATA"));
    const int nota = tabella.fieldIndex(QStringLiteral("NOTA"));
    const int immagine = tabella.fieldIndex(QStringLiteral("IMMAGINE"));
    const int campoLingua = tabella.fieldIndex(QStringLiteral("LINGUA"));
    QStringList mancanti;
    for (const auto& [indice, nome] : {std::pair{data, "DATA"}, std::pair{nota, "NOTA"},
                                       std::pair{immagine, "IMMAGINE"}, std::pair{campoLingua, "LINGUA"}}) {
        if (indice < 0) {
            mancanti << QString::fromLatin1(nome);
        }
    }
    if (!mancanti.isEmpty()) {
        throw dbase::DbaseError(
            dbase::DbaseError::Kind::Damaged,
            QStringLiteral("%1 has no field %2").arg(percorso, mancanti.join(QStringLiteral(", "))));
    }
    const QString cartellaNews = QFileInfo(percorso).absolutePath();
    std::vector<Notizia> righe;
    while (tabella.next()) {
        const QVariant valoreLingua = tabella.value(campoLingua);
        if (valoreLingua.isNull() || valoreLingua.toDouble() != lingua) {
            continue;
        }
        Notizia riga;
        riga.data = tabella.value(data).toDate();
        riga.nota = tabella.value(nota).toString();
        riga.immagine = tabella.value(immagine).toString().trimmed();
        riga.Path_Immagine = Path_Immagine_News(cartellaNews, riga.immagine);
        righe.push_back(std::move(riga));
    }
    return righe;
}

QStringList Svuota_News(const InstallFolder& cartella) {
    QStringList rimasti;
    const QDir dir(Cartella_News(cartella));
    if (!dir.exists()) {
        return rimasti;
    }
    const QFileInfoList file = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& info : file) {
        if (!QFile::remove(info.absoluteFilePath())) {
            rimasti << info.absoluteFilePath();
        }
    }
    return rimasti;
}

Modello_News::Modello_News(QObject* parent) : QAbstractTableModel(parent) {}

void Modello_News::Imposta(std::vector<Notizia> righe) {
    beginResetModel();
    m_righe = std::move(righe);
    endResetModel();
}

void Modello_News::Svuota() {
    Imposta({});
}

const Notizia* Modello_News::notizia(int row) const {
    return row >= 0 && row < static_cast<int>(m_righe.size()) ? &m_righe[static_cast<size_t>(row)] : nullptr;
}

int Modello_News::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int Modello_News::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColonne;
}

QVariant Modello_News::data(const QModelIndex& index, int role) const {
    const Notizia* riga = index.isValid() ? notizia(index.row()) : nullptr;
    if (!riga) {
        return QVariant();
    }
    const auto colonna = static_cast<Colonna>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            if (colonna == Colonna::Data) {
                return riga->data.isValid() ? riga->data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
            } else {
                QString testo = riga->nota;
                return testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n'));
            }
        case Qt::ToolTipRole:
            // The whole note, also when the row is too low to show it.
            return colonna == Colonna::Nota ? data(index, Qt::DisplayRole) : QVariant();
        case Ruolo_Valore:
            return colonna == Colonna::Data ? QVariant(riga->data) : QVariant(riga->nota);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
        default:
            return QVariant();
    }
}

QVariant Modello_News::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return QVariant();
    }
    if (orientation == Qt::Horizontal) {
        return section >= 0 && section < kColonne ? QVariant(QStringLiteral(" ")) : QVariant();
    }
    // The row headers only carry the handles that resize the rows.
    return QString();
}

Qt::ItemFlags Modello_News::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace velmora
