#pragma once

#include <optional>

#include "platform/files/InstallFolder.h"

namespace velmora {

// The language of the last sign-in as the user profile VELMORA.INI keeps it (key Lingua of the
// section Utente, 0 Italian, 1 French, 2 English, 3 German); none when the file, the key or a
// valid number is missing. It outlives a new database, whose customer row starts in Italian.
std::optional<int> Lingua_Profilo(const InstallFolder& cartella);

// Records the language in the profile: only the Lingua line of the section Utente changes (or is
// added to it); every other byte of the file stays as it was. No profile, no change. False when
// the file could not be written.
bool Salva_Lingua_Profilo(const InstallFolder& cartella, int lingua);

}  // namespace velmora
