#pragma once

#include <exception>

#include <QString>
#include <QTextStream>

#include "session/Sessione.h"

namespace velmora::cli {

// Standard output, with the program's texts as they are.
QTextStream& Uscita();
// A line on standard error, at once.
void Errore(const QString& testo);
// Sessione::Connetti, then the signals taken back from the database engine (see
// interrompiSuSegnale), whether the open succeeded or not.
void Connetti_E_Prendi_Segnali(Sessione& sessione);
// Opens the installation folder's database; false (told on standard error) when it cannot,
// with a plain sentence when a running copy of the program holds it.
bool Connetti(Sessione& sessione);
// The database is held by another process: a running copy of the program.
bool In_Uso(const db::DatabaseError& errore);
QString Testo_In_Uso(const InstallFolder& cartella);
// Opens the database and takes up the customer of the last sign-in, as a start does.
bool Riprendi(Sessione& sessione);
// The text of an error a command let out, for standard error: the database's, the dBase
// table's, the FTP client's or the supplier data's own text, else the exception's message.
QString Testo_Errore_Cli(const std::exception& errore);
// For tests: stops the process with SIGKILL, without any cleanup, as a power cut or kill -9
// would, right after the step `passo` when the environment variable VELMORA_CLI_STOP_AFTER names
// it.
void Ferma_Dopo(const QString& passo);
// A text field as support staff read it: line breaks shown as "\n".
QString Riga_Singola(QString testo);

}  // namespace velmora::cli
