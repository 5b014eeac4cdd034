/*
 * A read-only table model over a vector of Notizia. Imposta replaces the whole vector inside a
 * model reset, so views never see a half-changed list, and data derives every shown value from the
 * stored row on each call.
 */
#include "extras/Modello_News.h"

#include "extras/Notizie.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "platform/files/Dbase.h"

namespace velmora {

Modello_News::Modello_News(QObject* parent) : QAbstractTableModel(parent) {}

void Modello_News::Imposta(std::vector<velmora::Notizia> righe) {
    beginResetModel();
    m_righe = std::move(righe);
    endResetModel();
}

void Modello_News::Svuota() {
    Imposta({});
}

// The pointer points into the stored vector and stops being valid once Imposta or Svuota replaces
// it.
const velmora::Notizia* Modello_News::Notizia(int row) const {
    return row >= 0 && row < static_cast<int>(m_righe.size()) ? &m_righe[static_cast<size_t>(row)] : nullptr;
}

int Modello_News::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int Modello_News::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColonne;
}

QVariant Modello_News::data(const QModelIndex& index, int role) const {
    const velmora::Notizia* riga = index.isValid() ? Notizia(index.row()) : nullptr;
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
                // CR LF is replaced before a lone CR, otherwise each CR LF would turn into two
                // line breaks: "a\r\nb\rc" becomes "a\nb\nc".
                return testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n'));
            }
        case Qt::ToolTipRole:
            // The whole note, also when the row is too low to show it.
            return colonna == Colonna::Nota ? data(index, Qt::DisplayRole) : QVariant();
        case Ruolo_Valore:
            // A blank date comes back here as an invalid QDate, while its display text is empty.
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
        // Horizontal titles are one blank, and only for the two existing columns.
        return section >= 0 && section < kColonne ? QVariant(QStringLiteral(" ")) : QVariant();
    }
    // The row headers only carry the handles that resize the rows.
    return QString();
}

Qt::ItemFlags Modello_News::flags(const QModelIndex& index) const {
    // Rows can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace velmora
