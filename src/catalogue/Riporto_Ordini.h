#pragma once

// The order carry-over lives with the session: a database found unusable saves its order into the
// same dBase tables before it is moved aside.
#include "session/Riporto_Ordini.h"
