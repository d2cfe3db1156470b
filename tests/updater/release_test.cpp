/*
 * Covers what happens between the updater's endpoint and the choice of a download: placeholders in
 * the address are filled, the JSON answer is read with its date, and the entry for the platform is
 * selected. JSON syntax and the meaning of a release are checked by separate functions, and the
 * tests keep the two kinds of error apart.
 */
#include "updater/release.h"

#include "support/results.h"
#include "updater/date_time.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

TEST(RequestAddress, FillsPlaceholdersInPathAndQuery) {
    const Url endpoint = must(Url::parse("https://u.test/{{target}}/{{arch}}/{{bundle_type}}/{{current_version}}/{{x}}"
                                         "?{{target}}&{{arch}}&{{bundle_type}}&{{current_version}}&{{arch}}"));
    // The "+" of the build must arrive as "%2B", since a plain one in a query is often read as a
    // space. The unknown `{{x}}` is kept and only percent-encoded, and a missing bundle type
    // becomes "unknown".
    const Version version = must(Version::parse("1.2.0-rc.1+build.7"));
    EXPECT_EQ(must(request_address(endpoint, version, std::nullopt)).text(),
              "https://u.test/windows/x86_64/unknown/1.2.0-rc.1%2Bbuild.7/%7B%7Bx%7D%7D"
              "?windows&x86_64&unknown&1.2.0-rc.1%2Bbuild.7&x86_64");

    // A filled host has to be a valid host again. With 1.2.0-a its last label is "0-a", an
    // ordinary name. With 1.2.0 the last label is the number "0", so the host counts as an IPv4
    // address and "msi" makes it invalid.
    const Url in_host = must(Url::parse("https://{{bundle_type}}.test.{{current_version}}/"));
    EXPECT_EQ(must(request_address(in_host, must(Version::parse("1.2.0-a")), "msi")).text(),
              "https://msi.test.1.2.0-a/");
    EXPECT_FALSE(request_address(in_host, must(Version::parse("1.2.0")), "msi"));
}

TEST(DateTime, ReadsRfc3339) {
    // The four rows of 2024-02-29 name one instant: 14:00:15 less 1:30, and 07:30:15 plus 5:00,
    // are both 12:30:15 UTC. The fraction is dropped, and the leap second counts as the first
    // second of 2017. A month of one digit fails as a field, but "00" is read and fails later as a
    // date.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"1970-01-01T00:00:00Z", "0"},
        {"2024-02-29t12:30:15.123456789012z", "1709209815"},
        {"2024-02-29 14:00:15+01:30", "1709209815"},
        {"2024-02-29T07:30:15-05:00", "1709209815"},
        {"2016-12-31T23:59:60Z", "1483228800"},
        {"2023-02-29T00:00:00Z", "no such date"},
        {"2023-00-01T00:00:00Z", "no such date"},
        {"2023-1-01T00:00:00Z", "invalid month"},
        {"2023-01-01", "missing time of day"},
        {"2023-01-01T24:00:00Z", "invalid hour"},
        {"2023-01-01T00:00Z", "invalid second"},
        {"2023-01-01T00:00:00.Z", "invalid fraction of a second"},
        {"2023-01-01T00:00:00", "missing offset from UTC"},
        {"2023-01-01T00:00:00+0100", "invalid minute"},
        {"2023-01-01T00:00:00Z ", "trailing characters"},
    };
    for (const auto& [text, expected] : cases) {
        const auto time = parse_date_time(text);
        EXPECT_EQ(time ? std::to_string(time->time_since_epoch().count()) : time.error(), expected) << text;
    }
}

TEST(Release, ReadsWhatItKnowsAndSkipsTheRest) {
    // An unknown field is skipped, whatever its value, and `null` platforms count as absent, so
    // the top-level address and signature serve for "msi" as well. The version loses both of its
    // leading letters, and the address is normalised.
    const Release release = must(parse_release(R"({"more": [{}], "version": "vv1.4.0", "notes": "a\n\"b\"",
        "pub_date": "1970-01-01T00:01:00Z", "platforms": null, "url": "HTTPS://U.test/a b", "signature": "c2ln"})"));
    EXPECT_EQ(release.version.text(), "1.4.0");
    EXPECT_EQ(release.notes, "a\n\"b\"");
    EXPECT_EQ(release.pub_date->time_since_epoch().count(), 60);
    const Download download = must(select_download(release, "msi"));
    EXPECT_EQ(download.url.text(), "https://u.test/a%20b");
    EXPECT_EQ(download.signature, "c2ln");
}

TEST(Release, RefusesWhatIsNone) {
    // An empty signature counts as set, but an absent one does not. In the row with "a" twice, the
    // repetition is reported and not the fields that the second one lacks.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"version": "1.4.0", "signature": ""})", "the `url` field was not set on the updater response"},
        {R"({"version": "1.4.0", "url": "a:b"})", "the `signature` field was not set on the updater response"},
        {R"({"platforms": {}})", "missing field `version`"},
        {R"({"version": "1.4", "platforms": {}})", R"(invalid value "1.4")"},
        {R"({"version": "1.4.0", "version": "9.0.0", "platforms": {}})", "duplicate field `version`"},
        {R"({"version": "1.4.0", "pub_date": "today", "platforms": {}})", R"(invalid value "today")"},
        {R"({"version": "1.4.0", "url": "/setup.exe", "signature": ""})", R"(invalid value "/setup.exe")"},
        {R"({"version": "1.4.0", "platforms": {"other": {"url": "a:b"}}})", "missing field `signature`"},
        {R"({"version": "1.4.0", "platforms": {"a": {"url": "a:b", "signature": ""}, "a": {}}})", "duplicate platform"},
        {R"(["1.4.0", null, null, {}])", "invalid type: sequence"},
    };
    for (const auto& [json, error] : cases) {
        // Every row is well-formed JSON, so the refusal below can only come from reading it as a
        // release.
        EXPECT_EQ(outcome_of(check_json_syntax(json)), "ok") << json;
        // Only the start is compared, as an error may go on with details.
        EXPECT_EQ(outcome_of(parse_release(json)).substr(0, error.size()), error) << json;
    }
    for (const std::string_view text : {"", "<html>", "{} {}", "{\"a\":", "\"\xFF\""})
        EXPECT_FALSE(check_json_syntax(text)) << text;
}

TEST(Release, PrefersThePlatformOfThePackagingMark) {
    // The signature of each platform is its own key, so the result names the entry that was
    // chosen. The one at the top level would show if it were used in spite of the platforms.
    const auto select = [](std::initializer_list<std::string_view> keys, std::optional<std::string_view> mark) {
        std::string json = R"({"version": "1.4.0", "url": "a:b", "signature": "top level", "platforms": {)";
        for (const std::string_view key : keys)
            json += fmt::format(R"("{0}": {{"url": "a:b", "signature": "{0}"}},)", key);
        // Turns the comma after the last platform into the brace that closes `platforms`, so at
        // least one key is needed.
        json.back() = '}';
        const auto download = select_download(must(parse_release(json + "}")), mark);
        return download ? download->signature : download.error();
    };
    EXPECT_EQ(select({"windows-x86_64", "windows-x86_64-msi"}, "msi"), "windows-x86_64-msi");
    // No entry has this mark, so the plain platform is taken. Without a mark, as in the next
    // check, an entry with one is not considered.
    EXPECT_EQ(select({"windows-x86_64", "windows-x86_64-msi"}, "nsis"), "windows-x86_64");
    EXPECT_EQ(select({"windows-x86_64-msi"}, std::nullopt),
              R"(None of the fallback platforms `["windows-x86_64"]` were found in the response `platforms` object)");
    EXPECT_EQ(select({"linux-x86_64"}, "msi"), R"(None of the fallback platforms `["windows-x86_64-msi", )"
                                               R"("windows-x86_64"]` were found in the response `platforms` object)");
}

} // namespace
} // namespace qwk::test
