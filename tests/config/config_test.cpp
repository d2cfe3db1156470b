/*
 * Checks how configuration text becomes a RuntimeConfig and which configurations are refused. Most
 * parsing tests wrap a few members in a minimal valid object and compare either the whole struct
 * or the bare message. The validation tests mostly build the struct directly, so they can hold
 * values in any combination, and a few go through parse_config to show that it applies range rules
 * too. Positions in the text have a test of their own, since the shared message helper strips
 * them.
 */
#include "config/parse.h"

#include "config/validate.h"
#include "support/results.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

const std::string KEY(64, 'a');

/// A valid configuration with these members added.
std::string with(std::string_view members) {
    // The members follow a comma, so at least one is needed. Doubled braces are how fmt writes
    // literal ones.
    return fmt::format(R"({{"qwkConfigVersion": 1, "name": "Game", "identifier": "a.b", {}}})", members);
}

/// The message without the file's name before it and the position after it.
std::string message_for(std::string_view text) {
    const std::string error = outcome_of(parse_config(text));
    const std::string_view prefix = "qwk.config.json: ";
    // A message without the prefix comes back marked, so it cannot match an expected text by
    // accident.
    if (error == "ok" || !error.starts_with(prefix))
        return error == "ok" ? error : "no prefix: " + error;
    // Some messages carry no position. Then rfind returns npos, and npos less the 17 characters of
    // the prefix is still longer than any message, so substr keeps all the rest.
    return error.substr(prefix.size(), error.rfind(" at line ") - prefix.size());
}

TEST(ParseConfig, FillsEveryDefault) {
    // The values are positional and follow the field order of the struct, as does the array form
    // of the configuration.
    const RuntimeConfig expected{1,
                                 "Game",
                                 "a.b",
                                 "",
                                 {{}, 1280, 720, {}, {}, false, true},
                                 "app",
                                 "index.html",
                                 {PackLayout::none, 0, false, {}, {}},
                                 true,
                                 {},
                                 {},
                                 {"", {}, false}};
    for (const std::string& text : {
             // Unknown keys are ignored, even when repeated, and key names are case-sensitive, so
             // `AppDir` leaves appDir at its default. For optional members null means absent, and
             // an array may stop early, leaving the remaining fields at their defaults.
             with(R"("AppDir": "x", "extra": [{}], "extra": 1)"),
             with(R"("window": {"title": null, "minWidth": null, "x": 1}, "pack": {"keyMask": null})"),
             with(R"("window": [], "pack": [])"),
             std::string(R"([1, "Game", "a.b"])"),
         })
        EXPECT_EQ(must(parse_config(text)), expected) << text;
    // The default of autoCheck depends on the updater member: it is false when the member is
    // absent, as above, but true when it is present and empty.
    EXPECT_TRUE(must(parse_config(with(R"("updater": {})"))).updater.autoCheck);
}

TEST(ParseConfig, ReadsEveryKeyInBothForms) {
    // This differs from KEY, so exchanging the two key fields would be noticed. Its capitals show
    // that parsing keeps the case of the digits.
    const std::string other_key(64, 'B');
    const RuntimeConfig expected{1,
                                 " Game ",
                                 "a.b",
                                 "1.2.3",
                                 {"T", 1024.5, 600, 200, 300, true, false},
                                 "www",
                                 "play.html",
                                 {PackLayout::multi, 3, true, KEY, other_key},
                                 false,
                                 {"api"},
                                 {"x", "y"},
                                 {"key", {"url"}, false}};

    EXPECT_EQ(must(parse_config(R"({
        "updater": {"autoCheck": false, "endpoints": ["url"], "pubkey": "key"},
        "qwkConfigVersion": 1, "n\u0061me": " Game ", "identifier": "a.b", "version": "1.2.3",
        "window": {"title": "T", "width": 1024.5, "height": 6e2, "minWidth": 200, "minHeight": 300,
                   "fullscreen": true, "resizable": false},
        "appDir": "www", "entry": "play.html", "lockdown": false,
        "allowedApiHosts": ["api"], "allowedExternalHosts": ["x", "y"],
        "pack": {"layout": "multi", "parts": 3, "encrypted": true, "keyMask": ")" +
                                KEY + R"(", "keyMasked": ")" + other_key + "\"}}\r\n")),
              expected);
    // The same configuration as arrays, nested ones included. The layout is written here as an
    // object with one null member, the other accepted spelling of `"multi"`.
    EXPECT_EQ(must(parse_config(fmt::format(R"([1, " Game ", "a.b", "1.2.3", ["T", 1024.5, 600, 200, 300, true, false],
        "www", "play.html", [{{"multi": null}}, 3, true, "{}", "{}"], false, ["api"], ["x", "y"], ["key", ["url"], false]])",
                                            KEY, other_key))),
              expected);
}

TEST(ParseConfig, GivesThePositionOfAReadingError) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "qwk.config.json: EOF while parsing a value at line 1 column 0"},
        {"\uFEFF{}", "qwk.config.json: expected value at line 1 column 1"},
        {"{}", "qwk.config.json: missing field `qwkConfigVersion` at line 1 column 2"},
        {"{\"name\": \"é\",\n \"name\"\n: ?", "qwk.config.json: duplicate field `name` at line 2 column 7"},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(outcome_of(parse_config(text)), error);
}

TEST(ParseConfig, RefusesTheWrongShape) {
    // All twelve elements without the closing bracket, so that each case can add its own ending.
    const std::string twelve = R"([1, "n", "a.b", "", {}, "app", "e", {}, true, [], [], {})";
    // A known key may not be repeated even with the same value. Elements of an array are read by
    // position, so `[800]` fails as a window because the title comes first, and one element too
    // many is reported as trailing characters.
    const std::pair<std::string, std::string_view> cases[] = {
        {"7", "invalid type: integer `7`, expected struct RuntimeConfig"},
        {R"({"qwkConfigVersion": 1})", "missing field `name`"},
        {R"([1, "n"])", "invalid length 2, expected struct RuntimeConfig with 12 elements"},
        {twelve + ", 0]", "trailing characters"},
        {twelve + ",]", "trailing comma"},
        {twelve + "] x", "trailing characters"},
        {with(R"("window": null)"), "invalid type: null, expected struct WindowConfig"},
        {with(R"("pack": "x")"), R"(invalid type: string "x", expected struct PackConfig)"},
        {with(R"("updater": true)"), "invalid type: boolean `true`, expected struct UpdaterConfig"},
        {with(R"("updater": ["", [], true, 0])"), "trailing characters"},
        {with(R"("window": [800])"), "invalid type: integer `800`, expected a string"},
        {with(R"("window": {"width": "1024"})"), R"(invalid type: string "1024", expected f64)"},
        {with(R"("window": {"width": 200, "width": 200})"), "duplicate field `width`"},
        {with(R"("lockdown": 0)"), "invalid type: integer `0`, expected a boolean"},
        {with(R"("allowedApiHosts": null)"), "invalid type: null, expected a sequence"},
        {with(R"("pack": {"parts": -1})"), "invalid value: integer `-1`, expected u32"},
        {with(R"("pack": ["Multi"])"), "unknown variant `Multi`, expected one of `none`, `single`, `multi`"},
        {with(R"("pack": [2])"), "expected value"},
        {with(R"("pack": [{}])"), "expected value"},
        {with(R"("pack": [{"none": 1}])"), "expected value"},
        {with(R"("pack": [{"none": null, "single": null}])"), "expected value"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(message_for(text), message) << text;
}

TEST(ValidateConfig, ReportsTheRulesInOrder) {
    // This breaks every rule in the table at once. Validation reports just the first fault it
    // meets, so each mend uncovers the next one.
    RuntimeConfig config{
        2,    "\t\u00A0", "com",     "", {{}, 99.9, 720, {}, 16385}, "./", "C:/x", {PackLayout::multi, 1, true},
        true, {"a;b"},    {"ok", ""}};
    // The order of the rows is the order of the rules, and moving a row breaks the test. The mends
    // change the one shared config, and a mend may itself bring the next fault, as `it's` does
    // among the hosts. The window mends use 100 and 16384, so both ends of the range are allowed.
    // External hosts are checked before API hosts, which is why `a;b` comes last though it was
    // wrong from the start.
    const std::pair<std::string_view, std::function<void()>> faults_and_mends[] = {
        {"unsupported qwkConfigVersion 2 (this shell reads 1); rebuild with a matching quenwick",
         [&] { config.qwkConfigVersion = 1; }},
        {"name is empty", [&] { config.name = " x "; }},
        {R"(identifier "com" is not a valid reverse-DNS identifier)", [&] { config.identifier = "a.b"; }},
        {R"(appDir "./" must be a relative path without '..')", [&] { config.appDir = "."; }},
        {R"(entry "C:/x" is not a valid relative path)", [&] { config.entry = "sub/index.html"; }},
        {"window.width/height must be between 100 and 16384", [&] { config.window.width = 100; }},
        {"window.minWidth/minHeight must be between 100 and 16384", [&] { config.window.minHeight = 16384; }},
        {"pack.encrypted is true but no key is present", [&] { config.pack.keyMasked = ""; }},
        {"pack.keyMask and pack.keyMasked must both be present", [&] { config.pack.keyMask = KEY; }},
        {"pack.keyMask / pack.keyMasked must be 64 hex chars", [&] { config.pack.keyMasked = KEY; }},
        {"pack.layout multi needs parts >= 2", [&] { config.pack.parts = 2; }},
        {R"(invalid host entry "")", [&] { config.allowedExternalHosts = {"it's"}; }},
        {R"(invalid host entry "it's")", [&] { config.allowedExternalHosts = {"a\u00A0b"}; }},
        {R"(invalid host entry "a\u{a0}b")", [&] { config.allowedExternalHosts = {"*.example.com"}; }},
        {R"(invalid host entry "a;b")", [&] { config.allowedApiHosts = {}; }},
    };
    for (const auto& [fault, mend] : faults_and_mends) {
        EXPECT_EQ(outcome_of(validate_config(config)), fmt::format("qwk.config.json: {}", fault));
        mend();
    }
    EXPECT_EQ(outcome_of(validate_config(config)), "ok");
    // Encryption without a key passes here, where the layout is the default `none`; the table
    // above meets the error with `multi`.
    EXPECT_EQ(message_for(with(R"("pack": {"encrypted": true})")), "ok");
    EXPECT_EQ(message_for(with(R"("window": {"height": 16384.5})")),
              "window.width/height must be between 100 and 16384");
}

TEST(ValidateConfig, KnowsAReverseDnsIdentifier) {
    const auto accepts = [](std::string identifier) { return validate_config({1, "n", identifier}).has_value(); };
    // This is 2 + 253 = 255 characters, the longest identifier accepted; one more is refused
    // below.
    const std::string longest = "a." + std::string(253, 'b');
    for (const char* identifier : {"a.b", "Com.Example-Game", "studio.game2-", longest.c_str()})
        EXPECT_TRUE(accepts(identifier)) << identifier;
    // Each part must begin with a letter and go on with ASCII letters, digits or hyphens. Nothing
    // is trimmed, so a leading space is refused too.
    for (const char* identifier : {"", "a..b", ".a.b", "a.b.", "a.1b", "a.-b", "a.b_c", "a.bä", " a.b"})
        EXPECT_FALSE(accepts(identifier)) << identifier;
    EXPECT_FALSE(accepts(longest + "b"));
}

TEST(DecodeKeyHex, TakesExactlySixtyFourDigits) {
    const std::string zeros(60, '0');
    // The four digits and sixty zeros make 64 digits, or 32 bytes; the array fills the bytes after
    // the first two with zero. White space is dropped at the ends only, including U+00A0.
    EXPECT_EQ(decode_key_hex(" \n1fA0" + zeros + "\u00A0"), (std::array<std::uint8_t, 32>{0x1F, 0xA0}));
    // The first two make 63 and 65 digits. The others come to 64 bytes, `é` taking two, so a check
    // of the length alone would let them through.
    for (const char* start : {"1fA", "1fA00", "1f 0", "+fA0", "1gA0", "éA0"})
        EXPECT_FALSE(decode_key_hex(start + zeros)) << start;
}

} // namespace
} // namespace qwk::test
