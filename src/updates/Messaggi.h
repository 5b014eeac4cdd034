#pragma once

#include <QString>

#include "platform/files/InstallFolder.h"
#include "session/Testi.h"

namespace velmora {

// The program's own texts of the updates, in the language of the installed translations.
enum class Messaggio_Aggiornamento {
    Firma_Rifiutata,       // %1: the file; nothing was replaced
    Dettagli,              // the word before the technical detail
    File_Non_Scaricati,    // some files did not arrive
    Programma_Pronto,      // %1: the version waiting for the close
    Programma_Fallito,     // the program update did not work
    Programma_Da_Sistema,  // the program's folder cannot be written
    Spazio_Insufficiente,  // the downloads would not fit
    Controllo_Versione,    // the title of the version check's window
    Registro,              // %1: the log file
};

QString Testo_Messaggio(const Testi& testi, Messaggio_Aggiornamento messaggio);

// A message for the user with its technical detail: the sentence, then "Details:" and the detail,
// then where the log is.
QString Testo_Con_Dettagli(const Testi& testi, const QString& frase, const QString& dettaglio,
                           const InstallFolder& cartella);

}  // namespace velmora
