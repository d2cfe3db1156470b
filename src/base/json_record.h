#pragma once

#include "base/json_reader.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

// Reading structs from JSON. A `read` here is whatever turns a `JsonReader&` into a `Result`: one of those in `json`,
// or a function such as `read_list<json::string>`.

namespace qwk {

namespace json {
inline constexpr auto boolean = &JsonReader::read_boolean;
inline constexpr auto u32 = &JsonReader::read_u32;
inline constexpr auto u64 = &JsonReader::read_u64;
inline constexpr auto f64 = &JsonReader::read_f64;
inline constexpr auto string = &JsonReader::read_string;
inline constexpr auto verbatim = &JsonReader::read_verbatim;
} // namespace json

struct JsonField {
    std::string_view key;
    bool required;
    std::function<Result<>(JsonReader&)> read;
};

/// Reads an object with these keys, skipping unknown ones, or an array with the values in this order.
/// `type` is what errors call it.
Result<> read_record(JsonReader& reader, std::string_view type, std::initializer_list<JsonField> fields);

/// A field that leaves `target` as it is when absent.
template <auto read, class T>
JsonField optional_field(std::string_view key, T& target) {
    return {key, false, [&target](JsonReader& reader) -> Result<> {
                target = TRY(std::invoke(read, reader));
                return {};
            }};
}

template <auto read, class T>
JsonField required_field(std::string_view key, T& target) {
    JsonField field = optional_field<read>(key, target);
    field.required = true;
    return field;
}

template <auto read>
using ValueReadBy = std::invoke_result_t<decltype(read), JsonReader&>::value_type;

template <auto read>
Result<std::optional<ValueReadBy<read>>> read_nullable(JsonReader& reader) {
    if (TRY(reader.peek()) != JsonReader::Kind::null)
        return TRY(std::invoke(read, reader));
    TRY(reader.read_null());
    return std::nullopt;
}

template <auto read>
Result<std::vector<ValueReadBy<read>>> read_list(JsonReader& reader) {
    std::vector<ValueReadBy<read>> list;
    TRY(reader.begin_array("a sequence"));
    while (TRY(reader.next_element()))
        list.push_back(TRY(std::invoke(read, reader)));
    return list;
}

/// Reads a text that holds one value and nothing else.
template <auto read>
Result<ValueReadBy<read>> read_document(std::string_view text) {
    JsonReader reader(text);
    auto value = TRY(std::invoke(read, reader));
    TRY(reader.finish());
    return value;
}

} // namespace qwk
