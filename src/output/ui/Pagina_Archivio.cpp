#include "output/ui/Pagina_Archivio.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr QColor kVerdeChiaro(192, 220, 192);

// Every row shows the document icon before its date.
class Icone_Archivio final : public QIdentityProxyModel {
public:
    Icone_Archivio(const QIcon& icona, QObject* parent) : QIdentityProxyModel(parent), m_icona(icona) {}
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DecorationRole && index.column() == 0) {
            return m_icona;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    QIcon m_icona;
};

}  // namespace

Pagina_Archivio::Pagina_Archivio(Sessione& sessione, QWidget* parent)
    : QWidget(parent), m_sessione(sessione) {
    setObjectName(QStringLiteral("Pagina_Archivio"));
    m_modello = new Modello_Archivio(this);
    auto* icone = new Icone_Archivio(style()->standardIcon(QStyle::SP_FileIcon), this);
    icone->setSourceModel(m_modello);

    m_lista = new QTreeView(this);
    m_lista->setObjectName(QStringLiteral("ListView3"));
    m_lista->setModel(icone);
    m_lista->setRootIsDecorated(false);
    m_lista->setItemsExpandable(false);
    m_lista->setUniformRowHeights(true);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setIconSize(QSize(16, 16));
    // Newest first; a click on a column title sorts by that column (again: the other way).
    m_lista->header()->setSectionsClickable(true);
    m_lista->header()->setSortIndicatorShown(true);
    m_lista->header()->setSortIndicator(static_cast<int>(m_modello->colonnaOrdine()),
                                        m_modello->versoOrdine());
    m_lista->setSortingEnabled(true);
    m_lista->header()->setStretchLastSection(false);
    m_lista->setColumnWidth(0, 120);
    m_lista->setColumnWidth(1, 80);
    m_lista->setColumnWidth(2, 550);
    QPalette palette = m_lista->palette();
    palette.setColor(QPalette::Base, kVerdeChiaro);
    palette.setColor(QPalette::Text, Qt::black);
    m_lista->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lista);

    connect(m_lista, &QAbstractItemView::activated, this, [this](const QModelIndex&) { Apri_Selezionato(); });
}

void Pagina_Archivio::Aggiorna() {
    m_modello->Aggiorna(m_sessione.cartella().path(QString::fromLatin1(InstallFolder::kOrders)));
}

void Pagina_Archivio::Apri_Selezionato() {
    const QModelIndexList selezione = m_lista->selectionModel()->selectedRows();
    if (selezione.isEmpty()) {
        return;
    }
    const QString percorso = selezione.first().data(Modello_Archivio::kRuoloPercorso).toString();
    if (!percorso.isEmpty()) {
        // The result of the shell's open is not looked at: the viewer reports its own errors.
        m_sessione.shell().open(percorso);
    }
}

void Pagina_Archivio::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page became the active page (a window coming back from minimised is not that).
    if (!event->spontaneous()) {
        Aggiorna();
    }
}

}  // namespace velmora
