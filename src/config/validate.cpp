#include "config/validate.h"

#include "assets/entry_path.h"
#include "base/quote.h"
#include "base/text.h"

#include <algorithm>

namespace qwk {
namespace {

constexpr std::uint32_t SUPPORTED_VERSION = 1;
constexpr std::size_t MAX_IDENTIFIER_BYTES = 255;
constexpr double MIN_WINDOW_SIDE = 100;
constexpr double MAX_WINDOW_SIDE = 16384;

bool is_dns_label(std::string_view label) {
    return !label.empty() && is_ascii_letter(label.front()) &&
           std::ranges::all_of(label, [](char c) { return is_ascii_alphanumeric(c) || c == '-'; });
}

bool is_reverse_dns(std::string_view identifier) {
    return identifier.size() <= MAX_IDENTIFIER_BYTES && identifier.contains('.') &&
           std::ranges::all_of(split(identifier, '.'), is_dns_label);
}

Result<> check_identity(const RuntimeConfig& config) {
    if (config.qwkConfigVersion != SUPPORTED_VERSION)
        return fail("unsupported qwkConfigVersion {} (this shell reads {}); rebuild with a matching quenwick",
                    config.qwkConfigVersion, SUPPORTED_VERSION);
    if (trim(config.name).empty())
        return fail("name is empty");
    if (!is_reverse_dns(config.identifier))
        return fail("identifier {} is not a valid reverse-DNS identifier", quote(config.identifier));
    return {};
}

Result<> check_paths(const RuntimeConfig& config) {
    if (config.appDir != "." && !validate_entry_path(config.appDir))
        return fail("appDir {} must be a relative path without '..'", quote(config.appDir));
    if (!validate_entry_path(config.entry))
        return fail("entry {} is not a valid relative path", quote(config.entry));
    return {};
}

Result<> check_window(const WindowConfig& window) {
    const auto fits = [](std::optional<double> side) {
        return !side || (*side >= MIN_WINDOW_SIDE && *side <= MAX_WINDOW_SIDE);
    };
    if (!fits(window.width) || !fits(window.height))
        return fail("window.width/height must be between 100 and 16384");
    if (!fits(window.minWidth) || !fits(window.minHeight))
        return fail("window.minWidth/minHeight must be between 100 and 16384");
    return {};
}

Result<> check_pack(const PackConfig& pack) {
    if (pack.keyMask.has_value() != pack.keyMasked.has_value())
        return fail("pack.keyMask and pack.keyMasked must both be present");
    if (!pack.keyMask && pack.encrypted && pack.layout != PackLayout::none)
        return fail("pack.encrypted is true but no key is present");
    if (pack.keyMask && !(decode_key_hex(*pack.keyMask) && decode_key_hex(*pack.keyMasked)))
        return fail("pack.keyMask / pack.keyMasked must be 64 hex chars");
    if (pack.layout == PackLayout::multi && pack.parts < 2)
        return fail("pack.layout multi needs parts >= 2");
    return {};
}

/// These characters would let an entry add sources or directives to the content-security policy.
Result<> check_hosts(const std::vector<std::string>& hosts) {
    for (const std::string& host : hosts)
        if (host.empty() || contains_whitespace(host) || host.contains(';') || host.contains('\''))
            return fail("invalid host entry {}", quote(host));
    return {};
}

Result<> check_all(const RuntimeConfig& config) {
    TRY(check_identity(config));
    TRY(check_paths(config));
    TRY(check_window(config.window));
    TRY(check_pack(config.pack));
    TRY(check_hosts(config.allowedExternalHosts));
    return check_hosts(config.allowedApiHosts);
}

} // namespace

Result<> validate_config(const RuntimeConfig& config) {
    if (const auto checked = check_all(config); !checked)
        return fail(config_error(checked.error()));
    return {};
}

std::string config_error(std::string_view message) {
    return fmt::format("{}: {}", CONFIG_FILE_NAME, message);
}

std::optional<std::array<std::uint8_t, 32>> decode_key_hex(std::string_view text) {
    return decode_hex<32>(trim(text));
}

} // namespace qwk
