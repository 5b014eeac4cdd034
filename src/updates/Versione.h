#pragma once

#include <optional>
#include <stdexcept>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "platform/ftp/FtpClient.h"
#include "platform/files/InstallFolder.h"
#include "updates/Scaricamento.h"

namespace velmora {

// The program version check over the supplier's server. New versions are described by the
// control file /Velmora/UpdateExe/UpdateVelmora.INF, a settings file of this form:
//
//     [Velmora]
//     Version=1.0.0.2          ; the new version, four numbers
//     Files=2                  ; how many [FileN] sections follow
//
//     [File1]
//     Name=Velmora_New         ; the file in /Velmora/UpdateExe
//     Size=18734216            ; its size in bytes
//     SHA256=9f2c...           ; its SHA-256, 64 hexadecimal digits
//     Target=Velmora_New       ; its name in the installation folder (default: Name)
//     Executable=1             ; give it the executable bit (default: 1 for the new program file)
//
// Lines starting with ";" or "#" are comments, names are matched without regard to case. Names
// must be plain file names (Nome_Semplice), and a target only the new program file (Velmora_New,
// Velmora_New.exe) or documentation (README.HTML, *.pdf, *.html): a control file that names any
// other target is refused whole. The new program arrives as Velmora_New and takes the running
// program's place when the program closes.
//
// When update keys are known (Chiavi_Aggiornamento), the control file must come with a valid
// UpdateVelmora.INF.minisig beside it on the server; the files it names are then bound by their
// SHA-256 values. The control file is read only up to kMassimoControllo bytes.
struct File_Programma {
    QString nome;          // on the server
    QString destinazione;  // in the installation folder
    qint64 byte = -1;
    QByteArray sha256;  // 32 bytes
    bool eseguibile = false;
};

struct Controllo_Programma {
    QString versione;  // four numbers joined by dots
    QList<File_Programma> file;
};

class Errore_Controllo : public std::runtime_error {
public:
    explicit Errore_Controllo(const QString& testo)
        : std::runtime_error(testo.toStdString()), m_testo(testo) {}
    const QString& Testo() const { return m_testo; }

private:
    QString m_testo;
};

inline constexpr qint64 kMassimoControllo = 1024 * 1024;

// A target a control file may name: the new program file or documentation.
bool Destinazione_Ammessa(const QString& nome);

// Whether the program can be replaced in the folder of the running program file: a file can be
// created there. When it cannot (an installed package in /usr/bin), program updates come from
// the system's package manager.
bool Cartella_Scrivibile(const QString& cartella);

// Reads a control file; throws Errore_Controllo naming the first thing that is wrong.
Controllo_Programma Leggi_Controllo(const QByteArray& testo);

// The four numbers of a version ("1.0.0.12"); nothing when it is not four numbers of 0..65535.
std::optional<QList<int>> Numeri_Versione(const QString& versione);
// True when `offerta` is a later version than `corrente`; false when either is not a version.
bool Versione_Successiva(const QString& offerta, const QString& corrente);

// The log of the program update, VelmoraUpdate.log in the installation folder: one line per event,
// "dd/mm/yyyy hh:nn:ss  text", appended.
inline constexpr const char* kLogAggiornamento = "VelmoraUpdate.log";
void Scrivi_Log(const InstallFolder& cartella, const QString& testo);

struct Esito_Programma {
    bool risultato = false;       // SOLOCTR: a newer version is offered; SEMPRE: the update ran without error
    bool disponibile = false;     // the control file names a newer version
    QString versione;             // the version the control file names
    QString errore;               // what went wrong, empty when nothing did
    std::optional<FtpErrorKind> guasto;  // the kind of a failed connection or transfer, when that went wrong
    QStringList installati;       // SEMPRE: the files put into the installation folder
    qint64 byte = 0;              // the bytes of the files the control file names
    bool firmaRifiutata = false;  // the control file's signature is missing or not valid
    bool daSistema = false;       // the program's folder cannot be written: no program update
};

// The two modes of Aggiorna_Programma: the version check only, or the update whatever the
// versions say.
enum class Modo_Programma { Solo_Controllo, Sempre };

// Aggiorna_Programma over the program's FTP client, for the two modes:
//  - Solo_Controllo: the control file is read and its version compared with `versioneCorrente`; nothing
//    is installed. An unreachable server, a missing or unreadable control file: no update.
//  - Sempre: when the control file names a newer version, every file it names is downloaded into
//    a temporary folder inside the installation folder and its size and SHA-256 checked; only when
//    all are good are they moved into place (the new program file last, with its executable bit),
//    so that the shutdown's replacement takes over. No newer version: nothing to do, true. Any
//    failure: nothing is installed, false.
// Both modes log what they do to VelmoraUpdate.log, and say there when updates are not signed.
// An abort of the client is an error like any other here (false). `eventi` (may be null) hears
// the total and each file before it downloads. With `cartellaProgramma` (the folder of the running
// program file) not writable, neither mode offers or installs anything (daSistema).
Esito_Programma Aggiorna_Programma(Modo_Programma modo, FtpClient& ftp, const InstallFolder& cartella,
                                   const QString& versioneCorrente, Eventi_Scaricamento* eventi = nullptr,
                                   const QString& cartellaProgramma = QString());

}  // namespace velmora
