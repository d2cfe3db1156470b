#pragma once

#include "base/text.h"

#include <optional>
#include <string>
#include <vector>

namespace qwk::test {

/// What a test and the stand-in tell each other: a name, then any number of fields of any bytes.
using Record = std::vector<std::string>;

/// Names the folder through which they do. The test puts its commands into files under "commands", to be taken in the
/// order of their names; the stand-in appends its events to the file "events".
inline constexpr const char* MAILBOX_VARIABLE = "QWK_STAND_IN_MAILBOX";

/// Each field is its length, a colon and its bytes. A line feed ends the record.
inline std::string encode_record(const Record& record) {
    std::string text;
    for (const std::string& field : record)
        text += std::to_string(field.size()) + ':' + field;
    return text + '\n';
}

/// Removes the first record from the text, unless it has not been written to its end yet.
inline std::optional<Record> take_record(std::string_view& text) {
    Record record;
    std::string_view rest = text;
    while (!take_prefix(rest, "\n")) {
        const std::size_t colon = rest.find(':');
        const auto length = parse_decimal(rest.substr(0, colon));
        if (colon == std::string_view::npos || !length || *length > rest.size() - colon - 1)
            return std::nullopt;
        record.emplace_back(rest.substr(colon + 1, *length));
        rest.remove_prefix(colon + 1 + *length);
    }
    text = rest;
    return record;
}

} // namespace qwk::test
