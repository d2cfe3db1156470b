/*
 * Runs JsonReader over short texts and compares its values or its exact error messages, positions
 * included. The skipping tests share one helper, which also demands that nothing follows the
 * value. The reading tests ask a fresh reader for a single string, float or integer, and so look
 * at conversion as well as syntax.
 */
#include "base/json_reader.h"

#include "support/results.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

std::string skip(std::string_view text) {
    JsonReader reader(text);
    const auto skipped = reader.skip_value();
    // The end is checked only after a successful skip, so the first error is the one returned, and
    // `{} {}` fails at the second object.
    return outcome_of(skipped ? reader.finish() : skipped);
}

TEST(JsonReader, ReportsEachSyntaxErrorWhereItIsNoticed) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"( {"a": [1, -0.5e+3, true, false, null, "\u00e9\ud800"], "b": {}, "c": []} )", "ok"},
        {"1e999", "ok"},
        {"", "EOF while parsing a value at line 1 column 0"},
        {"[1,", "EOF while parsing a value at line 1 column 3"},
        {"tru", "EOF while parsing a value at line 1 column 3"},
        {"[1", "EOF while parsing a list at line 1 column 2"},
        {R"({"a")", "EOF while parsing an object at line 1 column 4"},
        {R"("a\u00)", "EOF while parsing a string at line 1 column 6"},
        {R"({"a" 1})", "expected `:` at line 1 column 6"},
        {"[1\n 2]", "expected `,` or `]` at line 2 column 2"},
        {R"([{"a": 1]])", "expected `,` or `}` at line 1 column 9"},
        {"[[] []]", "expected `,` or `]` at line 1 column 5"},
        {"nul1", "expected ident at line 1 column 4"},
        {"[,1]", "expected value at line 1 column 2"},
        {"\f1", "expected value at line 1 column 1"},
        {R"("\x")", "invalid escape at line 1 column 3"},
        {R"("\u00g0")", "invalid escape at line 1 column 7"},
        {"01", "invalid number at line 1 column 2"},
        {"1.e3", "invalid number at line 1 column 3"},
        {"\"\xC0\xAF\"", "invalid unicode code point at line 1 column 3"},
        {"\"a\tb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        {"{1: 2}", "key must be a string at line 1 column 2"},
        {"[1,\r\n]", "trailing comma at line 2 column 1"},
        {R"({"a": 1,})", "trailing comma at line 1 column 9"},
        {"{} {}", "trailing characters at line 1 column 4"},
    };
    for (const auto& [text, outcome] : cases)
        EXPECT_EQ(skip(text), outcome) << text;
}

TEST(JsonReader, SkipsAMillionNestedBrackets) {
    // A reader that made one nested call per bracket could exhaust the stack at this depth.
    EXPECT_EQ(skip(std::string(1'000'000, '[') + std::string(1'000'000, ']')), "ok");
}

TEST(JsonReader, DecodesStrings) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("é\u00E9\u20ac\ud83d\ude00")", "éé€😀"},
        {R"("\ude00")", "lone leading surrogate in hex escape at line 1 column 7"},
        {R"("\ud83d\u0041")", "lone leading surrogate in hex escape at line 1 column 13"},
        {R"("\ud83dx")", "unexpected end of hex escape at line 1 column 8"},
    };
    for (const auto& [text, expected] : cases) {
        const auto string = JsonReader(text).read_string();
        EXPECT_EQ(string ? *string : string.error(), expected) << text;
    }
}

TEST(JsonReader, TellsHugeNumbersFromTinyOnes) {
    EXPECT_EQ(JsonReader("-1024.5e1").read_f64(), -10245.0);
    EXPECT_EQ(JsonReader("1e-999").read_f64(), 0.0);
    // The sign of the exponent does not tell overflow from underflow. This number is 1e-501 * 1e5
    // = 1e-496, which rounds to zero despite its positive exponent; the last one is 1e500 * 1e-5 =
    // 1e495, too large despite its negative one.
    EXPECT_EQ(JsonReader("0." + std::string(500, '0') + "1e5").read_f64(), 0.0);
    EXPECT_EQ(outcome_of(JsonReader("1e999").read_f64()), "number out of range at line 1 column 5");
    EXPECT_FALSE(JsonReader("1" + std::string(500, '0') + "e-5").read_f64());
}

TEST(JsonReader, NamesWhatItFoundInsteadOfAnInteger) {
    // Floats are named by value and not by spelling, so `1E2` appears as `100.0`. The last entry
    // is 2^32, one past the largest u32.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"null", "invalid type: null"},
        {"true", "invalid type: boolean `true`"},
        {R"("1\n")", R"(invalid type: string "1\n")"},
        {"[]", "invalid type: sequence"},
        {"{}", "invalid type: map"},
        {"1.0", "invalid type: floating point `1.0`"},
        {"1E2", "invalid type: floating point `100.0`"},
        {"0.10", "invalid type: floating point `0.1`"},
        {"1e+300", "invalid type: floating point `1e300`"},
        {"-1", "invalid value: integer `-1`"},
        {"4294967296", "invalid value: integer `4294967296`"},
    };
    for (const auto& [text, found] : cases) {
        const std::string error = outcome_of(JsonReader(text).read_u32());
        // If the expected ending is absent, find returns npos, the whole message stays, and the
        // comparison fails.
        EXPECT_EQ(error.substr(0, error.find(", expected u32 at line 1")), found);
    }
    EXPECT_EQ(JsonReader("4294967295").read_u32(), 4294967295U);
}

} // namespace
} // namespace qwk::test
