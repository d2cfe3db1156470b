#pragma once

#include "base/json_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace qwk {

/// The arguments of a page command: well-formed JSON text, from which each is read by name when it is wanted.
/// `read` is a reader in the sense of "base/json_record.h". The texts are only viewed, not owned.
class Arguments {
public:
    /// `json` is absent when the page sent raw bytes.
    Arguments(std::string_view command, std::optional<std::string_view> json) : command_(command), json_(json) {}

    template <auto read>
    Result<ValueReadBy<read>> required(std::string_view key) const {
        auto reader = TRY(find(key));
        if (!reader)
            return refuse(key, fmt::format("command {} missing required key {}", command_, key));
        return decode<read>(key, *reader);
    }

    /// Nothing for a key that is absent or null.
    template <auto read>
    Result<std::optional<ValueReadBy<read>>> optional(std::string_view key) const {
        auto reader = TRY(find(key));
        if (!reader)
            return std::nullopt;
        return decode<read_nullable<read>>(key, *reader);
    }

    /// The error for an argument that cannot be used.
    std::unexpected<std::string> refuse(std::string_view key, std::string_view reason) const;

private:
    /// A reader that stands before the key's value.
    Result<std::optional<JsonReader>> find(std::string_view key) const;

    template <auto read>
    Result<ValueReadBy<read>> decode(std::string_view key, JsonReader& reader) const {
        auto value = std::invoke(read, reader);
        if (!value)
            return refuse(key, value.error());
        return value;
    }

    std::string_view command_;
    std::optional<std::string_view> json_;
};

} // namespace qwk
