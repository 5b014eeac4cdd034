#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>

#include "output/File_Ordine.h"
#include "output/Registro_Invii.h"
#include "platform/ftp/FtpClient.h"
#include "session/Gestione_Cliente.h"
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

// The program's own texts of a send, in the customer's language (English when the supplier's
// table lacks them).
// "The order has no lines: there is nothing to send."
QString Testo_Ordine_Vuoto(Sessione& sessione);
// Added to M1 after a send that did not reach the supplier: the order is still in the order page.
QString Testo_Non_Inviato(Sessione& sessione);
// An earlier send was cut short and the server could not tell whether it arrived.
QString Testo_Invio_Sospeso(Sessione& sessione, const QString& nome);
// An earlier send cut short had reached the supplier: its order has been emptied now.
QString Testo_Invio_Completato(Sessione& sessione, const QString& nome);

// The temporary name under which the text file is stored before it takes its name: it ends in
// neither ".txt" nor ".pdf", so the supplier's intake never reads it.
QString Nome_Temporaneo(const QString& nomeRemoto);

// What the send dialog's OK button uploads, blocking: connect and log in, change to
// Velmora/Ordini, choose each file's free numbered name (Nome_Remoto_Libero) and tell them to
// `nomiScelti` (which records them; an exception of it stops the send before anything is
// stored), then store the PDF under its name and check its size, then the text file under
// Nome_Temporaneo, check its size and rename it to its name, and check that name's size: the
// order-intake file appears last, whole, and only once the PDF is there. Disconnects.
//
// Throws FtpError on any failure: then the order must count as not sent. Before it throws (an
// abort excepted), what this call stored is removed again, and `restiTolti` (may be null) tells
// whether no file of this send is left on the server. A rename whose answer was lost but that
// took place counts as done.
Nomi_Remoti Carica_Ordine(FtpClient& ftp, const QString& testo, const QString& pdf,
                          const std::function<void(const Nomi_Remoti&)>& nomiScelti = {},
                          bool* restiTolti = nullptr);

// Where the files of a send cut short stand on the server.
enum class Stato_Invio { Arrivato, Assente };

// Looks for the files of a send cut short (the names its mark recorded): the order-intake file on
// the server with the size of the local one is Arrivato (it takes its name only after the PDF was
// verified); otherwise Assente, after the PDF and the temporary text file of that send have been
// removed.
// Connects and changes to Velmora/Ordini itself. Throws FtpError when the server cannot tell.
Stato_Invio Verifica_Invio(FtpClient& ftp, const QString& cartellaOrdini, const QString& nome,
                           const Nomi_Remoti& remoti);

// The end of a send that reached the supplier, durable step by step: the ".inviato" mark, the
// favourites of its text file, the order deleted by `cancellaOrdine` (Cancella_Ordine_Inviato
// when empty; false when the deletion failed and the program ends), the ".invio" mark removed.
// Returns whether the order was deleted.
bool Concludi_Invio(Sessione& sessione, const QString& nome, const Nomi_Remoti& remoti,
                    const std::function<bool()>& cancellaOrdine);

struct Esito_Recupero {
    QStringList completati;  // sends that had reached the supplier: their order is emptied now
    QStringList annullati;   // sends that had not: their marks are gone, the order stays
    QStringList sospesi;     // sends the server could not tell about: their marks stay
};

// Finishes the sends that a killed run left in progress (".invio" marks in ORDERS): one whose
// ".inviato" mark exists, or whose files the server holds with their sizes (through `ftp`, when
// given), is concluded (Concludi_Invio); one that recorded no remote names, or whose text file is
// not on the server, is dropped. Blocking. Tells nothing; the caller shows the result.
Esito_Recupero Completa_Invii_Interrotti(Sessione& sessione, FtpClient* ftp,
                                         const std::function<bool()>& cancellaOrdine);

// Steps of a send that a test can stop the process after: "recorded" (the ".invio" mark
// written), "uploaded" (both files verified on the server, nothing local done yet).
using Passo_Invio = std::function<void(const QString& passo)>;

struct Esito_Invio_Ordine {
    std::optional<File_Ordine> file;    // the files written by the first step
    std::optional<Nomi_Remoti> remoti;  // both files are on the server, checked
    bool cancellato = false;            // the order was deleted after the send
    bool vuoto = false;                 // the order had no lines: nothing was written or sent
    QString errore;                     // the failure that stopped the send
};

// Invia_Ordine without windows (no preview): finishes earlier sends cut short
// (Completa_Invii_Interrotti; one the server cannot tell about stops the send), refuses an order
// without lines (Testo_Ordine_Vuoto, nothing written), asks before sending lines that differ
// from the price list (Conferma_Invio_Righe_Segnate), writes the order files (Crea_File_Ordine;
// an error is shown and ends the send), records the send in progress, uploads both
// (Carica_Ordine; an error is shown and the order is kept), and concludes the send
// (Concludi_Invio with `cancellaOrdine`). M1 closes every send that wrote its files, followed by
// Testo_Non_Inviato when the order did not reach the supplier. The texts of the current language
// must be open.
Esito_Invio_Ordine Invia_Ordine(Sessione& sessione, Gestione_Cliente& gestione, FtpClient& ftp,
                                const std::function<bool()>& cancellaOrdine, const Passo_Invio& passo = {});

// The order deleted after a send without the order page: Ordine::Cancella_Ordine, and when it
// fails "Error Deleting Order!" and the end of the program. False when it failed.
bool Cancella_Ordine_Inviato(Sessione& sessione);

// M1, and after a send that did not reach the supplier Testo_Non_Inviato on the next line.
void Mostra_Chiusura_Invio(Sessione& sessione, bool inviato);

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
