#pragma once

#include "assets/byte_range.h"
#include "base/http_message.h"

namespace qwk {

/// What decides the headers that every answer carries.
struct HeaderPolicy {
    std::string_view csp;
    /// The request's origin, if it may read the answer from across origins.
    std::optional<std::string_view> allowed_origin;
};

/// A resource, or the part of it that was asked for.
struct Asset {
    /// Must satisfy `is_header_text`.
    std::string_view content_type;
    /// Already cut to `range`.
    SharedBytes body;
    std::uint64_t total;
    RangeOutcome range;
};

/// An empty response with status 200, to build on.
Response apply_base_headers(const HeaderPolicy& policy);

Response text_error_response(const HeaderPolicy& policy, std::uint16_t status, std::string_view message);
Response asset_response(const HeaderPolicy& policy, bool is_head, Asset asset);
Response range_not_satisfiable_response(const HeaderPolicy& policy, std::uint64_t total);
Response options_response(const HeaderPolicy& policy);

} // namespace qwk
