#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "platform/files/InstallFolder.h"
#include "session/Sessione.h"

namespace velmora {

// Temporary folders of the updates lie in the installation folder (so a rename puts their files
// in place), named with this prefix.
inline constexpr const char* kPrefissoTemporaneo = ".aggiornamento-";

// Removes what an update cut short or aborted left behind, so that nothing of it is applied later
// without being chosen: its temporary folders (pictures waiting among them), downloads that never
// arrived whole (hidden ".part" files) in the installation folder and in IMAGES, a news archive,
// the program marker AGGNEW.TXT and the archives' signatures. The database archive is left to
// Elimina_Archivio_Database.
void Pulisci_Aggiornamenti(const InstallFolder& cartella);

// The first step of Aggiorna_Dati: an old dbvelmora.zip is deleted; false when it is still there.
bool Elimina_Archivio_Database(const InstallFolder& cartella);

// The supplier tables the program reads; a new database must hold them all.
const QStringList& Tabelle_Fornitore();

// Checks a database file with the program's own layer: it opens, and it holds every supplier
// table (readable), at least one customer and the T_PROGR row. Returns the reason it cannot be
// used, empty when it can.
QString Verifica_Database(const QString& percorso, const QString& libreriaClient);

// What applying the downloads asks of the program around it. The window, the command line and
// the tests each give their own.
class Operazioni_Applica {
public:
    virtual ~Operazioni_Applica() = default;

    // Svuota_News: the news table is let go, so that the NEWS folder can be emptied.
    virtual void Svuota_News() {}
    // Mostra_News: the news page shows the news just applied.
    virtual void Mostra_News() {}
    // Aggiorna_Programma in the mode Sempre; its result.
    virtual bool Aggiorna_Programma() = 0;
    // Segnala_Aggiornamento: the update notice to the supplier; its result.
    virtual bool Segnala_Aggiornamento() = 0;

    // Before the order is saved: what a page still holds (a line being edited) is stored.
    virtual void Conserva_Modifiche() {}
    // Right before the database is closed for good: everything that reads it lets go.
    virtual void Rilascia_Tabelle() {}
    // The database stayed after all and is open again: the pages open their tables again.
    virtual void Riapri_Tabelle() {}

    // Runs a slow step that touches neither windows nor the session's connection (the unpacking
    // and the check of a new database); a window keeps itself alive meanwhile.
    virtual void Lavoro_Lungo(const std::function<void()>& lavoro) { lavoro(); }
    // A named step has just ended (see the constants below); may come from Lavoro_Lungo's thread.
    virtual void Passo(const QString& nome) {}
};

// The steps Operazioni_Applica::passo names, in their order.
struct Passi_Applica {
    static constexpr const char* kEstrazione = "unpacking";  // half of the new database unpacked
    static constexpr const char* kVerificato = "checked";    // the new database opened and checked
    static constexpr const char* kOrdineSalvato = "saved";   // the order is in the dBase tables
    static constexpr const char* kSostituito = "replaced";   // the new database is DATI.IDB
    static constexpr const char* kNews = "news";             // the new news are in NEWS
};

enum class Esito_Database {
    Nessun_Archivio,      // no dbvelmora.zip: nothing to do
    Sostituito,           // the new database is in place, the order waits in the dBase tables
    Archivio_Non_Valido,  // damaged, truncated, wrong password, or not a usable database
    Ordine_Non_Salvato,   // the order could not be written: the old database stays
    Non_Sostituito,       // the old database could not be let go or replaced: it stays
    Firma_Non_Valida,     // update keys are known and the archive's signature is missing or bad
};

struct Risultato_Database {
    Esito_Database esito = Esito_Database::Nessun_Archivio;
    QString dettaglio;  // the reason, for support (the user sees the fixed message)
};

// The database step, built so that any failure leaves the old database, its order and the
// running program as they were: the archive is unpacked into a temporary folder inside the
// installation folder (every entry checked against its CRC), the new DATI.IDB is opened with the
// program's own layer and checked (Verifica_Database); only then is the order saved
// (Salva_Ordini, skipped when the old database has no order tables: an order saved before its
// replacement then still waits), the old database closed and the new file renamed into place.
// Before that rename, a failure shows "DataBase not valid! Please repeat Download!" (or why the
// order could not be saved, or why the old database could not be let go), reopens the old
// database when it was open, and deletes the temporary folder. The archive is deleted in every
// case. Messages go through the session's boxes.
Risultato_Database Sostituisci_Database(Sessione& sessione, Operazioni_Applica& operazioni);

// The signature check of a downloaded archive (dbvelmora.zip, nwvelmora.zip) before it is applied:
// with no update key known, true, and one line in VelmoraUpdate.log says the updates are not
// signed; otherwise the archive's .minisig beside it must be valid. A refusal is shown (in the
// user's language, with the detail) and logged, and the archive and its signature are deleted.
bool Firma_Archivio(Sessione& sessione, const QString& archivio, QString* dettaglio = nullptr);

// The news step: nwvelmora.zip unpacked into a temporary folder first; only when it unpacked whole
// is the news table let go (Svuota_News), the NEWS folder emptied and the new files moved in. A
// bad archive shows "News not valid! Please repeat Download!", keeps the old news and is deleted.
// True when new news are in place.
bool Applica_News(Sessione& sessione, Operazioni_Applica& operazioni);

struct Esito_Applica {
    // Aggiorna_Dati's result: a new database is in place and the program has been asked to end.
    bool risultato = false;
    Risultato_Database database;
    bool news = false;
    std::optional<bool> programma;  // the program update ran, with this result
    std::optional<bool> notifica;   // the update notice was sent, with this result
};

// The second half of Aggiorna_Dati, in its fixed order: after an abort what was downloaded is
// deleted (the database and news archives, their signatures, the program marker); otherwise the database, the
// news, the program update when AGGNEW.TXT waits (the marker is consumed), and after a new database the
// update notice, the closing message `chiusura` and the end of the program (Chiudi_Programma); then the news
// page after news.
Esito_Applica Applica_Aggiornamenti(Sessione& sessione, bool abortito, const QString& chiusura,
                                    Operazioni_Applica& operazioni);

}  // namespace velmora
