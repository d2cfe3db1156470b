#include "url/ip_address.h"

#include "base/text.h"

#include <algorithm>
#include <span>

namespace qwk {
namespace {

constexpr std::size_t IPV4_BYTES = 4;
constexpr std::size_t IPV6_PIECES = 8;

using Pieces = std::vector<std::uint16_t>;

std::vector<std::string_view> labels_of(std::string_view domain) {
    if (domain.ends_with('.'))
        domain.remove_suffix(1);
    return split(domain, '.');
}

std::optional<std::uint32_t> parse_ipv4_number(std::string_view text) {
    if (take_prefix(text, "0x"))
        return text.empty() ? 0 : parse_digits<std::uint32_t>(text, 16);
    return parse_digits<std::uint32_t>(text, text.starts_with('0') ? 8 : 10);
}

std::optional<std::uint32_t> parse_ipv4(std::string_view text) {
    const auto labels = labels_of(text);
    if (labels.size() > IPV4_BYTES)
        return std::nullopt;

    std::uint64_t address = 0;
    for (const std::string_view& label : labels) {
        // The last number fills all the bytes that are left.
        const std::size_t bits = 8 * (&label == &labels.back() ? IPV4_BYTES + 1 - labels.size() : 1);
        const auto number = parse_ipv4_number(label);
        if (!number || std::uint64_t{*number} >> bits != 0)
            return std::nullopt;
        address = address << bits | *number;
    }
    return static_cast<std::uint32_t>(address);
}

std::string write_ipv4(std::uint32_t address) {
    return fmt::format("{}.{}.{}.{}", address >> 24, address >> 16 & 0xFF, address >> 8 & 0xFF, address & 0xFF);
}

/// Spells an IPv4 address at the end as two pieces. Only its dotted decimal form counts there.
std::string without_ipv4_ending(std::string_view text) {
    const std::size_t start = text.rfind(':') + 1;
    const auto address = parse_ipv4(text.substr(start));
    if (!address || write_ipv4(*address) != text.substr(start))
        return std::string(text);
    return fmt::format("{}{:x}:{:x}", text.substr(0, start), *address >> 16, *address & 0xFFFF);
}

std::optional<Pieces> parse_pieces(std::string_view text) {
    Pieces pieces;
    if (text.empty())
        return pieces;
    for (const std::string_view digits : split(text, ':')) {
        const auto piece = parse_digits<std::uint16_t>(digits, 16);
        if (!piece || digits.size() > 4)
            return std::nullopt;
        pieces.push_back(*piece);
    }
    return pieces;
}

std::optional<Pieces> parse_ipv6(std::string_view text) {
    const auto gap = text.find("::");
    auto pieces = parse_pieces(text.substr(0, gap));
    if (gap == std::string_view::npos)
        return pieces && pieces->size() == IPV6_PIECES ? pieces : std::nullopt;

    const auto after_gap = parse_pieces(text.substr(gap + 2));
    if (!pieces || !after_gap || pieces->size() + after_gap->size() >= IPV6_PIECES)
        return std::nullopt;
    pieces->resize(IPV6_PIECES);
    std::ranges::copy_backward(*after_gap, pieces->end());
    return pieces;
}

std::string write_pieces(std::span<const std::uint16_t> pieces) {
    std::string text;
    for (const std::uint16_t piece : pieces)
        text += fmt::format("{}{:x}", text.empty() ? "" : ":", piece);
    return text;
}

/// The first of the longest runs of two or more zeros becomes "::".
std::string write_ipv6(const Pieces& pieces) {
    for (int length = IPV6_PIECES; length >= 2; --length)
        if (const auto zeros = std::ranges::search_n(pieces, length, 0))
            return write_pieces({pieces.begin(), zeros.begin()}) + "::" + write_pieces({zeros.end(), pieces.end()});
    return write_pieces(pieces);
}

} // namespace

bool ends_in_number(std::string_view domain) {
    std::string_view last = labels_of(domain).back();
    if (take_prefix(last, "0x"))
        return std::ranges::all_of(last, [](char c) { return hex_digit_value(c).has_value(); });
    return !last.empty() && std::ranges::all_of(last, is_ascii_digit);
}

std::optional<std::string> canonical_ipv4(std::string_view text) {
    if (const auto address = parse_ipv4(text))
        return write_ipv4(*address);
    return std::nullopt;
}

std::optional<std::string> canonical_ipv6(std::string_view text) {
    if (const auto pieces = parse_ipv6(without_ipv4_ending(text)))
        return write_ipv6(*pieces);
    return std::nullopt;
}

} // namespace qwk
