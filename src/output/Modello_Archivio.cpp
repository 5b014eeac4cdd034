/*
 * Serves the archive list to views as a flat four-column table. Aggiorna reads a folder's rows
 * through Leggi_Archivio and sorts them by the remembered column and direction, all inside a model
 * reset. data answers the display and tooltip roles with each row's texts, and the two custom
 * roles with its path or its raw value. sort reorders the rows stably and moves every persistent
 * index to its row's new position, so selections and the current item follow their row.
 */
#include "output/Modello_Archivio.h"

#include "output/Archivio.h"
#include <algorithm>
#include <utility>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include "output/Registro_Invii.h"
#include "platform/files/Cp1252.h"
#include <dirent.h>
#include <sys/stat.h>

namespace velmora {

Modello_Archivio::Modello_Archivio(QObject* parent) : QAbstractTableModel(parent) {}

void Modello_Archivio::Set_Titolo_Inviato(const QString& titolo) {
    m_titoloInviato = titolo;
    // Only the sent column is announced as changed, because the other titles are fixed texts.
    emit headerDataChanged(Qt::Horizontal, static_cast<int>(Colonna::Inviato), static_cast<int>(Colonna::Inviato));
}

void Modello_Archivio::Aggiorna(const QString& cartella) {
    // Reading and sorting both happen inside the reset, so a view never sees the rows unsorted;
    // the column and direction chosen last (Date descending by default) are kept across refreshes.
    beginResetModel();
    m_cartella = cartella;
    m_righe = Leggi_Archivio(cartella);
    Ordina_Archivio(m_righe, m_colonna, m_verso);
    endResetModel();
}

QString Modello_Archivio::Percorso(int row) const {
    // A row outside the list gives an empty path rather than an out-of-range access.
    if (row < 0 || row >= rowCount()) {
        return QString();
    }
    return m_righe[static_cast<size_t>(row)].apertura;
}

int Modello_Archivio::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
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
    // The path role is answered for every column of the row, not only FileName.
    if (role == Ruolo_Percorso) {
        return riga.apertura;
    }
    if (role == Ruolo_Valore) {
        switch (colonna) {
            case Colonna::Data:
                // A moment that could not be read gives a null value instead of an invalid date.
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
    // Every other role, the decoration included, gets nothing here.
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
    // Vertical headers and roles other than display get no value.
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
    // A column outside the table, such as the -1 a view passes to mean "no sorting", is ignored
    // and the previous order stays.
    if (column < 0 || column >= kColonne) {
        return;
    }
    m_colonna = static_cast<Colonna>(column);
    m_verso = order;
    // The layout change must be announced before any row moves, so the views keep their persistent
    // indexes until they are remapped.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The rows by their old positions, so that the selection follows its row.
    std::vector<int> ordine(m_righe.size());
    for (size_t i = 0; i < ordine.size(); ++i) {
        ordine[i] = static_cast<int>(i);
    }
    // A stable sort keeps rows that compare equal, such as two files of the same moment, in the
    // order they had before.
    std::stable_sort(ordine.begin(), ordine.end(), [this](int a, int b) {
        return Prima_In_Archivio(m_righe[static_cast<size_t>(a)], m_righe[static_cast<size_t>(b)], m_colonna,
                                 m_verso);
    });
    std::vector<Riga_Archivio> ordinate;
    ordinate.reserve(m_righe.size());
    std::vector<int> dove(m_righe.size());
    for (size_t nuovo = 0; nuovo < ordine.size(); ++nuovo) {
        // dove maps each old row to its new one: ordine {2,0,1} gives dove {1,2,0}, so a selection
        // on old row 2 ends on row 0.
        dove[static_cast<size_t>(ordine[nuovo])] = static_cast<int>(nuovo);
        ordinate.push_back(std::move(m_righe[static_cast<size_t>(ordine[nuovo])]));
    }
    m_righe = std::move(ordinate);
    QModelIndexList prima;
    QModelIndexList dopo;
    // Each persistent index keeps its column and takes its row's new position.
    for (const QModelIndex& indice : persistentIndexList()) {
        prima << indice;
        dopo << index(dove[static_cast<size_t>(indice.row())], indice.column());
    }
    changePersistentIndexList(prima, dopo);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace velmora
