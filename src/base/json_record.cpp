#include "base/json_record.h"

#include <algorithm>
#include <bitset>
#include <span>

namespace qwk {
namespace {

using Fields = std::span<const JsonField>;

Result<> read_members(JsonReader& reader, Fields fields) {
    std::bitset<64> seen;
    while (const auto key = TRY(reader.next_key())) {
        const std::size_t index = std::ranges::find(fields, *key, &JsonField::key) - fields.begin();
        const bool known = index < fields.size();
        if (known && seen.test(index))
            return reader.error(fmt::format("duplicate field `{}`", *key));
        TRY(reader.read_colon());
        TRY(known ? fields[index].read(reader) : reader.skip_value());
        seen.set(index);
    }
    for (std::size_t index = 0; index < fields.size(); ++index)
        if (fields[index].required && !seen.test(index))
            return reader.error(fmt::format("missing field `{}`", fields[index].key));
    return {};
}

Result<> read_elements(JsonReader& reader, std::string_view type, Fields fields) {
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (TRY(reader.next_element()))
            TRY(fields[index].read(reader));
        else if (std::ranges::none_of(fields.subspan(index), &JsonField::required))
            return {};
        else
            return reader.error(fmt::format("invalid length {}, expected {} with {} element{}", index, type,
                                            fields.size(), fields.size() == 1 ? "" : "s"));
    }
    return reader.end_array();
}

} // namespace

Result<> read_record(JsonReader& reader, std::string_view type, std::initializer_list<JsonField> fields) {
    if (TRY(reader.peek()) == JsonReader::Kind::array) {
        TRY(reader.begin_array(type));
        return read_elements(reader, type, fields);
    }
    TRY(reader.begin_object(type));
    return read_members(reader, fields);
}

} // namespace qwk
