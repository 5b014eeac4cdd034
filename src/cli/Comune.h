#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "session/Sessione.h"

namespace velmora::cli {

// Standard output, with the program's texts as they are.
QTextStream& out();
// The value after an option's name, or `fallback` when the option is absent or has no value.
QString option(const QStringList& args, const QString& name, const QString& fallback = QString());
// Sessione::Connetti, then the signals taken back from the database engine (see
// interrompiSuSegnale), whether the open succeeded or not.
void connettiEPrendiSegnali(Sessione& sessione);
// Opens the installation folder's database; false (told on standard error) when it cannot,
// with a plain sentence when a running copy of the program holds it.
bool connetti(Sessione& sessione);
// The database is held by another process: a running copy of the program.
bool In_Uso(const db::DatabaseError& errore);
QString Testo_In_Uso(const InstallFolder& cartella);
// Opens the database and takes up the customer of the last sign-in, as a start does.
bool riprendi(Sessione& sessione);
// For tests: stops the process with SIGKILL, without any cleanup, as a power cut or kill -9
// would, right after the step `passo` when the environment variable VELMORA_CLI_STOP_AFTER names
// it.
void Ferma_Dopo(const QString& passo);
// A text field as support staff read it: line breaks shown as "\n".
QString riga_singola(QString testo);

}  // namespace velmora::cli
