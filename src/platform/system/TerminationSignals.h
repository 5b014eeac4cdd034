#pragma once

#include <functional>

namespace velmora {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop, so that a program asked to
// end by the system ends in order (the database closes and commits). Installed after the
// database client is loaded, whose engine sets handlers of its own.
void gestisciSegnaliTermine(std::function<void()> termina);

// For a command-line process: SIGTERM, SIGINT and SIGHUP end it within moments, whatever it is
// doing (waiting for standard input included), with one line on standard error naming the signal
// and exit code 128 + the signal's number. What the database transaction had not committed is
// not stored: the engine takes back the work of a transaction whose process is gone, as after a
// kill. May be called again (after the database engine has set handlers of its own) to take the
// signals back.
void interrompiSuSegnale();

}  // namespace velmora
