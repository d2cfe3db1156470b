/*
 * Builds each answer on the same base headers, then adds the status, further headers and body that
 * its case needs. Headers are appended and not replaced, so a name added twice stands in the list
 * twice.
 */
#include "assets/responses.h"

namespace qwk {
namespace {

void add_header(Response& response, std::string_view name, std::string_view value) {
    response.headers.push_back({std::string(name), std::string(value)});
}

} // namespace

Response apply_base_headers(const HeaderPolicy& policy) {
    Response response;
    // "no-cache" lets a client store the answer but makes it ask again before using it.
    add_header(response, "cache-control", "no-cache");
    add_header(response, "x-content-type-options", "nosniff");
    add_header(response, "content-security-policy", policy.csp);
    add_header(response, "cross-origin-opener-policy", "same-origin");
    // Sent even without an allowed origin: the headers below depend on the request's origin, and a
    // cache must not reuse one origin's answer for another.
    add_header(response, "vary", "Origin");
    if (policy.allowed_origin) {
        add_header(response, "access-control-allow-origin", *policy.allowed_origin);
        // A script from another origin cannot see Content-Range or Accept-Ranges unless they are
        // listed here.
        add_header(response, "access-control-expose-headers",
                   "Content-Length, Content-Range, Accept-Ranges, Content-Type");
    }
    return response;
}

Response text_error_response(const HeaderPolicy& policy, std::uint16_t status, std::string_view message) {
    Response response = apply_base_headers(policy);
    response.status = status;
    add_header(response, "content-type", "text/plain; charset=utf-8");
    response.body = SharedBytes(std::string(message));
    return response;
}

Response asset_response(const HeaderPolicy& policy, bool is_head, Asset asset) {
    Response response = apply_base_headers(policy);
    add_header(response, "content-type", asset.content_type);
    add_header(response, "accept-ranges", "bytes");
    // Taken from the body before it is moved or left out, so HEAD reports the same length as GET.
    add_header(response, "content-length", std::to_string(asset.body.size()));
    if (const Span* span = std::get_if<Span>(&asset.range)) {
        response.status = 206;
        // HTTP counts the last byte in: the first 100 bytes of 500 are "bytes 0-99/500". The total
        // is that of the whole resource, not of the cut body.
        add_header(response, "content-range", fmt::format("bytes {}-{}/{}", span->start, span->end, asset.total));
    }
    if (!is_head)
        response.body = std::move(asset.body);
    return response;
}

Response range_not_satisfiable_response(const HeaderPolicy& policy, std::uint64_t total) {
    Response response = apply_base_headers(policy);
    response.status = 416;
    // The asterisk stands for the range that could not be served; the total lets the client choose
    // a valid one.
    add_header(response, "content-range", fmt::format("bytes */{}", total));
    return response;
}

Response options_response(const HeaderPolicy& policy) {
    Response response = apply_base_headers(policy);
    response.status = 204;
    add_header(response, "access-control-allow-methods", "GET, HEAD, OPTIONS");
    add_header(response, "access-control-allow-headers", "Range");
    // In seconds: a browser may reuse this preflight answer for up to ten minutes.
    add_header(response, "access-control-max-age", "600");
    return response;
}

} // namespace qwk
