/*
 * Turns Firebird exceptions into DatabaseError and supplies the status for client calls.
 * threadStatus keeps one status per IMaster in a thread_local map. The status is made on first use
 * and cleared with init() on every request, so each Status on a thread wraps that same object.
 */
#include "platform/db/FirebirdCall.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/files/Cp1252.h"

namespace velmora::db {

DatabaseError::DatabaseError(const QString& text, long code)
    : std::runtime_error(text.toStdString()), m_text(text), m_code(code) {}

namespace detail {

using namespace Firebird;

namespace {

IStatus* threadStatus(IMaster* master) {
    thread_local std::map<IMaster*, FirebirdOwned<IStatus>> statuses;
    FirebirdOwned<IStatus>& status = statuses[master];
    if (!status) {
        status.reset(master->getStatus());
    }
    status->init();
    return status.get();
}

}  // namespace

Status::Status(IMaster* master) : m_wrapper(threadStatus(master)) {}

DatabaseError toError(IUtil* util, const FbException& e, ErrorTexts texts) {
    char buffer[2048];
    const unsigned length = util->formatStatus(buffer, sizeof buffer, e.getStatus());
    // The length is capped at the first NUL in the buffer, so the text never runs past a NUL or
    // past the buffer's 2048 bytes.
    const auto size = static_cast<qsizetype>(std::min<size_t>(length, ::strnlen(buffer, sizeof buffer)));
    const QString text =
        texts == ErrorTexts::Connection ? fromCp1252(buffer, size) : QString::fromLocal8Bit(buffer, size);
    const ISC_STATUS* vector = e.getStatus()->getErrors();
    // The code is the second entry only when the vector opens with isc_arg_gds; any other vector
    // gives 0.
    const long code = (vector && vector[0] == isc_arg_gds) ? static_cast<long>(vector[1]) : 0;
    return DatabaseError(text.trimmed(), code);
}

}  // namespace detail
}  // namespace velmora::db
