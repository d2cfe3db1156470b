#include "url/url.h"

#include "base/text.h"
#include "base/utf8.h"
#include "url/host.h"
#include "url/percent_encoding.h"

#include <algorithm>
#include <utility>

namespace qwk {
namespace {

std::optional<std::uint16_t> default_port(std::string_view scheme) {
    constexpr std::pair<std::string_view, std::uint16_t> ports[] = {
        {"ftp", 21}, {"http", 80}, {"https", 443}, {"ws", 80}, {"wss", 443},
    };
    for (const auto& [name, port] : ports)
        if (name == scheme)
            return port;
    return std::nullopt;
}

bool is_special(std::string_view scheme) {
    return scheme == "file" || default_port(scheme);
}

/// Drops control characters and spaces at both ends, and tabs and line ends everywhere.
std::string without_ignored_characters(std::string_view text) {
    const auto is_control_or_space = [](unsigned char c) { return c <= ' '; };
    while (!text.empty() && is_control_or_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_control_or_space(text.back()))
        text.remove_suffix(1);

    std::string kept = to_valid_utf8(text);
    std::erase_if(kept, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
    return kept;
}

/// Cuts off what stands before the first `mark`, which stays. That is everything if there is no mark.
std::string_view take_before(std::string_view& text, char mark) {
    const std::string_view before = text.substr(0, text.find(mark));
    text.remove_prefix(before.size());
    return before;
}

/// Cuts off the first `mark` from `start` on, if there is one, and gives what followed it.
std::optional<std::string_view> take_after(std::string_view& text, char mark, std::size_t start = 0) {
    const auto at = text.find(mark, start);
    if (at == std::string_view::npos)
        return std::nullopt;
    return std::exchange(text, text.substr(0, at)).substr(at + 1);
}

Result<std::string> take_scheme(std::string_view& text) {
    const auto is_allowed = [](char c) { return is_ascii_alphanumeric(c) || c == '+' || c == '-' || c == '.'; };
    const std::string_view scheme = take_before(text, ':');
    if (!take_prefix(text, ":") || scheme.empty() || !is_ascii_letter(scheme.front()) ||
        !std::ranges::all_of(scheme, is_allowed))
        return fail("missing scheme");
    return to_ascii_lower(scheme);
}

bool is_drive_letter(std::string_view text) {
    return text.size() == 2 && is_ascii_letter(text[0]) && (text[1] == ':' || text[1] == '|');
}

/// Whether a segment is "." or "..", as `dots` says, in any spelling.
bool is_dot_segment(std::string_view segment, std::string_view dots) {
    return percent_decode(segment) == dots;
}

/// In a file URL a drive letter is a root that ".." does not leave.
void remove_last_segment(std::string& path, bool is_file) {
    if (!path.empty() && !(is_file && is_drive_letter(std::string_view(path).substr(1))))
        path.erase(path.rfind('/'));
}

/// A path of segments, with or without its first slash.
std::string parse_path(std::string_view text, std::string_view scheme) {
    const bool is_file = scheme == "file";
    take_prefix(text, "/");
    const auto segments = split(text, '/');

    std::string path;
    for (const std::string_view& segment : segments) {
        const bool goes_up = is_dot_segment(segment, "..");
        if (goes_up)
            remove_last_segment(path, is_file);
        if (is_file && path.empty() && is_drive_letter(segment))
            path = {'/', segment.front(), ':'};
        else if (!goes_up && !is_dot_segment(segment, "."))
            path += '/' + percent_encode(segment, in_path_set);
        else if (&segment == &segments.back())
            path += '/';
    }
    return path;
}

std::string parse_opaque_path(std::string_view text) {
    std::string path = percent_encode(text, in_control_set);
    // A space can end the path only before a query or a fragment. Encoded, it would survive without them.
    if (path.ends_with(' '))
        path.replace(path.size() - 1, 1, "%20");
    return path;
}

} // namespace

Result<Url> Url::parse(std::string_view text) {
    const std::string input = without_ignored_characters(text);
    std::string_view rest = input;

    Url url;
    url.scheme_ = TRY(take_scheme(rest));
    const bool special = is_special(url.scheme_);
    if (const auto fragment = take_after(rest, '#'))
        url.fragment_ = percent_encode(*fragment, in_fragment_set);
    if (const auto query = take_after(rest, '?'))
        url.query_ = percent_encode(*query, special ? in_special_query_set : in_query_set);

    if (!special)
        TRY(url.read_other_location(rest));
    else if (url.scheme_ == "file")
        TRY(url.read_file_location(replace_all(rest, "\\", "/")));
    else
        TRY(url.read_special_location(replace_all(rest, "\\", "/")));
    return url;
}

Result<> Url::read_file_location(std::string_view text) {
    host_ = "";
    // A drive letter in the host's place starts the path.
    if (take_prefix(text, "//") && !is_drive_letter(text.substr(0, text.find('/')))) {
        if (const std::string_view host = take_before(text, '/'); !host.empty())
            host_ = TRY(parse_special_host(host));
        if (host_ == "localhost")
            host_ = "";
    }
    path_ = parse_path(text, scheme_);
    return {};
}

Result<> Url::read_special_location(std::string_view text) {
    text = strip_leading(text, '/');
    TRY(read_authority(take_before(text, '/')));
    path_ = parse_path(text, scheme_);
    return {};
}

Result<> Url::read_other_location(std::string_view text) {
    if (take_prefix(text, "//"))
        TRY(read_authority(take_before(text, '/')));
    path_ = text.starts_with('/') ? parse_path(text, scheme_) : parse_opaque_path(text);
    return {};
}

Result<> Url::read_authority(std::string_view text) {
    std::string_view host = text;
    if (const auto at = text.rfind('@'); at != std::string_view::npos) {
        read_credentials(text.substr(0, at));
        host.remove_prefix(at + 1);
    }
    if (const auto digits = take_after(host, ':', host.starts_with('[') ? host.find(']') : 0))
        TRY(read_port(*digits));

    // Even a scheme that can do without a host needs one for credentials or a port.
    if (host.empty() && !text.empty())
        return fail("empty host");
    host_ = TRY(is_special(scheme_) ? parse_special_host(host) : parse_opaque_host(host));
    return {};
}

void Url::read_credentials(std::string_view text) {
    password_ = percent_encode(take_after(text, ':').value_or(""), in_userinfo_set);
    username_ = percent_encode(text, in_userinfo_set);
}

Result<> Url::read_port(std::string_view digits) {
    if (digits.empty())
        return {};
    const auto port = parse_decimal(digits);
    if (!port || !std::in_range<std::uint16_t>(*port))
        return fail("invalid port");
    if (port != default_port(scheme_))
        port_ = static_cast<std::uint16_t>(*port);
    return {};
}

std::string Url::text() const {
    std::string text = before_path();
    // Without this the path's empty first segment would be read as the start of a host.
    if (!host_ && path_.starts_with("//"))
        text += "/.";
    text += path_;
    if (query_)
        text += '?' + *query_;
    if (fragment_)
        text += '#' + *fragment_;
    return text;
}

std::string Url::before_path() const {
    std::string text = scheme_ + ':';
    if (!host_)
        return text;
    text += "//";
    if (has_credentials())
        text += fmt::format("{}{}{}@", username_, password_.empty() ? "" : ":", password_);
    text += *host_;
    if (port_)
        text += fmt::format(":{}", *port_);
    return text;
}

Url Url::with_password_hidden() const {
    Url shown = *this;
    if (!password_.empty())
        shown.password_ = "***";
    return shown;
}

} // namespace qwk
