/*
 * Finds one argument by walking the JSON object from its start at each lookup, with no index kept
 * between lookups.
 */
#include "window_shell/arguments.h"

namespace qwk {

std::unexpected<std::string> Arguments::refuse(std::string_view key, std::string_view reason) const {
    return fail("invalid args `{}` for command `{}`: {}", key, command_, reason);
}

// An absent key is an empty result, not an error, and `required` turns it into one. The first
// match wins: for {"a":1,"a":2} the reader stands before 1.
Result<std::optional<JsonReader>> Arguments::find(std::string_view key) const {
    if (!json_)
        return refuse(key, fmt::format("command {} expected a value for key {} but the IPC call used a bytes payload",
                                       command_, key));

    JsonReader reader(*json_, JsonReader::Positions::omitted);
    if (!reader.begin_object("a map"))
        return std::nullopt;
    while (const auto name = TRY(reader.next_key())) {
        TRY(reader.read_colon());
        if (*name == key)
            return reader;
        TRY(reader.skip_value());
    }
    return std::nullopt;
}

} // namespace qwk
