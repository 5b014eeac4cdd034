#pragma once

#include <QStringList>

#include "session/Sessione.h"

namespace velmora::cli {

// velmora-cli order ...: the order page's operations without windows, over the same code.
int ordine(Sessione& sessione, const QStringList& args);

}  // namespace velmora::cli
