#include "shell/ui/Finestra_Principale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include "browser/Query_Catalogo.h"
#include "browser/ui/Pagina_Catalogo.h"
#include "catalogue/Passi_Catalogo.h"
#include "extras/ui/Extras_Fornitore.h"
#include "extras/ui/Pagina_News.h"
#include "orders/ui/Delegato_Ordine.h"
#include "orders/ui/Pagina_Ordine.h"
#include "output/Preferiti.h"
#include "output/ui/Anteprima.h"
#include "output/ui/Dialogo_Invia_File.h"
#include "output/ui/Dialogo_Spedisci.h"
#include "output/ui/Pagina_Archivio.h"
#include "platform/system/SingleInstance.h"
#include "session/Profilo_Utente.h"
#include "session/Traduzioni.h"
#include "shell/Sostituzione.h"
#include "shell/ui/Dialogo_Password.h"
#include "updates/ui/Aggiorna_Dati.h"
#include "widgets/Layout_Griglia.h"
#include "widgets/ui/Applica_Lingua.h"
#include "widgets/ui/Campo_Testo.h"
#include "widgets/ui/Vincolo_Schermo.h"

namespace velmora {

namespace {

// Where the window's size and place are kept between runs: a settings file of the program's own
// in the installation folder.
const QString kFileFinestra = QStringLiteral("FINESTRA.INI");
const QString kChiaveGeometria = QStringLiteral("Finestra/Geometria");

// The window's four pages, in the order of their tabs. Each value is the number of the tab's
// caption code ("A" + number), which is also the page's tag.
enum class Scheda_Finestra : int { Catalogo = 1, Ordine = 2, Archivio = 69, News = 50 };

void Salva_Layout(Sessione& sessione, const QString& file, const QString& sezione, const Colonne& colonne) {
    const QString percorso = sessione.Cartella().path(file);
    if (!Salva_Layout(percorso, sezione, colonne)) {
        sessione.Boxes().error(
            QCoreApplication::translate("Finestra_Principale", "Cannot write %1").arg(percorso));
    }
}

}  // namespace

Finestra_Principale::Finestra_Principale(velmora::Sessione& sessione, QWidget* parent)
    : QMainWindow(parent),
      m_sessione(sessione),
      m_cliente(sessione),
      m_avvio(sessione, m_cliente, *this),
      m_traduzioni(std::make_unique<Traduzioni>(sessione.Cliente())) {
    setObjectName(QStringLiteral("Form1"));
    // Every window and dialog of the run stays on the screen, a small one (800 x 600) too.
    qApp->installEventFilter(new Vincolo_Schermo(this));
    Costruisci_Finestra();
    Collega_Pagine();
    Collega_Extras();
    Collega_Aggiornamenti();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            m_appInattiva = true;
        }
    });
}

Finestra_Principale::~Finestra_Principale() = default;

void Finestra_Principale::Costruisci_Finestra() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);
    // 800 x 600 and centred the first time; afterwards where the user left it.
    resize(800, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    m_geometriaSalvata =
        restoreGeometry(QSettings(m_sessione.Cartella().path(kFileFinestra), QSettings::IniFormat)
                            .value(kChiaveGeometria)
                            .toByteArray());

    m_pagine = new QTabWidget(this);
    m_pagine->setObjectName(QStringLiteral("PageControl1"));
    struct Pagina {
        const char* nome;
        Scheda_Finestra scheda;
        QWidget* widget;
    };
    m_catalogo = new Pagina_Catalogo(m_sessione, m_pagine);
    m_ordine = new Pagina_Ordine(m_sessione, m_pagine);
    m_news = new Pagina_News(m_sessione, m_pagine);
    auto* archivio = new Pagina_Archivio(m_sessione, m_pagine);
    for (const Pagina& pagina : {Pagina{"Pagina_Catalogo", Scheda_Finestra::Catalogo, m_catalogo},
                                 Pagina{"Pagina_Ordine", Scheda_Finestra::Ordine, m_ordine},
                                 Pagina{"Pagina_Archivio", Scheda_Finestra::Archivio, archivio},
                                 Pagina{"Pagina_News", Scheda_Finestra::News, m_news}}) {
        pagina.widget->setObjectName(QString::fromLatin1(pagina.nome));
        Set_Tag(pagina.widget, static_cast<int>(pagina.scheda));
        m_pagine->addTab(pagina.widget, QString());
    }
    setCentralWidget(m_pagine);

    // Two panels of 200 pixels, wider when a text needs it.
    m_pannello0 = new QLabel(this);
    m_pannello0->setObjectName(QStringLiteral("Pannello_Stato_0"));
    m_pannello0->setMinimumWidth(200);
    m_pannello1 = new QLabel(this);
    m_pannello1->setObjectName(QStringLiteral("Pannello_Stato_1"));
    m_pannello1->setMinimumWidth(200);
    statusBar()->addWidget(m_pannello0);
    statusBar()->addWidget(m_pannello1);
    // The order's lines that differ from the price list, told after the order opens.
    // It takes the room the two panels leave, its whole text in its tooltip: the catalogue's
    // panels are never squeezed below their texts by it.
    m_pannelloSegni = new QLabel(this);
    m_pannelloSegni->setObjectName(QStringLiteral("Pannello_Segni"));
    m_pannelloSegni->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(m_pannelloSegni, 1);
    m_catalogo->Set_Pannello_Stato(m_pannello1);
    m_catalogo->Set_Pannello_Modo(m_pannello0);

    m_barraStato = new QProgressBar(this);
    m_barraStato->setObjectName(QStringLiteral("ProgressBar1"));
    m_barraStato->setRange(0, 100);
    m_barraStato->setTextVisible(false);
    m_barraStato->setFixedSize(199, 17);
    // The bar covers the first panel only while it shows progress.
    m_barraStato->hide();
    connect(m_barraStato, &QProgressBar::valueChanged, this, [this](int valore) {
        m_barraStato->setVisible(valore > m_barraStato->minimum() && valore < m_barraStato->maximum());
    });
}

void Finestra_Principale::Collega_Pagine() {
    connect(&m_sessione, &Sessione::Chiusura_Richiesta, this, &Finestra_Principale::Chiudi_Finestra);
    connect(&m_cliente, &Gestione_Cliente::Titolo_Cliente, this,
            [this](const QString& aggiunta) { setWindowTitle(windowTitle() + aggiunta); });
    connect(&m_cliente, &Gestione_Cliente::Password_Rifiutata, this, [this] {
        if (m_dialogoPassword) {
            m_dialogoPassword->Password_Errata();
        }
    });
    connect(&m_cliente, &Gestione_Cliente::Tabelle_In_Chiusura, m_catalogo, &Pagina_Catalogo::Rilascia);
    connect(&m_cliente, &Gestione_Cliente::Tabelle_Aperte, m_catalogo, &Pagina_Catalogo::Apri_Catalogo);
    connect(m_catalogo, &Pagina_Catalogo::Salva_Layout, this, &Finestra_Principale::Salva_Layout_Catalogo);

    // The order: lines added from the catalogue, the in-order mark following the order.
    connect(&m_cliente, &Gestione_Cliente::Tabelle_In_Chiusura, m_ordine, &Pagina_Ordine::Rilascia);
    connect(&m_cliente, &Gestione_Cliente::Tabelle_Aperte, m_ordine, &Pagina_Ordine::Apri_Ordine);
    connect(m_catalogo, &Pagina_Catalogo::Aggiungi_Ordine, m_ordine, &Pagina_Ordine::Aggiungi_Ordine);
    connect(m_ordine, &Pagina_Ordine::Ordine_Cambiato, m_catalogo->Modello(),
            &Modello_Catalogo::Aggiorna_In_Ordine);
    connect(m_ordine, &Pagina_Ordine::Mostra_Catalogo, this,
            [this] { m_pagine->setCurrentWidget(m_catalogo); });
    connect(m_ordine, &Pagina_Ordine::Salva_Layout, this, &Finestra_Principale::Salva_Layout_Ordine);
    connect(m_ordine, &Pagina_Ordine::Riepilogo_Segni, m_pannelloSegni, [this](const QString& testo) {
        m_pannelloSegni->setText(testo);
        m_pannelloSegni->setToolTip(testo);
    });
    // The printout on screen, from which the user prints on paper.
    connect(m_ordine, &Pagina_Ordine::Anteprima_Richiesta, this, [this] {
        if (Anteprima_Ordine(m_sessione, m_cliente, this)) {
            m_ordine->Calcola_Totali();
        }
    });
    m_ordine->Abilita_Azione(Azione_Barra::Anteprima_Ordine, true);
    // Sending: the order page's send button posts what the page holds (the edit of a line, the
    // header) before the files are written; the catalogue's A7 asks for the back orders.
    connect(m_ordine, &Pagina_Ordine::Invio_Richiesto, this, [this] {
        // What the page shows is what goes out: a note or header the database cannot store
        // stops the send until the user mends it.
        if (!Conserva_Modifiche(true)) {
            return;
        }
        // Lines that differ from the price list (an order carried into a new database) are sent
        // only when the user says so.
        try {
            if (!Conferma_Invio_Righe_Segnate(m_sessione, m_ordine->Ordine())) {
                return;
            }
        } catch (const db::DatabaseError& e) {
            m_sessione.Boxes().error(e.text());
            return;
        }
        Invia_Ordine(m_sessione, m_cliente, this, [this] { return m_ordine->Cancella_Ordine(); });
    });
    m_ordine->Abilita_Azione(Azione_Barra::Invia_Ordine, true);
    connect(m_catalogo, &Pagina_Catalogo::Azione_Toolbar, this, [this](Azione_Barra azione) {
        if (azione == Azione_Barra::Richiesta_Back_Orders) {
            Richiesta_BackOrders(m_sessione, this);
        }
    });
    // Every change of page works the totals out again.
    connect(m_pagine, &QTabWidget::currentChanged, m_ordine, &Pagina_Ordine::Calcola_Totali);
    // The catalogue's two status panels (what the grid leaves out, the last message about it)
    // speak of the catalogue: shown on its page only, and its message does not outlive a visit
    // to another page.
    connect(m_pagine, &QTabWidget::currentChanged, this, [this] {
        const bool catalogo = m_pagine->currentWidget() == m_catalogo;
        if (!catalogo) {
            m_pannello1->clear();
        }
        m_pannello0->setVisible(catalogo);
        m_pannello1->setVisible(catalogo);
    });
    // Order again: the archive's earlier order goes into the order page's quick order.
    if (auto* archivio = m_pagine->findChild<Pagina_Archivio*>()) {
        connect(archivio, &Pagina_Archivio::Riordino_Richiesto, this, [this](const QString& fileTesto) {
            m_pagine->setCurrentWidget(m_ordine);
            m_ordine->Ordina_Di_Nuovo(fileTesto);
        });
    }
}

// The supplier extras: the news page opened on every change to it (after the order totals,
// connected above), the catalogue toolbar's mail, link, guide and contact buttons (tags 6, 10,
// 53, 56, 68, 77) and the article request by mail from the catalogue's pop-up menu.
void Finestra_Principale::Collega_Extras() {
    m_extras = new Extras_Fornitore(m_sessione, m_pagine, m_catalogo, m_news, this);
}

bool Finestra_Principale::Esegui_Avvio() {
    m_inCreazione = true;
    const bool continua = m_avvio.Esegui_Avvio();
    m_inCreazione = false;
    return continua;
}

void Finestra_Principale::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_mostrata) {
        m_mostrata = true;
        // The splash goes as soon as the main window is there.
        if (m_splash) {
            m_splash->close();
        }
        QTimer::singleShot(0, this, &Finestra_Principale::Adatta_Cornice);
        QTimer::singleShot(0, this, [this] {
            FormShow();
            // A send that a killed run left in progress is settled before the order is used.
            if (!m_sessione.Terminata() && m_sessione.Connessione().isOpen()) {
                Completa_Invii_Interrotti(m_sessione, [this] { return m_ordine->Cancella_Ordine(); });
            }
            m_avviata = true;
            FormActivate();
            emit Avvio_Completato();
        });
    }
}

void Finestra_Principale::Adatta_Cornice() {
    // 800 x 600 is the window's outer size, its frame included; the window manager tells the
    // frame only once the window is on the screen.
    if (m_geometriaSalvata || m_corniceAdattata) {
        return;
    }
    const QSize cornice = frameGeometry().size() - size();
    if (cornice.width() <= 0 && cornice.height() <= 0) {
        return;
    }
    m_corniceAdattata = true;
    resize(QSize(800, 600) - cornice);
    if (const QScreen* schermo = screen()) {
        move(schermo->availableGeometry().center() - frameGeometry().center() + pos());
    }
}

bool Finestra_Principale::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        QTimer::singleShot(0, this, &Finestra_Principale::Adatta_Cornice);
    }
    if (event->type() == QEvent::WindowActivate && m_avviata) {
        // Coming back from another program is not an activation of the program's own.
        if (m_appInattiva) {
            m_appInattiva = false;
        } else {
            QTimer::singleShot(0, this, &Finestra_Principale::FormActivate);
        }
    }
    return QMainWindow::event(event);
}

void Finestra_Principale::FormShow() {
    m_avvio.FormShow();
    // A start-up cut short before the texts: the window shows as it is.
    Mostra_Dopo_Password();
}

void Finestra_Principale::Mostra_Dopo_Password() {
    if (!m_nascostaPerPassword) {
        return;
    }
    m_nascostaPerPassword = false;
    if (!m_sessione.Terminata()) {
        show();
    }
    QGuiApplication::setQuitOnLastWindowClosed(m_esceDaSola);
}

void Finestra_Principale::FormActivate() {
    m_avvio.FormActivate();
}

void Finestra_Principale::closeEvent(QCloseEvent* event) {
    QSettings(m_sessione.Cartella().path(kFileFinestra), QSettings::IniFormat)
        .setValue(kChiaveGeometria, saveGeometry());
    FormClose();
    if (!m_sessione.Terminata()) {
        // The user closed the window, or the system asked the program to end: what the order page
        // holds (the line being edited, the recipient and the notes) is stored first, then the
        // run's work is committed as the connection closes.
        Conserva_Modifiche();
        m_inChiusura = true;
        m_sessione.Chiudi_Programma();
        m_inChiusura = false;
    }
    event->accept();
    QMainWindow::closeEvent(event);
    if (!m_chiusa) {
        m_chiusa = true;
        emit Terminato();
    }
}

bool Finestra_Principale::Conserva_Modifiche(bool avvisaSempre) {
    if (m_sessione.Terminata() || !m_sessione.Connessione().isOpen()) {
        return true;
    }
    const bool riga = m_ordine->Delegato()->Memorizza(avvisaSempre);
    const bool testata = m_ordine->Salva_Testata(avvisaSempre && riga);
    return riga && testata;
}

void Finestra_Principale::Chiudi_Su_Richiesta() {
    // Modal windows first (a dialog, a box, the preview): each one's own loop ends with it.
    for (QWidget* modal = QApplication::activeModalWidget(); modal; modal = QApplication::activeModalWidget()) {
        modal->close();
        if (QApplication::activeModalWidget() == modal) {
            break;
        }
    }
    close();
}

void Finestra_Principale::Ripristina() {
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

bool Finestra_Principale::Controlla_Istanza() {
    const QString programma = m_nomeIstanza.isEmpty()
                                  ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                  : m_nomeIstanza;
    m_istanza = std::make_unique<SingleInstance>(nomeIstanza(programma, m_sessione.Cartella().root()));
    if (!m_istanza->controlla()) {
        return false;
    }
    connect(m_istanza.get(), &SingleInstance::ripristinaRichiesto, this, &Finestra_Principale::Ripristina);
    return true;
}

void Finestra_Principale::FormClose() {
    Sostituzione::FormClose(m_sostituzionePronta, m_sessione.Cartella(), m_sessione.Boxes(),
                            QCoreApplication::applicationFilePath(), QCoreApplication::applicationPid());
}

void Finestra_Principale::Chiudi_Finestra() {
    if (m_inChiusura) {
        return;  // the window is closing already
    }
    if (m_inCreazione) {
        // During creation a close request only runs the close handler and hides the window.
        FormClose();
        hide();
        return;
    }
    close();
}

bool Finestra_Principale::Applica_Lingua() {
    try {
        m_sessione.Testi().Apri(m_sessione.Connessione(), m_sessione.Cliente().Lingua_Corrente());
    } catch (const db::DatabaseError&) {
        m_cliente.Database_Non_Valido();
        return false;
    }
    try {
        Applica_Testi(this, m_sessione.Testi());
        Applica_Colori_Focus(this);
        m_testiFissi = Testi_Fissi::Da(m_sessione.Testi());
        m_catalogo->Titoli_Griglia();
        m_ordine->Titoli_Griglia();
    } catch (const db::DatabaseError& e) {
        m_sessione.Boxes().error(e.text());
        return false;
    }
    // Hidden behind the first password dialog: it comes back with its texts, before the
    // welcome message.
    Mostra_Dopo_Password();
    return true;
}

void Finestra_Principale::Mostra_Catalogo() {
    m_pagine->setCurrentIndex(0);
}

void Finestra_Principale::Carica_Layout_Griglie() {
    const Colonne catalogo =
        Carica_Layout(m_sessione.Cartella().path(kLayoutCatalogo), kSezioneCatalogo,
                      m_catalogo->Colonne_Proprie(), Campi_Catalogo(), m_sessione.Boxes());
    m_catalogo->Imposta_Colonne(catalogo, catalogo != m_catalogo->Colonne_Proprie());
    const Colonne ordine = Carica_Layout(m_sessione.Cartella().path(kLayoutOrdine), kSezioneOrdine,
                                         m_ordine->Colonne_Proprie(), Campi_Ordine(), m_sessione.Boxes());
    m_ordine->Imposta_Colonne(ordine, ordine != m_ordine->Colonne_Proprie());
}

void Finestra_Principale::Salva_Layout_Catalogo() {
    Salva_Layout(m_sessione, kLayoutCatalogo, kSezioneCatalogo, m_catalogo->Colonne_Correnti());
}

void Finestra_Principale::Salva_Layout_Ordine() {
    Salva_Layout(m_sessione, kLayoutOrdine, kSezioneOrdine, m_ordine->Colonne_Correnti());
}

namespace {

// The build's progress on the password dialog's bar, repainted directly at most every 50 ms.
// While the build runs on threads of its own, the window goes on with everything but the user's
// input (which could start something else in the middle of the sign-in): it repaints, answers the
// window manager and runs its timers.
class Progresso_Dialogo final : public Progresso {
public:
    explicit Progresso_Dialogo(Dialogo_Password* dialogo) : m_dialogo(dialogo) {}
    void Inizia(int massimo) override {
        m_massimo = massimo;
        m_fatti = 0;
        if (m_dialogo) {
            m_dialogo->Barra()->setRange(0, std::max(1, massimo));
            m_dialogo->Barra()->setValue(0);
            m_dialogo->repaint();
        }
        m_timer.start();
    }
    void Avanza() override {
        ++m_fatti;
        if (m_dialogo && (m_timer.elapsed() >= 50 || m_fatti == m_massimo)) {
            m_timer.restart();
            m_dialogo->Barra()->setValue(m_fatti);
            m_dialogo->Avanza_Animazione();
            m_dialogo->repaint();
        }
    }
    void In_Attesa() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    QPointer<Dialogo_Password> m_dialogo;
    QElapsedTimer m_timer;
    int m_massimo = 0;
    int m_fatti = 0;
};

}  // namespace

void Finestra_Principale::Chiedi_Password() {
    if (m_splash) {
        m_splash->close();
    }
    // At start-up the window holds no text yet: the dialog shows alone until the sign-in is done.
    // The program must not take the hidden window and a closing dialog or box for its end.
    if (!m_avviata && isVisible()) {
        m_nascostaPerPassword = true;
        m_esceDaSola = QGuiApplication::quitOnLastWindowClosed();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        hide();
    }
    Dialogo_Password dialogo(m_sessione.Cartella().adminMarkerPath(), this);
    // The language of the last sign-in, which a new database does not know.
    if (const std::optional<int> lingua = Lingua_Profilo(m_sessione.Cartella())) {
        dialogo.Imposta_Lingua(*lingua);
    }
    m_dialogoPassword = &dialogo;
    Progresso_Dialogo progresso(&dialogo);
    Passi_Catalogo passi(m_sessione, m_cliente, &progresso,
                         [this] { Segna_Preferiti(m_sessione, QString()); });
    connect(&dialogo, &Dialogo_Password::Accedi, this,
            [this, &dialogo, &passi](const QString& password, int lingua) {
                try {
                    m_cliente.Accesso_Cliente(password, lingua, passi);
                } catch (const std::exception& e) {
                    // The dialog stays open, without its buttons, until the user closes it; start-up
                    // then goes on with the tables as they are.
                    m_sessione.Boxes().error(Testo_Errore(e));
                    return;
                }
                if (!m_sessione.Terminata()) {
                    m_cliente.Segna_Nuovo_Accesso();
                }
                dialogo.Accesso_Terminato();
            });
    QTimer::singleShot(0, this, [this, &dialogo] { emit Password_Richiesta(&dialogo); });
    dialogo.exec();
    m_dialogoPassword = nullptr;
}

void Finestra_Principale::Imposta_Titolo(const QString& titolo) {
    setWindowTitle(titolo);
}

void Finestra_Principale::Posiziona_Barra_Stato() {
    m_barraStato->setParent(statusBar());
    m_barraStato->move(1, 2);
    m_barraStato->raise();
}

// --- Updates -------------------------------------------------------------------------------------
// The update dialog and the program version check (src/updates), reached from the catalogue
// toolbar (A5 and a double-click on the toolbar), from start-up and from the 21-day rule.

namespace {

// Calls a function on each double-click on the watched widget.
class Doppio_Clic final : public QObject {
public:
    Doppio_Clic(QObject* parent, std::function<void()> azione)
        : QObject(parent), m_azione(std::move(azione)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_azione();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_azione;
};

}  // namespace

void Finestra_Principale::Collega_Aggiornamenti() {
    connect(m_catalogo, &Pagina_Catalogo::Azione_Toolbar, this, [this](Azione_Barra azione) {
        if (azione == Azione_Barra::Aggiorna_Dati && Aggiorna_Dati()) {
            m_sessione.Chiudi_Programma();
        }
    });
    // A double-click on the toolbar itself asks whether a newer program is offered.
    QWidget* toolbar = m_catalogo->Barra();
    toolbar->installEventFilter(new Doppio_Clic(toolbar, [this] { Controlla_Programma(m_sessione); }));
}

void Finestra_Principale::Aggiorna_Programma(Modo_Programma modo) {
    velmora::Aggiorna_Programma(m_sessione, modo, this);
}

bool Finestra_Principale::Aggiorna_Dati() {
    Pagine_Aggiornamento pagine;
    // The news page lets go of what it shows before the NEWS folder is replaced, and shows the
    // news just applied.
    pagine.svuotaNews = [this] { m_extras->Svuota_News(); };
    pagine.mostraNews = [this] { m_extras->Mostra_News(); };
    pagine.conservaModifiche = [this] { Conserva_Modifiche(); };
    pagine.rilasciaTabelle = [this] {
        m_catalogo->Rilascia();
        m_ordine->Rilascia();
    };
    pagine.riapriTabelle = [this] {
        m_catalogo->Apri_Catalogo(false);
        m_ordine->Apri_Ordine();
    };
    return velmora::Aggiorna_Dati(m_sessione, &m_cliente, this, pagine);
}

}  // namespace velmora
