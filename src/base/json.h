#pragma once

#include <nlohmann/json_fwd.hpp>

#include <span>
#include <string>
#include <string_view>

namespace qwk {

/// Only declared here, since <nlohmann/json.hpp> is slow to compile. Its objects keep their keys sorted.
using Json = nlohmann::json;

/// Compact JSON text. Ill-formed UTF-8 is written as U+FFFD, so this cannot fail.
std::string write_json(const Json& value);
std::string write_json_string(std::string_view text);
std::string write_json_strings(std::span<const std::string> texts);

/// Writes an object whose keys stand in the order in which they were added.
class JsonObjectWriter {
public:
    JsonObjectWriter& add_string(std::string_view key, std::string_view text);
    JsonObjectWriter& add_boolean(std::string_view key, bool value);
    JsonObjectWriter& add_json(std::string_view key, std::string_view json);

    std::string text() const { return "{" + members_ + "}"; }

private:
    std::string members_;
};

} // namespace qwk
