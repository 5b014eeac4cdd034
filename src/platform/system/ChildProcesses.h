#pragma once

namespace velmora {

// Marks every file this process holds open (but standard input, output and error) to be closed
// in the programs it starts. The embedded database engine opens the database and its lock files
// without that mark: a viewer, a mail program or a script started while the database is open
// would otherwise hold it until it ends, and the next start of the program would find the
// database "in use". Called right before a program is started.
void keepFilesFromChildProcesses();

}  // namespace velmora
