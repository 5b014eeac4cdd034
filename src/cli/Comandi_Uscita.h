#pragma once

#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "session/Sessione.h"

namespace velmora::cli {

// The commands of the order output:
//   archive                 the archive list: date, hour and file name of every PDF in ORDERS
//   favourites [--order B]  marks favourites from the order text files (all, or B + ".txt")
//   order files             writes the current order's PDF and text file into ORDERS
//   order pdf FILE          writes the current order's printout as a PDF to FILE
// Returns the exit code; nothing when the command is not one of these (other "order"
// subcommands included).
std::optional<int> Esegui_Uscita(Sessione& sessione, const QString& command, const QStringList& args);

// The application object for a command line: a QGuiApplication on the offscreen platform for the
// commands that draw the printout (text needs one for its fonts), else a QCoreApplication.
std::unique_ptr<QCoreApplication> Crea_Applicazione(int& argc, char** argv);

}  // namespace velmora::cli
