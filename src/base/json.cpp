/*
 * Builds compact JSON by appending to text: each new item goes in before the closing bracket, so
 * an object is complete after every step.
 */
#include "base/json.h"

#include <nlohmann/json.hpp>

namespace qwk {

// NaN and the infinities come out as null.
Json::Json(double value) : text_(nlohmann::json(value).dump()) {}

Json::Json(std::string_view text)
    : text_(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) {}

Json Json::object(std::initializer_list<Member> members) {
    Json object = from_text("{}");
    for (const auto& [key, value] : members)
        object.add(key, value);
    return object;
}

Json Json::from_text(std::string_view text) {
    Json json;
    json.text_ = text;
    return json;
}

void Json::add(std::string_view key, const Json& value) {
    append(Json(key).text_ + ':' + value.text_);
}

void Json::append(std::string_view item) {
    const char closing_bracket = text_.back();
    text_.pop_back();
    // A lone opening bracket means that this is the first item, which takes no comma.
    if (text_.size() > 1)
        text_ += ',';
    text_.append(item).push_back(closing_bracket);
}

} // namespace qwk
