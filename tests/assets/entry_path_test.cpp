#include "assets/entry_path.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

using namespace std::literals;

std::string repeated(std::string_view text, int count) {
    std::string all;
    while (count-- > 0)
        all += text;
    return all;
}

TEST(EntryPath, AcceptsSafeNamesUnchanged) {
    const std::string names[] = {
        "index.html", "assets/img/logo.png", "50% off?.png", ".well-known/x", "...", "..a/a..b", "%2e%2e/x",
        "é\u00A0",    repeated("é", 512)};
    for (const std::string& name : names)
        EXPECT_EQ(validate_entry_path(name).value_or("refused"), name);
}

TEST(EntryPath, RefusesUnsafeNames) {
    const std::string names[] = {"",     "/a",  "a/",   "a//b",  ".",    "..",    "./a",     "a/../b",
                                 "a/..", "C:x", "a\\b", "a\0b"s, "a\tb", "a\x7F", "a\u0085", repeated("é", 512) + "a"};
    for (const std::string& name : names)
        EXPECT_FALSE(validate_entry_path(name)) << name;
}

TEST(EntryPath, ReportsTheFirstTwoHundredCharacters) {
    EXPECT_EQ(format_pak_error(validate_entry_path("/" + repeated("é", 299)).error()),
              "qwk.pak: rejected path \"/" + repeated("é", 199) + "\"");
}

} // namespace
} // namespace qwk::test
