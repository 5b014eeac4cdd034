/*
 * Builds and drives the detail pane beside the catalogue grid. The constructor lays out the
 * picture, the add button, the read-only notes and the band panel. It wires the buttons to the
 * pane's signals and the customer change to Mostra_Fasce_Cliente. Mostra_Articolo runs for each
 * current row: it clears the pane, then fills it, reading the notes through the prepared
 * Memo_Articolo. A double-click on the picture label is caught by the event filter and becomes
 * Immagine_Richiesta.
 */
#include "browser/ui/Dettaglio_Articolo.h"

#include <QFileInfo>
#include <QImageReader>
#include <QVBoxLayout>

#include "widgets/ui/Applica_Lingua.h"
#include "widgets/ui/Riga_Flessibile.h"
#include "widgets/ui/Campo_Memo.h"

namespace velmora {

Dettaglio_Articolo::Dettaglio_Articolo(Sessione& sessione, QWidget* parent)
    : QWidget(parent), m_sessione(sessione), m_memoArticolo(sessione.Connessione()) {
    setObjectName(QStringLiteral("Pannello_Dettaglio"));
    setMinimumWidth(212);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(2, 0, 2, 0);
    m_immagine = new QLabel(this);
    m_immagine->setObjectName(QStringLiteral("Immagine"));
    m_immagine->setFixedHeight(168);
    m_immagine->setAlignment(Qt::AlignCenter);
    // Without this filter the double-click would never reach eventFilter.
    m_immagine->installEventFilter(this);
    colonna->addWidget(m_immagine);
    QPushButton* aggiungi = Crea_Bottone_Tag(this, 16);
    connect(aggiungi, &QPushButton::clicked, this, &Dettaglio_Articolo::Aggiungi_Richiesta);
    colonna->addWidget(aggiungi);
    m_memo = new Campo_Memo(this);
    m_memo->setObjectName(QStringLiteral("Memo_Articolo"));
    m_memo->setReadOnly(true);
    // Stretch factor 1: the notes take the spare height.
    colonna->addWidget(m_memo, 1);
    m_pannelloFasce = new QWidget(this);
    m_pannelloFasce->setObjectName(QStringLiteral("Pannello_Fasce"));
    // The two band buttons share a row when their captions fit, and go one under the other when not.
    auto* fasce = new Riga_Flessibile(m_pannelloFasce, 4);
    m_fasce = Crea_Bottone_Tag(m_pannelloFasce, 82);
    m_fasceCumulative = Crea_Bottone_Tag(m_pannelloFasce, 83);
    m_fasce->setEnabled(false);
    m_fasceCumulative->setEnabled(false);
    fasce->addWidget(m_fasce);
    fasce->addWidget(m_fasceCumulative);
    connect(m_fasce, &QPushButton::clicked, this, [this] { emit Fasce_Richieste(false); });
    connect(m_fasceCumulative, &QPushButton::clicked, this, [this] { emit Fasce_Richieste(true); });
    // Called here so the panel matches the customer at construction; the connection below keeps it
    // in step afterwards.
    Mostra_Fasce_Cliente();
    colonna->addWidget(m_pannelloFasce);
    connect(&sessione.Cliente(), &Cliente_Corrente::Cliente_Cambiato, this,
            &Dettaglio_Articolo::Mostra_Fasce_Cliente);
}

void Dettaglio_Articolo::Mostra_Fasce_Cliente() {
    m_pannelloFasce->setVisible(m_sessione.Cliente().Fasce_Visibili());
}

void Dettaglio_Articolo::Mostra_Articolo(const Riga_Catalogo* articolo) {
    // Cleared first, so a row without a picture or a state shows nothing left over from the
    // previous article.
    m_foto = QPixmap();
    m_immagine->clear();
    if (m_pannelloStato) {
        m_pannelloStato->clear();
    }
    if (!articolo) {
        m_memo->clear();
        m_fasce->setEnabled(false);
        m_fasceCumulative->setEnabled(false);
        return;
    }
    // Only "T" enables a band button; any other value, empty included, leaves it disabled.
    m_fasce->setEnabled(articolo->scQta == QLatin1String("T"));
    m_fasceCumulative->setEnabled(articolo->scQtaCum == QLatin1String("T"));
    // A failing text or notes read shows the error box, and the picture is still loaded
    // afterwards.
    try {
        if (m_pannelloStato &&
            (articolo->stato == QLatin1String("3") || articolo->stato == QLatin1String("2"))) {
            m_pannelloStato->setText(m_sessione.Testi().Testo(
                articolo->stato == QLatin1String("3") ? QStringLiteral("A78") : QStringLiteral("A79")));
        }
        m_memo->setPlainText(m_memoArticolo.Leggi(articolo->codice));
    } catch (const db::DatabaseError& e) {
        m_sessione.Boxes().error(e.text());
    }
    const QString file = File_Immagine(m_sessione.Cartella(), articolo->codice);
    // An empty name (a code holding "/") or a missing file leaves the picture empty, with no
    // message.
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        QImageReader reader(file);
        const QImage picture = reader.read();
        // An unreadable file reports the reader's error and leaves the label empty.
        if (picture.isNull()) {
            m_sessione.Boxes().error(QStringLiteral("%1: %2").arg(file, reader.errorString()));
            return;
        }
        m_foto = QPixmap::fromImage(picture);
        // The label gets a copy scaled to its size with the aspect ratio kept; m_foto keeps the
        // full-size picture.
        m_immagine->setPixmap(m_foto.scaled(m_immagine->width(), m_immagine->height(), Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation));
    }
}

void Dettaglio_Articolo::Apri_Immagine(const QString& codice) {
    const QString file = File_Immagine(m_sessione.Cartella(), codice);
    // When the code cannot name a file, the path it would have under the root is handed to the
    // shell instead.
    m_sessione.Shell().open(file.isEmpty() ? Path_Immagine(m_sessione.Cartella().root(), codice) : file);
}

bool Dettaglio_Articolo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_immagine && event->type() == QEvent::MouseButtonDblClick) {
        emit Immagine_Richiesta();
        // Returning true consumes the double-click, so the label does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora
