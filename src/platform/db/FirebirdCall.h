#pragma once

// What the database layer's own files share about calling Firebird's object interface: the
// status of a call, the one exception type, and handles for the objects Firebird disposes.

#include <memory>

#include <firebird/Interface.h>

#include "platform/db/Database.h"

namespace velmora::db::detail {

constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetWin1252 = 53;

// Gives back a Firebird object that is disposed rather than reference-counted (status, builder
// of parameter blocks).
struct DisposeInterface {
    void operator()(Firebird::IDisposable* object) const noexcept { object->dispose(); }
};
template <class Interface>
using FirebirdOwned = std::unique_ptr<Interface, DisposeInterface>;

// The status of calls into the client library: throws Firebird::FbException on an error. Each
// thread keeps one status object per client library, cleared before every call, instead of
// making a new one each time; it is disposed when the thread ends.
class Status final {
public:
    explicit Status(Firebird::IMaster* master);
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    Firebird::ThrowStatusWrapper m_wrapper;
};

// Where the texts of an error come from: before an attachment exists they name files in the
// system's encoding; on an attachment they are in its character set (WIN1252).
enum class ErrorTexts { System, Connection };

DatabaseError toError(Firebird::IUtil* util, const Firebird::FbException& e, ErrorTexts texts);

// Runs `call`, turning a Firebird exception into a DatabaseError: no Firebird exception leaves
// the layer.
template <class Call>
decltype(auto) translated(Firebird::IUtil* util, Call&& call) {
    try {
        return call();
    } catch (const Firebird::FbException& e) {
        throw toError(util, e, ErrorTexts::Connection);
    }
}

// Ends a Firebird object with the call that frees it in the engine at once (close, free,
// detach, rollback), which on success gives back the reference too; when that call fails (a
// lost attachment) the reference is given back all the same. Used where an error is already
// being reported, or cannot be: a failure here is not reported.
template <class Interface, class End>
void endQuietly(Firebird::IMaster* master, FirebirdRef<Interface>& handle, End end) noexcept {
    if (!handle) {
        return;
    }
    try {
        Status status(master);
        end(handle.get(), &status);
        // The ending call gave the reference back itself.
        (void)handle.release();
    } catch (...) {
        handle.reset();
    }
}

}  // namespace velmora::db::detail
