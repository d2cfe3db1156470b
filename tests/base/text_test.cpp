/*
 * Checks the text helpers on input where bytes, code points and visible characters differ.
 */
#include "base/text.h"

#include "base/json.h"
#include "base/quote.h"
#include "base/utf8.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

using namespace std::literals;

TEST(Utf8, RefusesEveryKindOfIllFormedSequence) {
    EXPECT_TRUE(is_valid_utf8("a\u07FF\uD7FF\uE000\U0010FFFF"));
    // These cover a stray continuation byte, overlong forms, a surrogate, a value past U+10FFFF,
    // an impossible byte and a cut-off sequence.
    for (const char* text : {"\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80",
                             "\xFF", "\xE2\x82"})
        EXPECT_FALSE(is_valid_utf8(text)) << encode_hex(bytes_of(text));
    // The two bytes of the cut-off sequence become one replacement character, and the `z` after
    // them survives.
    EXPECT_EQ(to_valid_utf8("\xE2\x82z\xFF😀"), "\uFFFDz\uFFFD😀");
}

TEST(Trim, KnowsUnicodeWhiteSpace) {
    EXPECT_EQ(trim("\t\u0085\u00A0\u2003 a é\u3000\r\n"), "a é");
    EXPECT_EQ(trim(" \u2028"), "");
    // U+200B is not white space in Unicode. `à` ends in the byte A0, so trimming by bytes could
    // mistake it for a no-break space.
    EXPECT_EQ(trim("\u200Bà"), "\u200Bà");
}

TEST(Quote, EscapesWhatCannotBeSeen) {
    // The `sv` suffix keeps the final NUL, at which a plain C string would end.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"it's é 漢 😀", R"("it's é 漢 😀")"},
        {"\"\\\t\r\n\0"sv, R"("\"\\\t\r\n\0")"},
        {"\x01\x7F\u0085", R"("\u{1}\u{7f}\u{85}")"},
        {"\u00A0\u2028\u2029", R"("\u{a0}\u{2028}\u{2029}")"},
        {"\u00AD\u200C\uFEFF", R"("\u{ad}\u{200c}\u{feff}")"},
        {"e\u0301\u09BE", R"("e\u{301}\u{9be}")"},
        {"\u0378\uE000\U0010FFFF", R"("\u{378}\u{e000}\u{10ffff}")"},
    };
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(quote(text), quoted);
}

TEST(Json, KeepsItsOrderAndEscapesOnlyWhatItMust) {
    // Only quotes, backslashes and control characters below U+0020 are escaped; an ill-formed byte
    // is replaced.
    EXPECT_EQ(Json("\"\\\b\x1F/é\x7F\xFF").text(), "\"\\\"\\\\\\b\\u001f/é\x7F\uFFFD\"");
    EXPECT_EQ(
        Json::object({{"z", std::vector{1, -2}}, {"a", std::optional<bool>()}, {"m", Bytes()}, {"n", 1.5}}).text(),
        R"({"z":[1,-2],"a":null,"m":[],"n":1.5})");
}

} // namespace
} // namespace qwk::test
