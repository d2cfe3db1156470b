#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qwk {

/// A JSON value on its way out, held as its compact text. Objects keep their keys in the order given.
class Json {
public:
    using Member = std::pair<std::string_view, Json>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : text_(value ? "true" : "false") {}
    Json(std::integral auto value) : text_(std::to_string(value)) {}
    Json(double value);

    /// Ill-formed UTF-8 is written as U+FFFD, so that writing cannot fail.
    Json(std::string_view text);
    Json(const std::string& text) : Json(std::string_view(text)) {}
    Json(const char* text) : Json(std::string_view(text)) {}

    template <class T>
    Json(const std::optional<T>& value) : Json(value ? Json(*value) : Json()) {}

    template <class T>
    Json(const std::vector<T>& elements) : text_("[]") {
        for (const T& element : elements)
            append(Json(element).text_);
    }

    static Json object(std::initializer_list<Member> members);
    /// From a text that is known to be well-formed JSON.
    static Json from_text(std::string_view text);

    /// Adds a member to the end of an object.
    void add(std::string_view key, const Json& value);

    const std::string& text() const { return text_; }

private:
    void append(std::string_view item);

    std::string text_ = "null";
};

} // namespace qwk
