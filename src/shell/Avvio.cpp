#include "shell/Avvio.h"

#include <QFile>

#include "updates/Offerte.h"

namespace velmora {

namespace {
QString Nome(const char* fixedName) {
    return QString::fromLatin1(fixedName);
}
}  // namespace

Avvio::Avvio(Sessione& sessione, Gestione_Cliente& cliente, Operazioni_Avvio& operazioni)
    : m_sessione(sessione), m_cliente(cliente), m_op(operazioni) {}

// A new client library arrives as FB2.zip; FB2.TXT tells that the current one is installed.
bool Avvio::Installa_Client() {
    const InstallFolder& cartella = m_sessione.Cartella();
    if (!cartella.exists(Nome(InstallFolder::kClientMarker))) {
        cartella.remove(Nome(InstallFolder::kClientLibraryOld));
        const QString library = cartella.path(Nome(InstallFolder::kClientLibrary));
        QFile::rename(library, cartella.path(Nome(InstallFolder::kClientLibraryOld)));
        m_op.Aggiorna_Programma(Modo_Programma::Sempre);
        m_op.FormClose();
    }
    if (cartella.exists(Nome(InstallFolder::kClientArchive))) {
        return Sostituisci_Libreria_Client();
    }
    return true;
}

bool Avvio::Sostituisci_Libreria_Client() {
    const InstallFolder& cartella = m_sessione.Cartella();
    Boxes& boxes = m_sessione.Boxes();
    // Deleting a library that is not there fails as well, and says so.
    if (!QFile::remove(cartella.path(Nome(InstallFolder::kClientLibrary)))) {
        boxes.message(QStringLiteral("Errore"));
    }
    try {
        m_sessione.Connessione().close(true);
    } catch (const db::DatabaseError& e) {
        boxes.error(e.text());
        return false;
    }
    const QString archive = cartella.path(Nome(InstallFolder::kClientArchive));
    ZipExtractor extractor;
    const ZipResult result = extractor.extractAll(archive, cartella.root(), [&boxes](const QString&) {
        return boxes.confirm(QStringLiteral("Confermi Overwrite"));
    });
    if (!result.refused.isEmpty()) {
        // Entries that would land outside the installation folder are never written; the rest
        // of the archive is usable.
        boxes.error(result.error);
    } else if (!result.ok) {
        boxes.error(result.error);
        return false;
    }
    QFile::remove(archive);
    return true;
}

bool Avvio::Esegui_Avvio() {
    const InstallFolder& cartella = m_sessione.Cartella();
    // Without the supplier's settings neither the update nor the client library's delivery can
    // reach anything but the built-in placeholder server: a first start on a folder the supplier's
    // files never reached says what is missing and where it goes, in the machine's language (no
    // customer language is known yet), and ends before anything else is tried.
    const bool senzaDatabase = !cartella.exists(Nome(InstallFolder::kDatabase));
    if ((senzaDatabase || !cartella.exists(Nome(InstallFolder::kInstallMarker))) &&
        !cartella.exists(Nome(InstallFolder::kSupplierConfig))) {
        m_sessione.Boxes().error(Testo_Installazione_Mancante(Lingua_Sistema(), cartella.root(), senzaDatabase));
        m_chiusuraPendente = true;
        m_sessione.Chiudi_Programma();
        return true;
    }
    cartella.remove(Nome(InstallFolder::kProgramUpdateMarker));
    if (!Installa_Client()) {
        // The error has been shown; the window is still created and shown.
        return true;
    }
    m_chiusuraPendente = false;
    // Sostituzione_Pronta is false at creation and stays set once a script has been written:
    // the close request above may already have written one, and a second script would delete
    // the new program file once the first had renamed it.
    m_op.Imposta_Titolo(QStringLiteral("Velmora v. ") + Sessione::Versione_Programma());
    if (!m_op.Controlla_Istanza()) {
        return false;
    }
    m_op.Posiziona_Barra_Stato();
    m_sessione.Cliente().Imposta_Lingua(0);
    // A shutdown cannot take effect during creation: the first show or activation ends the run.
    for (const char* required : {InstallFolder::kDatabase, InstallFolder::kInstallMarker}) {
        if (!cartella.exists(Nome(required))) {
            m_op.Aggiorna_Dati();
            m_chiusuraPendente = true;
            m_sessione.Chiudi_Programma();
        }
    }
    // Without a database file there is nothing to connect to: the engine would only show its own
    // error ahead of the program's end.
    if (!cartella.exists(Nome(InstallFolder::kDatabase))) {
        return true;
    }
    try {
        m_sessione.Connetti();
    } catch (const db::DatabaseError& e) {
        // A database that cannot be opened is said so and the run ends, touching nothing: it is
        // never taken for an invalid one (whose file would be moved aside).
        m_chiusuraPendente = true;
        m_cliente.Database_Non_Apribile(e.text(), Database_In_Uso(e));
    }
    return true;
}

void Avvio::FormShow() {
    if (m_chiusuraPendente) {
        m_sessione.Chiudi_Programma();
        return;
    }
    if (!m_sessione.Cartella().exists(Nome(InstallFolder::kDatabase))) {
        return;
    }
    if (m_cliente.Listino_Presente()) {
        m_cliente.Riprendi_Cliente();
    } else {
        m_op.Chiedi_Password();
    }
    if (m_sessione.Terminata()) {
        return;
    }
    if (!m_op.Applica_Lingua() || m_sessione.Terminata()) {
        return;
    }
    m_op.Mostra_Catalogo();
    // The display masks follow the price settings as they are read (Imposta_Formati).
    m_op.Carica_Layout_Griglie();
    m_cliente.Apri_Tabelle();
}

bool Avvio::Listino_Scaduto() const {
    return m_sessione.Cliente().Data_Listino().daysTo(m_sessione.Clock().today()) > 21;
}

void Avvio::FormActivate() {
    if (m_sessione.Terminata()) {
        return;
    }
    if (m_chiusuraPendente) {
        m_sessione.Chiudi_Programma();
        return;
    }
    if (Listino_Scaduto() && m_sessione.Cartella().exists(Nome(InstallFolder::kDatabase))) {
        if (m_op.Aggiorna_Dati()) {
            m_sessione.Chiudi_Programma();
        }
    }
}

}  // namespace velmora
