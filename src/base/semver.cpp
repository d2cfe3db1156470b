#include "base/semver.h"

#include "base/text.h"

#include <algorithm>
#include <tuple>

namespace qwk {
namespace {

enum class LeadingZeros { allowed, refused };

bool is_numeric(std::string_view identifier) {
    return !identifier.empty() && std::ranges::all_of(identifier, is_ascii_digit);
}

bool has_leading_zero(std::string_view identifier) {
    return is_numeric(identifier) && identifier.size() > 1 && identifier.front() == '0';
}

Result<std::uint64_t> parse_number(std::string_view digits, std::string_view what) {
    if (!is_numeric(digits))
        return fail("the {} version number must consist of digits", what);
    if (has_leading_zero(digits))
        return fail("invalid leading zero in {} version number", what);
    if (const auto number = parse_decimal(digits))
        return *number;
    return fail("the {} version number does not fit 64 bits", what);
}

/// Cuts off the identifiers that follow the first `mark`, if there is one.
Result<std::string> take_identifiers(std::string_view& text, char mark, std::string_view what, LeadingZeros zeros) {
    const auto at = text.find(mark);
    if (at == std::string_view::npos)
        return std::string();
    const std::string_view identifiers = text.substr(at + 1);
    text = text.substr(0, at);

    for (const std::string_view identifier : split(identifiers, '.')) {
        if (identifier.empty())
            return fail("empty identifier in {}", what);
        if (!std::ranges::all_of(identifier, [](char c) { return is_ascii_alphanumeric(c) || c == '-'; }))
            return fail("unexpected character in {}", what);
        if (zeros == LeadingZeros::refused && has_leading_zero(identifier))
            return fail("invalid leading zero in {}", what);
    }
    return std::string(identifiers);
}

/// Numbers come before words. They can be of any length, so they are compared as digits.
std::strong_ordering compare_identifier(std::string_view a, std::string_view b) {
    const auto rank = [](std::string_view identifier) {
        const bool numeric = is_numeric(identifier);
        const std::string_view value = numeric ? strip_leading(identifier, '0') : identifier;
        return std::tuple(!numeric, numeric ? value.size() : 0, value, identifier.size());
    };
    return rank(a) <=> rank(b);
}

std::strong_ordering compare_identifiers(std::string_view a, std::string_view b) {
    const auto left = split(a, '.');
    const auto right = split(b, '.');
    return std::lexicographical_compare_three_way(left.begin(), left.end(), right.begin(), right.end(),
                                                  compare_identifier);
}

} // namespace

Result<Version> Version::parse(std::string_view text) {
    if (text.empty())
        return fail("empty string, expected a semver version");

    Version version;
    version.build = TRY(take_identifiers(text, '+', "build metadata", LeadingZeros::allowed));
    version.pre_release = TRY(take_identifiers(text, '-', "pre-release", LeadingZeros::refused));
    const auto numbers = split(text, '.');
    if (numbers.size() != 3)
        return fail("expected three numbers, MAJOR.MINOR.PATCH");
    version.major = TRY(parse_number(numbers[0], "major"));
    version.minor = TRY(parse_number(numbers[1], "minor"));
    version.patch = TRY(parse_number(numbers[2], "patch"));
    return version;
}

std::string Version::text() const {
    return fmt::format("{}.{}.{}{}{}{}{}", major, minor, patch, pre_release.empty() ? "" : "-", pre_release,
                       build.empty() ? "" : "+", build);
}

std::strong_ordering Version::operator<=>(const Version& other) const {
    // A release follows all its pre-releases, and precedes all its builds.
    const auto core = [](const Version& v) { return std::tuple(v.major, v.minor, v.patch, v.pre_release.empty()); };
    if (const auto order = core(*this) <=> core(other); std::is_neq(order))
        return order;
    if (pre_release != other.pre_release)
        return compare_identifiers(pre_release, other.pre_release);
    if (build.empty() || other.build.empty())
        return build.size() <=> other.build.size();
    return compare_identifiers(build, other.build);
}

} // namespace qwk
