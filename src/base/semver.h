#pragma once

#include "base/result.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace qwk {

/// A version by Semantic Versioning 2.0.0.
struct Version {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    /// Identifiers joined by dots; empty when there are none.
    std::string pre_release;
    std::string build;

    /// Strict: nothing is trimmed, and there is no leading "v".
    static Result<Version> parse(std::string_view text);

    std::string text() const;

    bool operator==(const Version&) const = default;
    /// The standard's precedence, made total by ordering equals by their build metadata.
    std::strong_ordering operator<=>(const Version& other) const;
};

} // namespace qwk
