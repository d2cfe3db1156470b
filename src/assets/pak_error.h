/*
 * Describes a pack failure as a kind and a text, and converts to and from the plain text errors of
 * `Result<T>`. Once `or_error_text` has run, the kind can no longer be told apart.
 */
#pragma once

#include "base/result.h"

#include <fmt/core.h>

#include <string>
#include <utility>

namespace qwk {

struct PakError {
    enum class Kind { Io, BadMagic, UnsupportedVersion, AuthFailed, BadManifest, RejectedPath, NoEntry, Corrupt };

    Kind kind;
    /// What the kind carries, as text; empty for those that carry nothing.
    std::string detail;

    template <class... Args>
    static PakError bad_manifest(fmt::format_string<Args...> detail, Args&&... args) {
        // The format string is checked at compile time, so text known only at run time has to be
        // passed as an argument to "{}".
        return {Kind::BadManifest, fmt::format(detail, std::forward<Args>(args)...)};
    }

    template <class... Args>
    static PakError corrupt(fmt::format_string<Args...> detail, Args&&... args) {
        return {Kind::Corrupt, fmt::format(detail, std::forward<Args>(args)...)};
    }
};

std::string format_pak_error(const PakError& error);

// Whatever went wrong becomes `Io`: in `read_stored`, a failed allocation does too.
template <class T>
Result<T, PakError> or_io_error(Result<T> result) {
    if (!result)
        return fail(PakError{PakError::Kind::Io, std::move(result).error()});
    return std::move(result).take();
}

template <class T>
Result<T> or_error_text(Result<T, PakError> result) {
    if (!result)
        return fail(format_pak_error(result.error()));
    return std::move(result).take();
}

} // namespace qwk
