#include "base/json.h"

#include <nlohmann/json.hpp>

namespace qwk {

std::string write_json(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string write_json_string(std::string_view text) {
    return write_json(Json(text));
}

std::string write_json_strings(std::span<const std::string> texts) {
    return write_json(Json::array_t(texts.begin(), texts.end()));
}

JsonObjectWriter& JsonObjectWriter::add_string(std::string_view key, std::string_view text) {
    return add_json(key, write_json_string(text));
}

JsonObjectWriter& JsonObjectWriter::add_boolean(std::string_view key, bool value) {
    return add_json(key, value ? "true" : "false");
}

JsonObjectWriter& JsonObjectWriter::add_json(std::string_view key, std::string_view json) {
    if (!members_.empty())
        members_ += ',';
    members_.append(write_json_string(key)).append(":").append(json);
    return *this;
}

} // namespace qwk
