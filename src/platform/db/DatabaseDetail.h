#pragma once

// Pieces of the database layer that its public classes hold privately. Callers include
// Database.h, never this header on its own.

#include <memory>

#include <QString>

namespace Firebird {
class IMaster;
class IUtil;
class IProvider;
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
}  // namespace Firebird

namespace velmora::db::detail {

// Gives back one reference to a Firebird interface. Handles of this kind are only destroyed
// inside the database layer's own files, which see Firebird's header.
struct ReleaseInterface {
    template <class Interface>
    void operator()(Interface* object) const noexcept {
        object->release();
    }
};

// Owns one reference to a Firebird interface: whatever way the owner goes (an error half-way
// included), the reference is given back.
template <class Interface>
using FirebirdRef = std::unique_ptr<Interface, ReleaseInterface>;

// One column or parameter of a Firebird message: its type and where it lies in the buffer.
struct MessageField {
    QString name;
    unsigned type = 0;  // SQL_* without the "nullable" bit
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned charset = 0;
};

}  // namespace velmora::db::detail
