#include "output/ui/Pagina_Archivio.h"

#include <QDir>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMenu>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "orders/Rapido.h"
#include "widgets/ui/Stile_Segno_Ordine.h"
#include "output/Modello_Archivio.h"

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
    m_lista->header()->setStyle(new Stile_Segno_Ordine(m_lista->header()));
    m_lista->header()->setSortIndicator(static_cast<int>(m_modello->Colonna_Ordine()),
                                        m_modello->Verso_Ordine());
    m_lista->setSortingEnabled(true);
    m_lista->header()->setStretchLastSection(false);
    m_lista->setColumnWidth(0, 120);
    m_lista->setColumnWidth(1, 80);
    m_lista->setColumnWidth(2, 550);
    m_lista->setColumnWidth(3, 360);
    // Whether an order reached the supplier is shown beside its time, so that it stays in view
    // on a small screen next to the wide file-name column.
    m_lista->header()->moveSection(3, 2);
    QPalette palette = m_lista->palette();
    palette.setColor(QPalette::Base, kVerdeChiaro);
    palette.setColor(QPalette::Text, Qt::black);
    m_lista->setPalette(palette);

    // Order again: on a toolbar of its own and in the list's pop-up menu.
    m_toolbar = new QToolBar(this);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_ordinaDiNuovo = m_toolbar->addAction(QString());
    m_ordinaDiNuovo->setObjectName(QStringLiteral("Azione_Ordina_Di_Nuovo"));
    connect(m_ordinaDiNuovo, &QAction::triggered, this, &Pagina_Archivio::Ordina_Di_Nuovo);
    m_lista->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lista, &QWidget::customContextMenuRequested, this, &Pagina_Archivio::Menu_Lista);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_lista);

    connect(m_lista, &QAbstractItemView::activated, this, [this](const QModelIndex&) { Apri_Selezionato(); });
    connect(m_lista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Pagina_Archivio::Aggiorna_Azioni);
    connect(m_modello, &QAbstractItemModel::modelReset, this, &Pagina_Archivio::Aggiorna_Azioni);
    Aggiorna_Azioni();
}

void Pagina_Archivio::Aggiorna_Azioni() {
    m_ordinaDiNuovo->setText(tr("Order again"));
    m_ordinaDiNuovo->setEnabled(m_lista->selectionModel()->hasSelection());
}

void Pagina_Archivio::Ordina_Di_Nuovo() {
    const QModelIndexList selezione = m_lista->selectionModel()->selectedRows();
    if (selezione.isEmpty()) {
        return;
    }
    const QString pdf = selezione.first().data(Ruolo_Percorso).toString();
    if (pdf.isEmpty()) {
        return;
    }
    // A name the system cannot give back as a path is reached through a file URL: its text file
    // is looked for under the name as shown.
    const QString percorso = pdf.startsWith(QLatin1String("file://"))
                                 ? m_modello->Cartella() + QLatin1Char('/') +
                                       selezione.first().siblingAtColumn(2).data().toString()
                                 : pdf;
    emit Riordino_Richiesto(File_Testo_Di_Pdf(percorso));
}

void Pagina_Archivio::Menu_Lista(const QPoint& pos) {
    const QModelIndex riga = m_lista->indexAt(pos);
    if (riga.isValid()) {
        m_lista->selectionModel()->select(riga,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_lista->setCurrentIndex(riga);
    }
    Aggiorna_Azioni();
    QMenu menu(this);
    // The open of a double-click, then Order again.
    QAction* apri = menu.addAction(tr("Open"), this, &Pagina_Archivio::Apri_Selezionato);
    apri->setEnabled(m_ordinaDiNuovo->isEnabled());
    menu.addAction(m_ordinaDiNuovo);
    menu.exec(m_lista->viewport()->mapToGlobal(pos));
}

void Pagina_Archivio::Aggiorna() {
    // A text of the program's own, in the user's language; the other titles are fixed texts.
    m_modello->Set_Titolo_Inviato(tr("Sent to the supplier"));
    m_modello->Aggiorna(m_sessione.Cartella().path(QString::fromLatin1(InstallFolder::kOrders)));
    Aggiorna_Azioni();
}

void Pagina_Archivio::Apri_Selezionato() {
    const QModelIndexList selezione = m_lista->selectionModel()->selectedRows();
    if (selezione.isEmpty()) {
        return;
    }
    const QString percorso = selezione.first().data(Ruolo_Percorso).toString();
    if (!percorso.isEmpty()) {
        // A viewer that started reports its own errors; none at all is told here.
        if (!m_sessione.Shell().open(percorso)) {
            m_sessione.Boxes().message(
                tr("No program to show PDF files answered, so %1 could not be opened. Install a PDF viewer "
                   "(for example Evince or Okular) and try again.")
                    .arg(QDir::toNativeSeparators(percorso)));
        }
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
