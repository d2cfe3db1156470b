#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwk {

struct Header {
    std::string name;
    std::string value;

    bool operator==(const Header&) const = default;
};

using Headers = std::vector<Header>;

struct Request {
    std::string method;
    std::string uri;
    Headers headers;
};

struct Response {
    std::uint16_t status = 200;
    Headers headers;
    SharedBytes body;
};

/// Takes the one answer to a request.
using Responder = std::move_only_function<void(Response)>;

/// The value of the first header of that name, in whatever case.
std::optional<std::string_view> find_header(const Headers& headers, std::string_view name);

/// Whether the text can be the value of a header: nothing but visible ASCII, spaces and tabs.
bool is_header_text(std::string_view text);

/// The registered phrase of a status code, such as "Not Found".
std::optional<std::string_view> reason_phrase(unsigned status);

/// Whether a serialised URI, whose path is never empty, begins with exactly that origin.
bool has_origin(std::string_view uri, std::string_view origin);

/// The path of an absolute URI as it was sent, without query and fragment. An empty path is "/".
std::string_view path_of_uri(std::string_view uri);

} // namespace qwk
