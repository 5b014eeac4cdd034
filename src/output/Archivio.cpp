#include "output/Archivio.h"

#include <algorithm>

#include <QDir>

namespace velmora {

namespace {

// Characters from a 1-based position, as many as there are.
QString tratto(const QString& testo, int da, int quanti) {
    return testo.mid(da - 1, quanti);
}

}  // namespace

Riga_Archivio Riga_Da_Nome(const QString& nome) {
    Riga_Archivio riga;
    riga.data =
        tratto(nome, 13, 2) + QLatin1Char('/') + tratto(nome, 11, 2) + QLatin1Char('/') + tratto(nome, 7, 4);
    riga.ora =
        tratto(nome, 16, 2) + QLatin1Char(':') + tratto(nome, 18, 2) + QLatin1Char(':') + tratto(nome, 20, 2);
    riga.nome = nome;
    return riga;
}

std::vector<Riga_Archivio> Leggi_Archivio(const QString& cartella) {
    std::vector<Riga_Archivio> righe;
    QDir dir(cartella);
    if (cartella.isEmpty() || !dir.exists()) {
        return righe;
    }
    dir.setNameFilters({QStringLiteral("*.pdf")});
    dir.setFilter(QDir::Files);
    for (const QString& nome : dir.entryList()) {
        righe.push_back(Riga_Da_Nome(nome));
    }
    std::stable_sort(righe.begin(), righe.end(), [](const Riga_Archivio& a, const Riga_Archivio& b) {
        // Character by character, the same on every machine.
        if (a.data != b.data) {
            return a.data < b.data;
        }
        if (a.ora != b.ora) {
            return a.ora < b.ora;
        }
        return a.nome < b.nome;
    });
    return righe;
}

Modello_Archivio::Modello_Archivio(QObject* parent) : QAbstractTableModel(parent) {}

void Modello_Archivio::Aggiorna(const QString& cartella) {
    beginResetModel();
    m_cartella = cartella;
    m_righe = Leggi_Archivio(cartella);
    endResetModel();
}

QString Modello_Archivio::percorso(int row) const {
    if (row < 0 || row >= rowCount()) {
        return QString();
    }
    return m_cartella + QLatin1Char('/') + m_righe[static_cast<size_t>(row)].nome;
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
    if (role == kRuoloPercorso) {
        return percorso(index.row());
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return QVariant();
    }
    switch (static_cast<Colonna>(index.column())) {
        case Colonna::Data:
            return riga.data;
        case Colonna::Ora:
            return riga.ora;
        case Colonna::Nome:
            return riga.nome;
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
    }
    return QVariant();
}

}  // namespace velmora
