#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>

#include "output/File_Ordine.h"
#include "platform/FtpClient.h"
#include "session/Cliente.h"
#include "session/Sessione.h"

namespace velmora {

// The upload folders of the supplier's server, relative to the account's login folder. The
// program never creates them: a missing folder fails the upload.
struct Cartelle_Server {
    static constexpr const char* kOrdini = "Velmora/Ordini";
    static constexpr const char* kBackOrders = "Velmora/BackOrders";
    static constexpr const char* kAggUltimati = "Velmora/AggUltimati";
};

// The program's own texts of the uploads.
QString Testo_Errore_Invio();         // "Error Sending File!"
QString Testo_Connessione_Assente();  // "You must have a Internet Connection to Continue!"

// --- names ----------------------------------------------------------------------------------------

// The two parts of a local file name that the free remote name is built from: the extension is
// the text from the first "." on, at most 10 characters, and the stem is the name without those
// characters ("a.b.txt" gives "a" and ".b.txt"). A name without "." is all stem.
struct Parti_Nome {
    QString radice;
    QString estensione;
};
Parti_Nome Dividi_Nome(const QString& nomeLocale);

// The candidate remote name number n: stem + "_" + n + extension.
QString Nome_Numerato(const Parti_Nome& parti, int numero);

// Nome_Remoto_Libero: the first of stem_1.ext, stem_2.ext, ... in the client's current folder that
// the server reports as not found. Only a "file not found" answer to the size request means
// absent; a server that refuses the size request, a broken connection or any other failure
// throws FtpError, so an earlier file is never stored over. After 9999 names in use it throws
// FtpError as well.
QString Nome_Remoto_Libero(FtpClient& ftp, const QString& nomeLocale);

// --- connection probe and generic upload ---------------------------------------------------------

// One attempt of the probe: connect, log in, disconnect. Returns the server's greeting and login
// answer; throws FtpError.
QString Tentativo_Connessione(FtpClient& ftp);

// Asks the system for a network connection (Verifica_Connessione); its outcome is not used, the
// next attempt to reach the server tells.
void Chiedi_Connessione();

struct Esito_Prova {
    bool riuscita = false;
    QString risposta;  // the server's greeting and login answer
    QString errore;    // the last attempt's failure
};

// Prova_Connessione: one attempt; when it fails, `chiediConnessione` (Chiedi_Connessione unless
// given) and a second attempt. Tells nothing to the user: the caller shows
// Testo_Connessione_Assente() when the probe failed. An abort of the client is thrown
// (FtpError of kind Aborted), never retried.
Esito_Prova Prova_Connessione(FtpClient& ftp,
                              const std::function<void()>& chiediConnessione = Chiedi_Connessione);

// The generic upload after the probe: connect and log in, change to `cartella` (relative to the
// login folder), store the local file under `nomeRemoto` (created or replaced), ask the server
// for the stored size and compare it with the local size, disconnect. Every failure, a size that
// differs or cannot be reported included, throws FtpError.
void Carica_File(FtpClient& ftp, const QString& cartella, const QString& locale, const QString& nomeRemoto);

struct Esito_Upload {
    bool riuscito = false;
    bool senzaConnessione = false;  // the probe failed: the upload was not tried
    QString errore;                 // the failure's own text
};

// Invia_File without a window, blocking: the probe, then the upload with its size check. Shows
// Testo_Connessione_Assente() when the probe fails and Testo_Errore_Invio() whenever the result
// is false, through the session's boxes; the reason is in the result. A configuration that
// cannot be read (FORNITORE.INI) fails the upload too.
Esito_Upload Invia_File(Sessione& sessione, FtpClient& ftp, const QString& cartella, const QString& locale,
                        const QString& nomeRemoto);
// The same with a client for the supplier's account of the installation folder.
Esito_Upload Invia_File(Sessione& sessione, const QString& cartella, const QString& locale,
                        const QString& nomeRemoto);

// --- sending an order -----------------------------------------------------------------------------

// The names under which the two files of an order were stored.
struct Nomi_Remoti {
    QString testo;
    QString pdf;
};

// What the send dialog's OK button uploads, blocking: connect and log in, change to
// Velmora/Ordini, then the text file and the PDF, each under its own free numbered name
// (Nome_Remoto_Libero), each stored size checked against the local size; disconnect. Throws
// FtpError on any failure: then the order must count as not sent.
Nomi_Remoti Carica_Ordine(FtpClient& ftp, const QString& testo, const QString& pdf);

struct Esito_Invio_Ordine {
    std::optional<File_Ordine> file;    // the files written by the first step
    std::optional<Nomi_Remoti> remoti;  // both files are on the server, checked
    bool cancellato = false;            // the order was deleted after the send
    QString errore;                     // the failure that stopped the send
};

// Invia_Ordine without windows (no preview): writes the order files (Crea_File_Ordine; an error
// is shown and ends the send), uploads both (Carica_Ordine; an error is shown and the order is
// kept), marks the favourites of the text file just sent, deletes the order with
// `cancellaOrdine` (which returns false when the deletion failed and the program ends) and shows
// M1, which also follows a failed upload. The texts of the current language must be open.
Esito_Invio_Ordine Invia_Ordine(Sessione& sessione, Gestione_Cliente& gestione, FtpClient& ftp,
                                const std::function<bool()>& cancellaOrdine);

// The order deleted after a send without the order page: Ordine::Cancella_Ordine, and when it
// fails "Error Deleting Order!" and the end of the program. False when it failed.
bool Cancella_Ordine_Inviato(Sessione& sessione);

// --- copies of the user profile -----------------------------------------------------------------

// "00007.INI" for customer 7.
QString Nome_BackOrders(int codiceCliente);
// "00007_20250201_090503.INI" for customer 7 on 1 February 2025 at 09:05:03.
QString Nome_Aggiornamento(int codiceCliente, const QDateTime& momento);

// Copies VELMORA.INI to `percorso` with a copy that never overwrites: an existing target stays and
// the copy is not made. False when no copy was made.
bool Copia_Profilo(Sessione& sessione, const QString& percorso);

// The first two steps of Richiesta_BackOrders: the request's local path in the installation
// folder (customer code "00000" + ".INI"), any file of that name deleted, the profile copied
// there. Returns the path; a failed copy is not reported (the upload of a missing file fails).
QString Prepara_BackOrders(Sessione& sessione);

// Richiesta_BackOrders without a window, blocking: Prepara_BackOrders, then Invia_File into
// Velmora/BackOrders under the same file name, which replaces the customer's earlier request on
// the server. The local copy stays. The caller shows M2 when the result is true.
Esito_Upload Richiesta_BackOrders(Sessione& sessione, FtpClient& ftp);

// The first two steps of Segnala_Aggiornamento: the update notice's local path (customer code,
// "_", the session clock's date and time), the profile copied there. Returns the path.
QString Prepara_Aggiornamento(Sessione& sessione);

// Segnala_Aggiornamento without a window, blocking: Prepara_Aggiornamento, Invia_File into
// Velmora/AggUltimati under the same name, the local copy deleted. Never throws; false when the
// upload failed or did not run.
bool Segnala_Aggiornamento(Sessione& sessione, FtpClient& ftp);

}  // namespace velmora
