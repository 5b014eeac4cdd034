/*
 * Builds the fixed-size, always-on-top transfer dialog and owns the FtpRunner that it reports on.
 * The constructor places each child at an absolute pixel position. It then hands the two bars and
 * the status panel to a Progresso_Trasferimento. Esecutore creates the runner lazily and wires
 * that display to it when it is created. Error reports go through Mostra_Box, which lowers the
 * stay-on-top flag while the session's box runs and restores it afterwards if the dialog still
 * exists.
 */
#include "widgets/ui/Dialogo_Trasferimento.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include "platform/ftp/FtpConfig.h"
#include "session/Guasti_Connessione.h"

namespace velmora {

Dialogo_Trasferimento::Dialogo_Trasferimento(Sessione& sessione, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sessione(sessione) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);
    // Every later position is computed from this size through width() and height(), so it must be
    // set before them.
    setFixedSize(403, 138);

    m_icona = new QLabel(this);
    m_icona->setObjectName(QStringLiteral("Icona"));
    m_icona->setGeometry(8, 8, 32, 32);
    // Styles often carry only a small network icon: it is drawn at the layout's 32 x 32.
    m_icona->setPixmap(style()
                           ->standardIcon(QStyle::SP_DriveNetIcon)
                           .pixmap(32, 32)
                           .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    m_etichetta = new QLabel(this);
    m_etichetta->setObjectName(QStringLiteral("Etichetta_Titolo"));
    QFont grande(QStringLiteral("Arial"));
    grande.setPixelSize(19);
    m_etichetta->setFont(grande);
    // Starts to the right of the 32-pixel icon and leaves a 4-pixel right gap: 403 - 52 - 4 = 347
    // pixels wide.
    m_etichetta->setGeometry(52, 8, width() - 52 - 4, 28);

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("Bottone_OK"));
    m_ok->setGeometry(120, 64, 75, 25);
    m_ok->setDefault(true);
    m_annulla = new QPushButton(tr("Cancel"), this);
    m_annulla->setObjectName(QStringLiteral("Bottone_Annulla"));
    m_annulla->setGeometry(208, 64, 75, 25);
    connect(m_annulla, &QPushButton::clicked, this, &QDialog::reject);

    constexpr int kAltezzaStato = 19;
    constexpr int kAltezzaBarra = 17;
    m_barraStato = new QStatusBar(this);
    m_barraStato->setObjectName(QStringLiteral("Barra_Stato"));
    m_barraStato->setSizeGripEnabled(false);
    // Bottom strip of the client area: y = 138 - 19 = 119.
    m_barraStato->setGeometry(0, height() - kAltezzaStato, width(), kAltezzaStato);
    m_pannelloFile = new QLabel(m_barraStato);
    m_pannelloFile->setFixedWidth(100);
    m_pannelloStato = new QLabel(m_barraStato);
    m_pannelloStato->setObjectName(QStringLiteral("Pannello_Stato"));
    m_pannelloStato->setFixedWidth(200);
    m_barraStato->addWidget(m_pannelloFile);
    m_barraStato->addWidget(m_pannelloStato);

    m_barraTotale = new QProgressBar(this);
    m_barraTotale->setObjectName(QStringLiteral("Barra_Totale"));
    // Sits directly above the status bar at full width: y = 138 - 19 - 17 = 102.
    m_barraTotale->setGeometry(0, height() - kAltezzaStato - kAltezzaBarra, width(), kAltezzaBarra);
    m_barraTotale->setRange(0, 100);
    m_barraTotale->setValue(0);
    m_barraTotale->setTextVisible(false);

    // The per-file bar fills the status bar's first panel.
    m_barraFile = new QProgressBar(m_barraStato);
    m_barraFile->setObjectName(QStringLiteral("Barra_File"));
    m_barraFile->setGeometry(1, 2, 100, kAltezzaBarra);
    m_barraFile->setRange(0, 100);
    m_barraFile->setValue(0);
    m_barraFile->setTextVisible(false);
    // Raised above its siblings in the status bar, so the file panel does not cover it.
    m_barraFile->raise();

    // Parented to the dialog, so it is deleted with it. It follows no runner until Collega.
    m_progresso = new Progresso_Trasferimento(m_barraFile, m_barraTotale, m_pannelloStato, this);
}

Dialogo_Trasferimento::~Dialogo_Trasferimento() = default;

void Dialogo_Trasferimento::Imposta_Titolo(const QString& titolo) {
    setWindowTitle(titolo);
    m_etichetta->setText(titolo);
}

FtpRunner* Dialogo_Trasferimento::Esecutore(QString* errore) {
    // Created only on the first successful call. A failed attempt leaves m_runner empty, so the
    // next call reads the account again.
    if (!m_runner) {
        try {
            // An unusable account arrives as an FtpError. Its message reaches the caller through
            // errore only when a pointer is given.
            m_runner = std::make_unique<FtpRunner>(readFtpAccount(m_sessione.Cartella()));
        } catch (const FtpError& e) {
            if (errore != nullptr) {
                *errore = e.message();
            }
            return nullptr;
        }
        // Connected only here, right after creation, so the display receives each runner signal
        // once.
        m_progresso->Collega(*m_runner);
    }
    return m_runner.get();
}

void Dialogo_Trasferimento::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Falls back to the primary screen when the dialog has none yet. With no screen at all, the
    // position is left as it is.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        // Shifts the dialog so that its centre matches the centre of the screen area not taken by
        // task bars.
        move(screen->availableGeometry().center() - rect().center());
    }
}

void Dialogo_Trasferimento::Mostra_Errore(const QString& testo) {
    // testo is captured by reference; Mostra_Box calls the lambda before it returns, so the
    // reference is still valid.
    Mostra_Box([this, &testo] { m_sessione.Boxes().error(testo); });
}

void Dialogo_Trasferimento::Mostra_Guasto(FtpErrorKind tipo, const QString& dettagli) {
    // The status panel changes before the modal box opens, so the short failure text is visible
    // behind it.
    m_pannelloStato->setText(Stato_Guasto_Connessione(tipo));
    Mostra_Box([this, tipo, &dettagli] {
        m_sessione.Boxes().errorWithDetails(Testo_Guasto_Connessione(tipo), dettagli);
    });
}

void Dialogo_Trasferimento::Mostra_Box(const std::function<void()>& mostra) {
    // Only a visible dialog that still stays on top needs stepping back; otherwise the flags are
    // left alone.
    const bool sopra = isVisible() && windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // The box runs its own event loop. The QPointer tells whether the dialog was destroyed
    // meanwhile, so the flag is not restored on a deleted object.
    QPointer<Dialogo_Trasferimento> self(this);
    if (sopra) {
        // Changing a window flag hides a visible widget in Qt, so show() must follow to keep the
        // dialog on screen.
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
    }
    mostra();
    if (sopra && self) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
    }
}

}  // namespace velmora
