#pragma once

#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "session/Sessione.h"

namespace velmora::cli {

// The commands of the order output:
//   archive            the archive page's rows in its order, tab-separated: Date, Hour, FileName
//   favourites [BASE]  Segna_Preferiti: every order text file in ORDERS, or only BASE + ".txt";
//                      prints the files read, the codes looked up and the rows marked
//   order files        Crea_File_Ordine: the current order's PDF and text file into ORDERS;
//                      prints Nome_File_Ordine
//   order pdf FILE     the current order's printout (the preview's content) as a PDF to FILE
// Returns the exit code; nothing when the command is not one of these (other "order"
// subcommands included).
std::optional<int> Esegui_Uscita(Sessione& sessione, const QString& command, const QStringList& args);

// The application object for a command line: a QGuiApplication on the offscreen platform for the
// commands that draw the printout (text needs one for its fonts), else a QCoreApplication.
std::unique_ptr<QCoreApplication> Crea_Applicazione(int& argc, char** argv);

}  // namespace velmora::cli
