#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "platform/ftp/FtpClient.h"
#include "platform/files/InstallFolder.h"
#include "updates/Offerte.h"

namespace velmora {

// What the server offers, as the dialog's preparation finds it.
struct Offerte {
    std::optional<double> secondiPerKb;
    qint64 database = -1;  // bytes of dbvelmora.zip; -1 when the server does not hold it
    qint64 news = -1;      // bytes of nwvelmora.zip
    Elenco_Immagini immagini;
    bool immaginiElencate = false;  // the listing worked
    bool connesso = false;          // the server could be reached
    // The version check, a step of the preparation: a newer program is offered, the bytes of its
    // files, and why there is none when the check failed or the program cannot be replaced.
    bool programmaNuovo = false;
    qint64 byteProgramma = -1;
    bool programmaDaSistema = false;
    bool firmaProgrammaRifiutata = false;
    QString erroreProgramma;
    QStringList errori;  // the steps that failed, for the details the dialog shows
};

// The steps of the preparation and of the downloads, as they happen; the FTP client's own events
// tell the bytes of each transfer. The calls come on the thread that runs the operation.
class Eventi_Scaricamento {
public:
    virtual ~Eventi_Scaricamento() = default;
    // The download of one file begins: its name ("" for the speed-test files) and its size.
    virtual void File(const QString& nome, qint64 byte) {}
    // The bytes of all downloads about to run, known before the first one begins.
    virtual void Totale(qint64 byte) {}
    // The comparison of the listed pictures: files compared, files listed.
    virtual void Elenco(int fatti, int totale) {}
    // A step of the preparation ended; what is known so far.
    virtual void Offerte(const Offerte& parziali) {}
};

struct Esito_Velocita {
    std::optional<double> secondiPerKb;  // nothing when it cannot be worked out
    qint64 byte1 = -1;                   // sizes of Test1.zip and Test2.zip; -1 when missing
    qint64 byte2 = -1;
    double secondi1 = 0;  // download times
    double secondi2 = 0;
};

// The size of a file of /Velmora on the server; -1 when the server does not hold it or cannot
// tell. An abort is thrown (FtpError of kind Aborted).
qint64 Dimensione_Server(FtpClient& ftp, const QString& nome);

// The speed test: Test1.zip and Test2.zip downloaded into the installation folder, each timed,
// both deleted again; the client is disconnected afterwards. Failures give an unknown estimate.
Esito_Velocita Prova_Velocita(FtpClient& ftp, const InstallFolder& cartella);

// The listing of /Velmora/Images/Items compared with IMAGES (Confronta_Immagini). Throws
// FtpError when the folder cannot be listed, and stops with an abort of the client.
Elenco_Immagini Elenca_Immagini(FtpClient& ftp, const InstallFolder& cartella, Eventi_Scaricamento* eventi);

// What the preparation's version check needs: this program's version and the folder of the running
// program file. With an empty version there is no check.
struct Programma_Corrente {
    QString versione;
    QString cartella;
};

// The preparation's network steps, in order: the version check (Aggiorna_Programma, Solo_Controllo),
// the speed test, the database's size, the pictures, the news' size. An abort of the client is
// thrown (FtpError of kind Aborted); other failures leave their offer empty and are noted.
Offerte Prepara_Offerte(FtpClient& ftp, const InstallFolder& cartella, Eventi_Scaricamento* eventi,
                        const Programma_Corrente& programma = {});

// The options checked after the preparation, with the dialog's rules: the database when the last
// update lies more than 21 days back (and the server holds one), the pictures when any are
// wanted, the news when the server holds them, the program when `programmaNuovo`; then
// Fine_Preparazione.
Opzioni_Aggiornamento Opzioni_Da_Offerte(const Offerte& offerte, const QDate& ultimoAggiornamento,
                                         const QDate& oggi, bool programmaNuovo);

struct Selezione {
    bool database = false;
    bool immagini = false;
    bool news = false;
    bool programma = false;
};

struct Esito_Scaricamento {
    bool connesso = false;             // the server could be reached
    bool spazioInsufficiente = false;  // nothing was downloaded: it would not fit (see errori)
    bool newsTolte = false;            // the news' size could not be asked: the news option was dropped
    QStringList scaricati;             // local paths of the files that arrived whole
    QStringList errori;                // one line per file that did not arrive
    qint64 totale = 0;                 // the bytes announced to the progress display
    Elenco_Immagini immagini;          // the pictures listed again for this download
};

// The downloads the dialog's OK starts, in order: dbvelmora.zip, nwvelmora.zip (into the
// installation folder, each with its .minisig when update keys are known), the program marker
// AGGNEW.TXT, then the pictures, each with the server's modification time. Every download goes to
// a temporary name and takes its final name only when its size equals the server's; a failed file
// is noted and skipped. Nothing starts when the announced bytes would not fit in the free space
// of the installation folder less FtpClient::kFreeSpaceMargin. The pictures arrive in a
// temporary folder and move into IMAGES only when all downloads have ended. An abort of the client
// is thrown (FtpError of kind Aborted): no picture of this run is put in place.
Esito_Scaricamento Scarica_Aggiornamenti(FtpClient& ftp, const InstallFolder& cartella,
                                         const Selezione& scelta, Eventi_Scaricamento* eventi);

}  // namespace velmora
