#pragma once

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
        return {Kind::BadManifest, fmt::format(detail, std::forward<Args>(args)...)};
    }

    template <class... Args>
    static PakError corrupt(fmt::format_string<Args...> detail, Args&&... args) {
        return {Kind::Corrupt, fmt::format(detail, std::forward<Args>(args)...)};
    }
};

std::string format_pak_error(const PakError& error);

} // namespace qwk
