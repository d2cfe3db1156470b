// The page commands through the real program. Built once, and run against each back end.

#include "e2e/game.h"

#include "support/results.h"
#include "support/wait.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

// The window system changes state in its own time, so the command is asked again until it answers
// true; any other answer counts as not yet.
bool comes_true(Game& game, const std::string& command) {
    return eventually([&] { return must(game.invoke(command)) == true; });
}

TEST(Commands, DescribeTheApplicationAndRefuseTheRest) {
    // The files are given out of order because the listing must sort them. It goes by bytes: `.`
    // is 0x2E and `/` is 0x2F, so `a.txt` comes before `a/x.js`.
    const auto game = start_game({.packed = {{"b.png", ""}, {"a/x.js", ""}, {"a.txt", ""}}});
    // Names must match exactly, so a trailing space makes a command unknown, and the refusal
    // repeats the name whole, even at 5000 characters. An existing command can be refused in other
    // ways: by the access list, for a missing argument, or for the value of one.
    expect_answers(
        *game,
        {
            {"app.name", "Test Game"},
            {"app.version", "1.2.3"},
            {"app.identifier", "dev.quenwick.shell"},
            {"app.shell_version", "0.1.0"},
            {"app.bundle_type", nullptr},
            {"app.supports_multiple_windows", true},
            {"qwk_pak_list", {"a.txt", "a/x.js", "b.png"}},
            {"qwk_pak_list ", refusal("Command qwk_pak_list  not found")},
            {std::string(5000, 'x'), refusal("Command " + std::string(5000, 'x') + " not found")},
            {"qwk_open_external", refusal("only https links can be opened"), {{"url", "http://store.example.com/"}}},
            {"qwk_open_external", refusal("invalid args `url` for command `qwk_open_external`: "
                                          "command qwk_open_external missing required key url")},
            {"window.set_title", refusal("Command window.set_title not allowed by ACL"), {{"value", "x"}}},
            {"opener.open_url", refusal("Command opener.open_url not allowed by ACL")},
            {"resource.release", refusal("resource 9 is unknown or released"), {{"resource", 9}}},
        });
}

TEST(Commands, TellTheTruthAboutWindowAndMonitor) {
    const auto game = start_game({.config = {{"window", {{"width", 640}, {"height", 400}}}}});
    const Value size = {{"width", 640}, {"height", 400}};
    // Nothing below is meaningful until the window is up, so the test stops here if it never gets
    // the focus.
    ASSERT_TRUE(comes_true(*game, "window.is_focused"));
    const Value monitor = must(game->invoke("window.primary_monitor"));
    // The centring and edge checks below rely on a screen of exactly this size.
    EXPECT_EQ(monitor["size"], Value({{"width", 1600}, {"height", 1000}}));
    EXPECT_EQ(monitor["work_area"]["size"]["width"], 1600);
    // The monitor covers columns 0 to 1599, so x = 1599 finds it and x = 1600 finds nothing. With
    // a single screen, the primary monitor must also be the current one and the only one
    // available.
    expect_answers(*game, {
                              {"window.list", Value::array({"main"})},
                              {"window.title", "Test Game", {{"label", "main"}}},
                              {"window.title", refusal("no window has the label \"other\""), {{"label", "other"}}},
                              {"window.theme", "light"},
                              {"window.scale_factor", 1},
                              {"window.inner_size", size},
                              {"window.is_fullscreen", false},
                              {"window.is_minimized", false},
                              {"window.is_maximized", false},
                              {"window.is_decorated", true},
                              {"window.is_resizable", true},
                              {"window.is_maximizable", true},
                              {"window.is_minimizable", true},
                              {"window.is_closable", true},
                              {"window.is_visible", true},
                              {"window.is_enabled", true},
                              {"window.is_always_on_top", false},
                              {"window.current_monitor", monitor},
                              {"window.available_monitors", Value::array({monitor})},
                              {"window.monitor_at_point", monitor, {{"x", 1599}, {"y", 0}}},
                              {"window.monitor_at_point", nullptr, {{"x", 1600}, {"y", 0}}},
                              {"window.activity_name", nullptr},
                              {"window.scene_identifier", nullptr},
                              {"webview.list", Value::array({"main"})},
                              {"webview.position", {{"x", 0}, {"y", 0}}},
                              {"webview.size", size},
                              {"webview.internal_toggle_devtools", nullptr},
                          });

    Value inner;
    // Centred means (480, 300) for the inner area, give or take 30 pixels, as the frame around it
    // shifts the content. Each poll stores the position in `inner`, and the checks after this use
    // the last one read.
    const auto is_centred = [&] {
        inner = must(game->invoke("window.inner_position"));
        return std::abs(inner["x"].get<int>() - (1600 - 640) / 2) <= 30 &&
               std::abs(inner["y"].get<int>() - (1000 - 400) / 2) <= 30;
    };
    EXPECT_TRUE(eventually(is_centred)) << inner;
    // The frame lies above the content, so the outer edge is higher up and the outer height
    // exceeds the 400 asked for.
    EXPECT_LT(must(game->invoke("window.outer_position"))["y"], inner["y"]);
    EXPECT_GT(must(game->invoke("window.outer_size"))["height"], 400);

    game->click(30, 20);
    // The click is relative to the page while the cursor is reported relative to the screen. With
    // the content at (480, 300), a click at (30, 20) must be seen at (510, 320); the scale factor
    // of 1 lets the two be added directly.
    const Value pointer = {{"x", inner["x"].get<int>() + 30}, {"y", inner["y"].get<int>() + 20}};
    EXPECT_TRUE(eventually([&] { return must(game->invoke("window.cursor_position")) == pointer; }));

    must(game->invoke("window.internal_toggle_maximize"));
    // The second toggle has to wait for the first to take effect, or it might act on the old
    // state. Afterwards the window must return to its first size, not merely stop being maximized.
    EXPECT_TRUE(comes_true(*game, "window.is_maximized"));
    must(game->invoke("window.internal_toggle_maximize"));
    EXPECT_TRUE(eventually([&] { return must(game->invoke("window.inner_size")) == size; }));

    // This request comes from outside the program, which must notice a change it did not make
    // itself. It is last because the steps above need the window on screen.
    run_command({"xdotool", "windowminimize", game->window_id()});
    EXPECT_TRUE(comes_true(*game, "window.is_minimized"));
}

TEST(Commands, CarryEventsToTheListenersOfThePresentPage) {
    const auto game = start_game();
    const Value to_level = {{"event", "level:won"}, {"handler", HANDLER}};
    const Value id = must(game->invoke("event.listen", to_level));
    // This listener has the same event and handler as the one before, but events emitted by the
    // page must not reach it. The expected calls below therefore carry only the first id.
    const Value deaf_to_pages = must(game->invoke("app.register_listener", to_level));
    // In a JavaScript object literal, `__proto__` sets the prototype instead of adding a member,
    // so a payload pasted into script as it stands would lose this key. The quote and the line
    // break test the escaping.
    const Value payload = {{"__proto__", "é\"\n"}, {"list", {1, nullptr}}};

    // The order matters, as the last emit must come after both listeners are removed. An emit
    // succeeds whether or not anyone listens, so these answers alone do not show delivery.
    expect_answers(*game,
                   {
                       {"event.emit", nullptr, {{"event", "level:won"}, {"payload", payload}}},
                       {"event.emit", nullptr, {{"event", "level:lost"}}},
                       {"event.emit_to", nullptr, {{"target", "other"}, {"event", "level:won"}, {"payload", 1}}},
                       {"event.emit_to", nullptr, {{"target", "main"}, {"event", "level:won"}}},
                       {"event.emit",
                        refusal("invalid event name \"a b\": only letters, digits, `-`, `/`, `:` and `_` are allowed"),
                        {{"event", "a b"}}},
                       {"event.unlisten", nullptr, {{"id", id}}},
                       {"app.remove_listener", nullptr, {{"id", deaf_to_pages}}},
                       {"event.emit", nullptr, {{"event", "level:won"}, {"payload", 2}}},
                   });
    // Two emits arrive, in order: the first, and the one addressed to `main`, whose missing
    // payload becomes null. The other event, the other target and the emit after removal leave no
    // trace.
    EXPECT_EQ(Value(game->callback_values()), Value({{{"event", "level:won"}, {"id", id}, {"payload", payload}},
                                                     {{"event", "level:won"}, {"id", id}, {"payload", nullptr}}}));

    // A listener lasts only as long as its page. After the reload the same event reaches nobody,
    // and the old id can no longer be removed.
    const Value left_behind = must(game->invoke("event.listen", to_level));
    game->reload();
    must(game->invoke("event.emit", {{"event", "level:won"}}));
    EXPECT_TRUE(game->callback_values().empty());
    EXPECT_FALSE(game->invoke("event.unlisten", {{"id", left_behind}}));
}

} // namespace
} // namespace qwk::test
