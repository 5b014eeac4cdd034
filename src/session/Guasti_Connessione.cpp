/*
 * Turns the kind of a failed transfer with the supplier's server into what the user reads. A
 * private grouping folds the FtpErrorKind values into kinds that call for the same advice, and
 * both public functions switch on that group: one gives a full message with what to do, the other
 * a few words for a status line. Every text goes through QCoreApplication::translate under the
 * context "Guasti_Connessione", so installed translations replace it. Kinds with no group of their
 * own fall to the general text of a transfer that did not complete.
 */
#include "session/Guasti_Connessione.h"

#include <QCoreApplication>

namespace velmora {

namespace {

// The kinds that tell the user the same thing.
enum class Gruppo_Guasto { Rete, Attesa, Accesso, Impostazioni, Server, Trasferimento, Disco, Fermato };

// Login and TLS failures both read as the server not letting this computer in, a missing file and
// a refusal both as the server refusing, and a local file error and a full disk both as disk
// trouble. The four kinds that break out of the switch, and any value outside the listed
// enumerators, reach the return after it.
Gruppo_Guasto Gruppo(FtpErrorKind tipo) {
    switch (tipo) {
        case FtpErrorKind::Connection:
            return Gruppo_Guasto::Rete;
        case FtpErrorKind::Timeout:
            return Gruppo_Guasto::Attesa;
        case FtpErrorKind::Login:
        case FtpErrorKind::Tls:
            return Gruppo_Guasto::Accesso;
        case FtpErrorKind::Configuration:
            return Gruppo_Guasto::Impostazioni;
        case FtpErrorKind::NotFound:
        case FtpErrorKind::Refused:
            return Gruppo_Guasto::Server;
        case FtpErrorKind::LocalFile:
        case FtpErrorKind::NoSpace:
            return Gruppo_Guasto::Disco;
        case FtpErrorKind::Aborted:
            return Gruppo_Guasto::Fermato;
        case FtpErrorKind::SizeUnknown:
        case FtpErrorKind::Verification:
        case FtpErrorKind::TooLarge:
        case FtpErrorKind::Protocol:
            break;
    }
    // Size unknown, verification, too large and protocol failures all end here, as a transfer that
    // did not complete.
    return Gruppo_Guasto::Trasferimento;
}

}  // namespace

// Example: FtpErrorKind::Tls groups as Accesso and gives the text about the server not letting
// this computer in, with the hint that the access data may have changed.
QString Testo_Guasto_Connessione(FtpErrorKind tipo) {
    switch (Gruppo(tipo)) {
        case Gruppo_Guasto::Rete:
            return QCoreApplication::translate(
                "Guasti_Connessione",
                "The supplier's server could not be reached, or the connection broke off.\n\nCheck that "
                "this computer is connected to the internet and try again. If it keeps happening, try "
                "again later; if it still fails, call the supplier.");
        case Gruppo_Guasto::Attesa:
            return QCoreApplication::translate(
                "Guasti_Connessione",
                "The supplier's server did not answer in time.\n\nCheck that this computer is connected "
                "to the internet and try again later. If it keeps happening, call the supplier.");
        case Gruppo_Guasto::Accesso:
            return QCoreApplication::translate(
                "Guasti_Connessione",
                "The supplier's server did not let this computer in.\n\nTry again later. If it keeps "
                "happening, call the supplier: the access data of this installation may have changed.");
        case Gruppo_Guasto::Impostazioni:
            return QCoreApplication::translate(
                "Guasti_Connessione",
                "The supplier's settings on this computer (FORNITORE.INI) cannot be used to connect.\n\n"
                "Call the supplier to have them put right.");
        case Gruppo_Guasto::Server:
            return QCoreApplication::translate(
                "Guasti_Connessione",
                "The supplier's server refused the transfer.\n\nTry again later. If it keeps happening, "
                "call the supplier.");
        case Gruppo_Guasto::Disco:
            return QCoreApplication::translate(
                "Guasti_Connessione",
                "A file on this computer could not be read or written, or the disk is full.\n\nMake room "
                "on the disk and try again. If it keeps happening, call the supplier.");
        // A stopped transfer gets one sentence with no advice to try again or call the supplier.
        case Gruppo_Guasto::Fermato:
            return QCoreApplication::translate("Guasti_Connessione", "The transfer was stopped.");
        case Gruppo_Guasto::Trasferimento:
            break;
    }
    // Reached by the Trasferimento group, which breaks out of the switch, and so by every kind
    // that Gruppo sends there.
    return QCoreApplication::translate(
        "Guasti_Connessione",
        "The transfer with the supplier's server did not complete.\n\nTry again. If it keeps happening, "
        "try again later; if it still fails, call the supplier.");
}

// Uses the same grouping as Testo_Guasto_Connessione, so the status line and the message box name
// the same kind of failure for a given FtpErrorKind.
QString Stato_Guasto_Connessione(FtpErrorKind tipo) {
    switch (Gruppo(tipo)) {
        case Gruppo_Guasto::Rete:
            return QCoreApplication::translate("Guasti_Connessione", "No connection to the server.");
        case Gruppo_Guasto::Attesa:
            return QCoreApplication::translate("Guasti_Connessione", "The server did not answer.");
        case Gruppo_Guasto::Accesso:
            return QCoreApplication::translate("Guasti_Connessione", "Access refused.");
        case Gruppo_Guasto::Impostazioni:
            return QCoreApplication::translate("Guasti_Connessione", "Settings not usable.");
        case Gruppo_Guasto::Server:
            return QCoreApplication::translate("Guasti_Connessione", "Refused by the server.");
        case Gruppo_Guasto::Disco:
            return QCoreApplication::translate("Guasti_Connessione", "Local file error.");
        case Gruppo_Guasto::Fermato:
            return QCoreApplication::translate("Guasti_Connessione", "Stopped.");
        case Gruppo_Guasto::Trasferimento:
            break;
    }
    // The general phrase for the Trasferimento group, as in the full text.
    return QCoreApplication::translate("Guasti_Connessione", "Transfer failed.");
}

}  // namespace velmora
