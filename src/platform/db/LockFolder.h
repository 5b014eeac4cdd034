#pragma once

#include <QString>

namespace velmora::db {

// The lock folder the embedded engine is to use instead of `standard` ("" when `standard` itself
// can be used): the private folder velmora-firebird-<uid> in `tempBase` when it is a real folder
// of this user with mode 0700 (made so when missing), else a new folder with an unpredictable
// name made there. A folder another user made, a link, or a mode that lets others in is never
// used. Throws DatabaseError when no folder can be made.
QString lockFolderFor(const QString& standard, const QString& tempBase);

}  // namespace velmora::db
