/*
 * Pins how international domain names become ASCII, with "refused" standing for a failed
 * conversion.
 */
#include "platform/idna.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

std::string ascii_of(std::string_view domain) {
    return platform::idna_to_ascii(domain).value_or("refused");
}

TEST(Idna, MapsNormalisesAndEncodes) {
    // The wide letter is folded, the soft hyphen vanishes, the ideographic stop separates labels,
    // and "u" joins its diaeresis.
    EXPECT_EQ(ascii_of("Ｇo\u00AD。u\u0308"), "go.xn--tda");
    EXPECT_EQ(ascii_of("💩.example"), "xn--ls8h.example");
    EXPECT_EQ(ascii_of("-ü.ab--c-"), "xn----eha.ab--c-");
    EXPECT_EQ(ascii_of("\uFDD0.example"), "refused");
}

// `IdnToAscii` has no options for these, and under Wine it answers each of them otherwise.
#ifndef _WIN32
TEST(Idna, HasTheOptionsOfTheUrlStandard) {
    EXPECT_EQ(ascii_of("faß.example"), "xn--fa-hia.example");
    EXPECT_EQ(ascii_of("ü..example"), "xn--tda..example");
    // Length is not checked.
    EXPECT_EQ(ascii_of("ü." + std::string(300, 'a')), "xn--tda." + std::string(300, 'a'));
    // Mixes writing directions in one label. The next has a joiner between Latin letters.
    EXPECT_EQ(ascii_of("a\u05D0.example"), "refused");
    EXPECT_EQ(ascii_of("a\u200Db.example"), "refused");
    EXPECT_EQ(ascii_of("ü.xn--a"), "refused");
}
#endif

} // namespace
} // namespace qwk::test
