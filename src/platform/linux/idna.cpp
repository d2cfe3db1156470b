/*
 * Converts a domain name to ASCII with ICU, which is called twice: first to learn the length, then
 * to fill the string. ICU reports its own failures in the status and the name's faults as bits in
 * the info, so a name is accepted only if the status is good and no bit outside TOLERATED is set.
 */
#include "platform/idna.h"

#include "base/owned.h"

#include <unicode/uidna.h>

#include <cstdint>
#include <utility>

namespace qwk::platform {
namespace {

// UTS 46 as the URL Standard sets it up. ICU always checks hyphens and lengths, so those findings are set aside.
constexpr std::uint32_t OPTIONS = UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII;
constexpr std::uint32_t TOLERATED = UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4 |
                                    UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG |
                                    UIDNA_ERROR_DOMAIN_NAME_TOO_LONG;

} // namespace

std::optional<std::string> idna_to_ascii(std::string_view domain) {
    UErrorCode status = U_ZERO_ERROR;
    const Owned<UIDNA*, uidna_close> idna(uidna_openUTS46(OPTIONS, &status));
    if (U_FAILURE(status) || !std::in_range<std::int32_t>(domain.size()))
        return std::nullopt;

    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    const auto convert_into = [&](std::string& ascii) {
        // ICU does nothing when the status already holds a failure, and the measuring call leaves
        // a buffer overflow there.
        status = U_ZERO_ERROR;
        return uidna_nameToASCII_UTF8(idna.get(), domain.data(), static_cast<std::int32_t>(domain.size()), ascii.data(),
                                      static_cast<std::int32_t>(ascii.size()), &info, &status);
    };
    std::string ascii;
    ascii.resize(convert_into(ascii));
    // The string has no room for ICU's terminator. That is only a warning, which U_FAILURE does
    // not count.
    convert_into(ascii);
    if (U_FAILURE(status) || (info.errors & ~TOLERATED) != 0)
        return std::nullopt;
    return ascii;
}

} // namespace qwk::platform
