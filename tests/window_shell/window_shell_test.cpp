/*
 * Checks the shell's logic between a page and the app: decoding bridge messages and writing
 * answers, matching permissions, serving embedded assets with their content security policy, and
 * keeping state by type. It also covers failing tasks and repeated crashes. Most tests call
 * functions on data built in place; the one for tasks creates an app and waits for work to finish
 * in the background.
 */
#include "window_shell/bridge.h"

#include "support/results.h"
#include "support/wait.h"
#include "window_shell/app.h"
#include "window_shell/crash_streak.h"
#include "window_shell/embedded_assets.h"
#include "window_shell/permissions.h"
#include "window_shell/shared_state.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

/// The argument `url` of a message to the command "open", or the first error on the way to it.
std::string url_in(const std::string& payload) {
    // The lambda gives TRY a function to return errors from. Outside it, value and error both
    // become plain text, so one table can expect either.
    const auto url = [](const std::string& text) -> Result<std::string> {
        const BridgeMessage message = TRY(parse_bridge_message(text));
        return TRY(message.arguments()).required<json::string>("url");
    }("[\"7\",\"open\"]\n" + payload);
    return url ? *url : url.error();
}

TEST(Bridge, DecodesAnArgumentOrSaysWhyNot) {
    const std::string invalid_url = "invalid args `url` for command `open`: ";
    const std::string invalid = "invalid args for command `open`: ";
    // Errors in a single argument name its key, while errors in the payload as a whole name just
    // the command. A nested "url" doesn't count, and an empty payload is taken as bytes, not as an
    // empty object. The last case is one byte over the limit.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"extra": {"url": "inner"}, "url": "outer"})", "outer"},
        {"{}", invalid_url + "command open missing required key url"},
        {R"(["url"])", invalid_url + "command open missing required key url"},
        {R"({"url": 7})", invalid_url + "invalid type: integer `7`, expected a string"},
        {"", invalid_url + "command open expected a value for key url but the IPC call used a bytes payload"},
        {R"({"url": "x"} 1)", invalid + "trailing characters"},
        {R"({"url": "x", )", invalid + "EOF while parsing a value"},
        {std::string(1'000'000, '['), invalid + "nested too deeply"},
        {std::string(MAX_ARGUMENTS_BYTES + 1, ' '), invalid + "larger than 83886080 bytes"},
    };
    for (const auto& [payload, expected] : cases)
        EXPECT_EQ(url_in(payload), expected) << payload.substr(0, 50);
}

TEST(Bridge, DropsAMessageWithoutAProperHead) {
    // In turn: no head, an empty head, no line break after it, no command, an id that isn't a
    // string, and a byte that isn't valid UTF-8.
    for (const char* message : {"", "\n{}", R"(["7","open"])", "[\"7\"]\n{}", "[7,\"open\"]\n{}", "\xFF\n"})
        EXPECT_FALSE(parse_bridge_message(message)) << message;
}

TEST(Bridge, KeepsAHostileIdInsideItsString) {
    // The quote inside the id must stay escaped, or it would end the string and the rest would run
    // as script.
    EXPECT_EQ(answer_script("\");evil(\"", fail("no")),
              R"js(window.__qwkBridge.receive("\");evil(\"","reject","\"no\""))js");
}

TEST(Gate, MatchesLabelPatternsAndLetsADenialWin) {
    // The default set of "a" holds only its allow permission, so granting "a:default" brings in
    // "a.x" and "a.y". The denial of "a.y" is granted separately and wins.
    PermissionData data{{
        {"a", {{"a:allow"}, {{"allow", {.allowed_commands = {"a.x", "a.y"}}}, {"deny", {.denied_commands = {"a.y"}}}}}},
    }};
    data.grants = resolve_grants(data.manifests, {{"a:deny", "a:default"}, {{"main", "tool-*-box"}}});

    // The star may stand for nothing or for text with dashes, but both dashes around it are
    // required, which rules out "tool-box".
    for (const char* label : {"main", "tool--box", "tool-a-box-box"})
        EXPECT_TRUE(check_permission(data, "a.x", {label, true})) << label;
    for (const char* label : {"", "Main", "main2", "tool-box", "tool-a-boxes"})
        EXPECT_FALSE(check_permission(data, "a.x", {label, true})) << label;
    EXPECT_FALSE(check_permission(data, "a.y", {"main", true}));
}

TEST(EmbeddedAssets, FallBackStepByStepToTheIndex) {
    const EmbeddedAsset assets[] = {{"/index.html", "index"}, {"/a", "a"},
                                    {"/a.html", "a.html"},    {"/b.html", "b.html"},
                                    {"/b/index.html", "b/"},  {"/c/index.html", "c/"}};
    // The order is the exact path, then with ".html", then its "index.html", and last the root
    // index. So "/b" gives "/b.html" although "/b/index.html" exists too.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/", "index"}, {"/a", "a"}, {"/b", "b.html"}, {"/c", "c/"}, {"/missing.png", "index"}};
    for (const auto& [path, page] : cases)
        EXPECT_EQ(text_of(serve_embedded_asset(EmbeddedAssetTable(assets), "", path).body.view()), page) << path;
}

TEST(EmbeddedAssets, GetAFreshNonceInPageAndPolicy) {
    // The page is nothing but the placeholder, so the served body is the nonce itself.
    const EmbeddedAsset assets[] = {{"/index.html", STYLE_NONCE_PLACEHOLDER}};
    const auto serve = [&] { return serve_embedded_asset(EmbeddedAssetTable(assets), "a; style-src 'self'; b", "/"); };
    const Response response = serve();
    const std::string_view nonce = text_of(response.body.view());

    EXPECT_EQ(find_header(response.headers, "Content-Security-Policy"),
              fmt::format("a; style-src 'self' 'nonce-{}'; b", nonce));
    EXPECT_NE(text_of(serve().body.view()), nonce);
}

TEST(EmbeddedAssets, GetTheGlobalHashesAndTheirOwnInThePolicy) {
    const EmbeddedAsset assets[] = {{"/index.html", ""}, {"/a.html", ""}};
    // The policy has no style-src, so that hash is dropped rather than added as a new directive.
    const CspHash global[] = {{"script-src", "sha256-all"}, {"style-src", "sha256-unlisted"}};
    const CspHash own[] = {{"script-src", "sha256-a"}};
    const PageCspHashes by_page[] = {{"/a.html", own}};
    const auto policy_of = [&](std::string_view path) {
        const Response response =
            serve_embedded_asset(EmbeddedAssetTable(assets, global, by_page), "script-src 'self'; b", path);
        // Copied because the response ends with this call.
        return std::string(find_header(response.headers, "Content-Security-Policy").value());
    };
    // The index has no hashes of its own. "/a" is served from "/a.html" and gets the ones listed
    // under that name, after the global ones.
    EXPECT_EQ(policy_of("/"), "script-src 'self' 'sha256-all'; b");
    EXPECT_EQ(policy_of("/a"), "script-src 'self' 'sha256-all' 'sha256-a'; b");
}

TEST(Tasks, ReportRunningOutOfMemoryAsAnError) {
    const AppHandle app = App::create({.assets = EmbeddedAssetTable()});
    app->spawn([](const AppHandle&) -> Result<> { throw std::bad_alloc(); },
               [app](const std::string& error) { app->state().store(error); });
    // The task reports its error later, so the test polls for it and stops here if none comes,
    // before reading a value that isn't there.
    ASSERT_TRUE(eventually([&] { return app->state().find<std::string>() != nullptr; }));
    EXPECT_EQ(app->state().read<std::string>(), "out of memory");
}

TEST(CrashStreak, IsHopelessOnlyAfterThreeCrashesInQuickSuccession) {
    CrashStreak crashes;
    // The total span doesn't decide: 0, 1, 100 covers 100 seconds just as 300, 350, 400 does. The
    // gap of 99 seconds breaks the first run, while two gaps of 50 complete the last.
    for (const int second : {0, 1, 100, 200, 300, 350, 400}) {
        crashes.add(CrashStreak::Clock::time_point(std::chrono::seconds(second)));
        EXPECT_EQ(crashes.is_hopeless(), second == 400) << second;
    }
}

TEST(SharedState, KeepsTheFirstValueOfEachType) {
    SharedState state;
    EXPECT_EQ(state.find<int>(), nullptr);
    state.store(1);
    state.store(2.5);
    // Storing returns the value that is kept, so the second int yields the earlier 1 and the 3 is
    // ignored. The double has its own place.
    EXPECT_EQ(state.store(3), 1);
    EXPECT_EQ(state.read<double>(), 2.5);
}

} // namespace
} // namespace qwk::test
