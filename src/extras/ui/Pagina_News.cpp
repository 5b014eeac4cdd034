/*
 * Builds the news page: a read-only table fed by Modello_News, with a picture label below it whose
 * content follows the table's current row. Apri_News reloads the rows from the news table in the
 * session folder. Chiudi_News empties the page, and Svuota_News does the same before the folder's
 * files are deleted. The picture is kept at full size in m_foto and is scaled into the label at
 * each row change and at each resize of the label. An event filter watches those resizes and also
 * the double-clicks that open the file.
 */
#include "extras/ui/Pagina_News.h"

#include <cmath>

#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include "extras/Collegamenti.h"
#include "platform/files/Dbase.h"
#include "extras/Modello_News.h"

namespace velmora {

namespace {

constexpr QColor kVerdeDenaro(192, 220, 192);
// Rows about seven times the normal height, so that a note shows several lines.
constexpr double kAltezzaRighe = 6.94;
constexpr int kLarghezzaData = 12;   // characters
constexpr int kLarghezzaNota = 110;  // characters

}  // namespace

Pagina_News::Pagina_News(Sessione& sessione, QWidget* parent) : QWidget(parent), m_sessione(sessione) {
    setObjectName(QStringLiteral("Pagina_News"));
    m_modello = new Modello_News(this);

    m_griglia = new QTableView(this);
    m_griglia->setObjectName(QStringLiteral("Griglia_News"));
    m_griglia->setModel(m_modello);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setWordWrap(true);
    m_griglia->setTextElideMode(Qt::ElideRight);
    m_griglia->setSortingEnabled(false);
    QPalette palette = m_griglia->palette();
    palette.setColor(QPalette::Base, kVerdeDenaro);
    palette.setColor(QPalette::Text, Qt::black);
    m_griglia->setPalette(palette);

    QHeaderView* righe = m_griglia->verticalHeader();
    righe->setSectionResizeMode(QHeaderView::Interactive);
    // The normal height is one line of text with a small margin, as in the other grids' rows.
    const int normale = m_griglia->fontMetrics().height() + 4;
    // Example: a font 16 pixels high gives a normal row of 20, and 20 × 6.94 = 138.8 rounds to
    // rows 139 pixels high.
    righe->setDefaultSectionSize(static_cast<int>(std::lround(normale * kAltezzaRighe)));
    righe->setFixedWidth(14);
    QHeaderView* colonne = m_griglia->horizontalHeader();
    colonne->setSectionResizeMode(QHeaderView::Interactive);
    colonne->setSectionsClickable(false);
    colonne->setStretchLastSection(true);
    const int carattere = m_griglia->fontMetrics().averageCharWidth();
    // Widths count average characters: with a 7-pixel average the date column is 84 pixels and the
    // note column 770, and the last column also stretches to fill the grid.
    m_griglia->setColumnWidth(static_cast<int>(Modello_News::Colonna::Data), kLarghezzaData * carattere);
    m_griglia->setColumnWidth(static_cast<int>(Modello_News::Colonna::Nota), kLarghezzaNota * carattere);

    m_immagine = new QLabel(this);
    m_immagine->setObjectName(QStringLiteral("Immagine_News"));
    m_immagine->setFixedHeight(kAltezzaImmagine);
    m_immagine->setAlignment(Qt::AlignCenter);
    // A minimum width of 1 lets the layout make the label narrower than the pixmap it holds; the
    // Resize seen by the filter then scales the picture again.
    m_immagine->setMinimumWidth(1);
    m_immagine->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_griglia, 1);
    layout->addWidget(m_immagine);

    // Each change of the current row replaces the picture.
    connect(m_griglia->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { Riga_Cambiata(); });
}

bool Pagina_News::Apri_News() {
    // The page is emptied first, so an early return never leaves the previous rows or picture on
    // screen.
    Chiudi_News();
    if (!QFileInfo(Tabella_News(m_sessione.Cartella())).isFile()) {
        // The catalogue becomes the active page again through the signal; the caller connects it
        // queued.
        m_sessione.Boxes().message(QStringLiteral("No News!"));
        emit Mostra_Catalogo();
        return false;
    }
    try {
        m_modello->Imposta(Leggi_News(m_sessione.Cartella(), m_sessione.Cliente().Lingua_Corrente()));
    } catch (const dbase::DbaseError& e) {
        m_sessione.Boxes().error(e.text());
        return false;
    }
    // Making row 0 current loads its picture through currentRowChanged; with no rows,
    // Riga_Cambiata is called directly so the box is cleared.
    if (m_modello->rowCount() > 0) {
        m_griglia->setCurrentIndex(m_modello->index(0, 0));
    } else {
        Riga_Cambiata();
    }
    return true;
}

void Pagina_News::Chiudi_News() {
    m_modello->Svuota();
    m_foto = QPixmap();
    m_immagine->clear();
}

QStringList Pagina_News::Svuota_News() {
    // The page lets go of everything it shows before the folder's files are deleted.
    Chiudi_News();
    return velmora::Svuota_News(m_sessione.Cartella());
}

void Pagina_News::Riga_Cambiata() {
    // Cleared before anything else, so a missing or unreadable picture never leaves the previous
    // row's picture in the box.
    m_foto = QPixmap();
    m_immagine->clear();
    const Notizia* riga = m_modello->Notizia(m_griglia->currentIndex().row());
    // A picture that is named but not on disk leaves the box empty without a message; only
    // Apri_Immagine reports it.
    if (!riga || riga->pathImmagine.isEmpty() || !QFileInfo(riga->pathImmagine).isFile()) {
        return;
    }
    // A QImageReader is used so that its errorString can say why reading failed.
    QImageReader lettore(riga->pathImmagine);
    const QImage foto = lettore.read();
    if (foto.isNull()) {
        // The grid stays usable; the box stays empty.
        m_sessione.Boxes().error(QStringLiteral("%1: %2").arg(riga->pathImmagine, lettore.errorString()));
        return;
    }
    // The unscaled picture is kept, so every resize scales from the original and not from an
    // already shrunk copy.
    m_foto = QPixmap::fromImage(foto);
    Mostra_Foto();
}

void Pagina_News::Mostra_Foto() {
    if (m_foto.isNull()) {
        return;
    }
    // Fits the label's contents rectangle with proportions kept: a 600 × 300 picture in a 400 ×
    // 148 box becomes 296 × 148.
    m_immagine->setPixmap(
        m_foto.scaled(m_immagine->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Pagina_News::Apri_Immagine() {
    const Notizia* riga = m_modello->Notizia(m_griglia->currentIndex().row());
    if (!riga || riga->pathImmagine.isEmpty()) {
        return;
    }
    if (!QFileInfo(riga->pathImmagine).isFile()) {
        // The viewer would fail where nobody sees it.
        m_sessione.Boxes().message(tr("Unable to open %1!").arg(riga->pathImmagine));
        return;
    }
    Apri_Collegamento(m_sessione.Shell(), m_sessione.Boxes(), riga->pathImmagine);
}

bool Pagina_News::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_immagine) {
        // The double-click is consumed; the Resize is passed on after the rescale, so the label
        // still handles it.
        if (event->type() == QEvent::MouseButtonDblClick) {
            Apri_Immagine();
            return true;
        }
        if (event->type() == QEvent::Resize) {
            Mostra_Foto();
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora
