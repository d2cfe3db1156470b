/*
 * Checks which strings parse as a version and how parsed versions compare with each other.
 */
#include "base/semver.h"

#include "support/results.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

TEST(Version, RefusesAllButTheStrictForm) {
    // The last entry begins with 2^64, one more than 64 unsigned bits hold.
    for (const char* text : {"1.2", "1.2.3.4", "01.2.3", "v1.2.3", " 1.2.3", "1.2.3 ", "1..3", "1.2.3-", "1.2.3+",
                             "1.2.3-01", "1.2.3-a..b", "1.2.3-é", "1.2.3+a+b", "18446744073709551616.0.0"})
        EXPECT_FALSE(Version::parse(text)) << text;
    EXPECT_EQ(outcome_of(Version::parse("")), "empty string, expected a semver version");
}

TEST(Version, OrdersByPrecedenceAndThenByBuild) {
    // Numeric identifiers compare by value at any length; the third entry has twenty digits, too
    // many for 64 bits. Build `7` precedes `007`, its equal in value, and both precede `10`.
    const std::string_view ascending[] = {
        "0.9.10",           "1.0.0-2",      "1.0.0-99999999999999999999",
        "1.0.0--",          "1.0.0-alpha",  "1.0.0-alpha.1",
        "1.0.0-alpha.beta", "1.0.0-beta.2", "1.0.0-beta.11",
        "1.0.0-rc.1+x-y",   "1.0.0",        "1.0.0+0",
        "1.0.0+7",          "1.0.0+007",    "1.0.0+10",
        "1.0.0+a",          "1.0.1",        "1.2.0",
        "1.10.0",           "2.0.0",
    };
    for (const auto& a : ascending) {
        EXPECT_EQ(must(Version::parse(a)).text(), a);
        // The entries share one array, so comparing their addresses gives the expected order, with
        // equality just for an entry and itself.
        for (const auto& b : ascending)
            EXPECT_TRUE((must(Version::parse(a)) <=> must(Version::parse(b))) == (&a <=> &b)) << a << " and " << b;
    }
}

} // namespace
} // namespace qwk::test
