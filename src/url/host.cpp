#include "url/host.h"

#include "base/text.h"
#include "base/utf8.h"
#include "platform/idna.h"
#include "url/ip_address.h"
#include "url/percent_encoding.h"

#include <algorithm>

namespace qwk {
namespace {

using namespace std::string_view_literals;

bool is_ascii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

bool is_forbidden_in_host(char c) {
    return "\0\t\n\r #/:<>?@[\\]^|"sv.contains(c);
}

bool is_forbidden_in_domain(char c) {
    return is_forbidden_in_host(c) || in_control_set(c) || c == '%';
}

Result<std::string> parse_bracketed_host(std::string_view text) {
    if (text.ends_with(']'))
        if (const auto address = canonical_ipv6(text.substr(1, text.size() - 2)))
            return fmt::format("[{}]", *address);
    return fail("invalid IPv6 address");
}

Result<std::string> domain_to_ascii(std::string_view domain) {
    // A name in ASCII is not judged by IDNA, even where a label of it starts with "xn--".
    if (std::ranges::all_of(domain, is_ascii))
        return to_ascii_lower(domain);
    if (is_valid_utf8(domain))
        if (const auto ascii = platform::idna_to_ascii(domain))
            return to_ascii_lower(*ascii);
    return fail("invalid international domain name");
}

} // namespace

Result<std::string> parse_special_host(std::string_view text) {
    if (text.starts_with('['))
        return parse_bracketed_host(text);

    std::string domain = TRY(domain_to_ascii(percent_decode(text)));
    if (domain.empty())
        return fail("empty host");
    if (std::ranges::any_of(domain, is_forbidden_in_domain))
        return fail("forbidden character in host");
    if (!ends_in_number(domain))
        return domain;
    if (const auto address = canonical_ipv4(domain))
        return *address;
    return fail("invalid IPv4 address");
}

Result<std::string> parse_opaque_host(std::string_view text) {
    if (text.starts_with('['))
        return parse_bracketed_host(text);
    if (std::ranges::any_of(text, is_forbidden_in_host))
        return fail("forbidden character in host");
    return percent_encode(text, in_control_set);
}

} // namespace qwk
