#include "e2e/windows_game.h"

#include "support/results.h"
#include "support/wait.h"

#include <gtest/gtest.h>

namespace qwk::test {

// Under `wine start /wait /unix` the program is started apart from the caller's streams, but its
// end is still waited for.
BackEnd back_end() {
    return {
        .program = QWK_WINDOWS_PROGRAM,
        .runner = {"wine"},
        .runner_without_streams = {"wine", "start", "/wait", "/unix"},
        .native_path = wine_path,
        .start_game = [](GameSetup setup) -> std::unique_ptr<Game> {
            return std::make_unique<WindowsGame>(std::move(setup));
        },
    };
}

namespace {

using namespace std::literals;

// Tests also append to this to make foreign addresses, such as ORIGIN + ".example.com/", which a
// mere comparison of the beginning would let through.
const std::string ORIGIN = "http://qwkasset.localhost";
const std::string START = ORIGIN + "/index.html";
// Begins with the "runtime" folder itself, so it fits behind a game's folder as well as behind a
// folder made to look like an installation.
const std::string CLIENT_LIBRARY = "runtime/EBWebView/x64/EmbeddedBrowserWebView.dll";
// Ends in a backslash, ready for "command" or "ddeexec".
const std::string HTTPS_HANDLER = R"(HKCR\https\shell\open\)";

/// A key in Wine's registry, for the length of a test.
class RegistryKey {
public:
    RegistryKey(std::string key, const std::string& name, const std::string& value) : key_(std::move(key)) {
        run_command({"wine", "reg", "add", key_, "/v", name, "/d", value, "/f"});
    }
    // A copy would delete the key while the other object still needs it.
    RegistryKey(const RegistryKey&) = delete;
    // Deletes the key with all its values, not just the one added, so it must not be used on a key
    // that something else relies on.
    ~RegistryKey() { run_command({"wine", "reg", "delete", key_, "/f"}); }

private:
    std::string key_;
};

/// What the runtime's installer leaves in the registry.
struct Installation {
    // The two keys differ only in their section: "Clients" holds the version, "ClientState" the
    // folder. software selects the machine's or the user's part of the registry.
    Installation(const std::string& software, const std::string& version, const Path& folder)
        : client(key(software, "Clients"), "pv", version),
          state(key(software, "ClientState"), "EBWebView", wine_path(folder)) {}

    static std::string key(const std::string& software, const std::string& section) {
        return software + R"(\Microsoft\EdgeUpdate\)" + section + R"(\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5})";
    }

    RegistryKey client;
    RegistryKey state;
};

/// The player's browser, for the length of a test.
class DefaultBrowser {
public:
    /// Waits until it has been started that many times, and gives the arguments of the last start.
    Record await_start(std::size_t count) const {
        // The count starts at 1. If the start does not come, the failure is noted here and at()
        // then throws, which ends the test.
        EXPECT_TRUE(eventually([&] { return starts().size() >= count; })) << "start " << count;
        return starts().at(count - 1);
    }

    std::vector<Record> starts() const {
        // Must outlive the loop, whose view points into it.
        const std::string text = folder_.read("starts");
        std::vector<Record> found;
        for (std::string_view rest = text; const auto arguments = take_record(rest);)
            found.push_back(*arguments);
        return found;
    }

private:
    // Declared before the registry key, whose command line contains this folder's path.
    TempFolder folder_;
    // The system puts the link in place of "%1". The handler is also told the file from which
    // starts() reads.
    RegistryKey registered_{
        HTTPS_HANDLER + "command", "",
        fmt::format(R"("{}" "{}" "%1")", wine_path(QWK_LINK_HANDLER), wine_path(folder_ / "starts"))};
};

bool has_bounds(WindowsGame& game, const std::string& corner) {
    // Ensures that there is at least one event, since back() below needs one. Only the latest
    // bounds count, as a window may pass through others.
    game.await({"bounds"});
    return eventually([&] { return game.events({"bounds"}).back() == Record{"0,0 " + corner}; });
}

/// Waits for a message box, before which nothing may have been written, and closes it. Gives the exit status.
int dismiss_fatal_error(WindowsGame& game) {
    // A message box is recognised by having an owner: xprop then prints a window id, which
    // contains '#'. The script leaves the box's id in $id for the closing command.
    const std::string find_dialog = "id=$(xdotool getactivewindow) && xprop -id $id WM_TRANSIENT_FOR | grep -q '#'";
    EXPECT_TRUE(eventually([&] { return ChildProcess({"sh", "-c", find_dialog}).wait() == 0; })) << "no message box";
    // The text may be written only after the box is closed.
    EXPECT_EQ(game.process().errors(), "");
    // A dialog that has only just appeared can miss the request.
    EXPECT_TRUE(eventually([&] {
        ChildProcess({"sh", "-c", find_dialog + " && wmctrl -i -c $id"}).wait();
        return game.process().has_ended();
    }));
    return game.process().wait();
}

TEST(WindowsGame, StartsPreparesTheWebViewAndClosesCleanly) {
    WindowsGame game({
        .config = {{"entry", "my game.html"}, {"window", {{"title", "Étoile ★"}, {"width", 900}, {"height", 500}}}},
        .packed = {{"my game.html", "<p>play"}},
    });
    // The space in the entry's name has to arrive escaped.
    EXPECT_EQ(game.await({"document"}), Record{ORIGIN + "/my%20game.html"});
    EXPECT_EQ(game.await({"response", "document"}).at(3), "<p>play");

    const Record environment = game.await({"environment", "loader"});
    EXPECT_TRUE(environment.at(0).ends_with(R"(\AppData\Local\com.example.test\WebView2)")) << environment.at(0);
    EXPECT_EQ(environment.at(1), "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
                                 "--autoplay-policy=no-user-gesture-required");
    // Each must be set exactly once: a setting left at its default would give no event.
    for (const char* setting : {"scripts on", "messages on", "developer tools off", "status bar off", "zoom off",
                                "pinch zoom off", "host objects off"})
        EXPECT_EQ(game.events({"setting", setting}).size(), 1) << setting;
    // The first script provides the way to post messages. The last acts only in the top window, so
    // frames do not get what it sets up.
    const std::vector<Record> scripts = game.events({"startup script"});
    EXPECT_TRUE(scripts.at(0).at(0).contains("chrome.webview.postMessage"));
    EXPECT_TRUE(scripts.back().at(0).starts_with("if (window === window.top) {"));
    EXPECT_TRUE(scripts.back().at(0).contains("com.example.test"));
    EXPECT_TRUE(has_bounds(game, "900,500"));
    EXPECT_FALSE(game.events({"focus", "0"}).empty());

    const std::string window = game.window_id("Étoile ★");
    EXPECT_TRUE(run_command({"xdotool", "getwindowgeometry", window}).contains("900x500"));
    EXPECT_TRUE(run_command({"xprop", "-id", window, "_NET_WM_ICON"}).contains("Icon (32 x 32)"));

    EXPECT_EQ(game.close(), 0);
    EXPECT_EQ(game.events({"closed"}).size(), 1);
    // Nothing else may be written in a run without trouble.
    EXPECT_EQ(game.process().output(), "[quenwick] 1 packed entries in 1 part(s)\n");
    EXPECT_EQ(game.process().errors(), "");
}

TEST(WindowsGame, AnswersRequestsForItsOwnHostsOnly) {
    // Running numbers with NUL bytes between them: a range that starts at a wrong offset has
    // different content, and text handling that stops at a NUL shows at once.
    std::string song;
    for (int i = 0; song.size() < 300'000; ++i)
        song += std::to_string(i) + '\0';
    WindowsGame game({.packed = {{"index.html", ""}, {"söng.ogg", song}}, .pack_options = {.encrypted = true}});
    const std::string url = ORIGIN + "/s%C3%B6ng.ogg";
    game.send({"request", "whole", "GET", url});
    // Both ends are included, so this asks for 14999 - 5000 + 1 = 10000 bytes.
    game.send({"request", "range", "GET", url, "Accept", "*/*", "Range", "bytes=5000-14999"});
    game.send({"request", "head", "HEAD", url});
    game.send({"request", "absent", "GET", ORIGIN + "/absent"});
    game.send({"worker request", "worker", "GET", url});
    game.send({"request", "start page", "GET", "http://qwkapp.localhost/index.html"});

    EXPECT_TRUE(game.await({"response", "whole", "200", "OK"}).at(1) == song);
    const Record range = game.await({"response", "range", "206", "Partial Content"});
    // The added line break lets the header match even if it is the last one.
    EXPECT_TRUE(
        to_ascii_lower(range.at(0) + '\n').contains(fmt::format("content-range: bytes 5000-14999/{}\n", song.size())))
        << range.at(0);
    EXPECT_TRUE(range.at(1) == song.substr(5000, 10'000));
    EXPECT_EQ(range.at(2), "deferred");
    EXPECT_EQ(game.await({"response", "head", "200", "OK"}).at(1), "");
    EXPECT_EQ(game.await({"response", "absent"}).at(0), "404");
    EXPECT_EQ(game.await({"response", "worker"}).at(0), "200");
    EXPECT_EQ(game.await({"response", "start page"}).at(0), "200");

    // A longer host, another port, and the own address within a query. None of them may be taken
    // for the game's own.
    for (const std::string& foreign : {ORIGIN + ".example.com/", ORIGIN + ":8080/", "https://example.com/?" + START}) {
        game.send({"request", foreign, "GET", foreign});
        EXPECT_EQ(game.await({"network", foreign}), Record{"unfiltered"});
    }
    EXPECT_EQ(game.close(), 0);
}

TEST(WindowsGame, ClosesWhileRequestsAreUnderWay) {
    WindowsGame game({.packed = {{"index.html", ""}, {"large", std::string(8 << 20, 'x')}}});
    // The answers are not awaited, so the closing below finds requests of a large entry still
    // unanswered.
    for (int i = 0; i < 20; ++i)
        game.send({"request", "late", "GET", ORIGIN + "/large", "Range", "bytes=0-9"});
    game.send({"close page"});
    EXPECT_EQ(game.process().wait(), 0);
    EXPECT_EQ(game.events({"closed"}).size(), 1);
}

TEST(WindowsGame, CarriesCommandsAndTheirAnswers) {
    WindowsGame game({.config = {{"name", "Sternenstraße 🚀"}}});
    EXPECT_EQ(must(game.invoke("app.name")), "Sternenstraße 🚀");
    // A refusal arrives as a rejected call with the reason as its text.
    EXPECT_EQ(outcome_of(game.invoke("qwk_open_external", {{"url", "https://elsewhere.test/"}})),
              "host not allowed: elsewhere.test");

    // Close to the game's origin but not equal to it: another scheme, a longer host, another port.
    for (const std::string& sender : {"https://example.com/"s, "about:blank"s, "https://qwkasset.localhost/"s,
                                      ORIGIN + ".example.com/", ORIGIN + ":8080/"}) {
        // The sender doubles as the call's id, which is how the reply can be recognised below.
        game.send({"message", Value::array({sender, "qwk_pak_list"}).dump() + "\n{}", sender});
        ASSERT_TRUE(eventually([&] { return game.scripts().back().contains(sender); }));
        EXPECT_TRUE(game.scripts().back().contains("Command qwk_pak_list not allowed by ACL")) << sender;
    }

    must(game.invoke("event.listen", {{"event", "score"}, {"handler", HANDLER}}));
    must(game.invoke("event.emit", {{"event", "score"}, {"payload", "π"}}));
    // The handler is called by a script of its own, which may come later than the answer to the
    // emit.
    ASSERT_TRUE(eventually([&] { return !game.callback_values().empty(); }));
    EXPECT_EQ(game.callback_values()[0]["payload"], "π");
}

TEST(WindowsGame, SendsAllowedLinksToTheBrowserAndRefusesTheRest) {
    const DefaultBrowser browser;
    WindowsGame game({.config = {{"allowedExternalHosts", {"store.test"}}}});

    // All three are sent before anything is checked. Even an allowed link cancels the navigation,
    // as it opens in the browser and the game's page stays.
    game.send({"navigate", "https://elsewhere.test/"});
    game.send({"open window", "https://elsewhere.test/"});
    game.send({"navigate", "https://store.test/page"});
    EXPECT_EQ(game.await({"navigation", "https://elsewhere.test/"}), Record{"cancelled"});
    EXPECT_EQ(game.await({"new window", "https://elsewhere.test/"}), Record{"refused"});
    EXPECT_EQ(game.await({"navigation", "https://store.test/page"}), Record{"cancelled"});
    // As the first start, it also shows that the refused addresses before it did not reach the
    // browser.
    EXPECT_EQ(browser.await_start(1), Record{"https://store.test/page"});

    game.send({"open window", "https://store.test/popup"});
    EXPECT_EQ(game.await({"new window", "https://store.test/popup"}), Record{"refused"});
    EXPECT_EQ(browser.await_start(2), Record{"https://store.test/popup"});
    EXPECT_EQ(browser.starts().size(), 2);
    // The refused navigation is logged, the refused window is not.
    EXPECT_EQ(game.process().errors(),
              "[quenwick] blocked navigation to https://elsewhere.test/: host not allowed: elsewhere.test\n");
}

TEST(WindowsGame, GivesTheBrowserTheApprovedAddressAsOneArgument) {
    const DefaultBrowser browser;
    WindowsGame game({.config = {{"allowedExternalHosts", {"*.store.test"}}}});
    const auto open = [&](const std::string& url) { return game.invoke("qwk_open_external", {{"url", url}}); };
    // The host ends in an allowed name, but the quote in it makes the whole link unacceptable.
    EXPECT_EQ(outcome_of(open(R"(https://a".store.test/%ProgramFiles%.evil.test/)")), "link not allowed");

    // Percent signs must not be expanded as variables or placeholders. Quotes and spaces are
    // escaped, as they would split the argument, and so is a backslash at the end, which would
    // otherwise escape the closing quote of "%1". The backslash in the middle does no such harm
    // and stays.
    const std::pair<std::string, std::string> cases[] = {
        {"?u=%USERNAME%", "?u=%USERNAME%"},
        {"%20%C3%A9%25?%1&%*#%L", "%20%C3%A9%25?%1&%*#%L"},
        {R"(" "?" "#" ")", "%22%20%22?%22%20%22#%22%20%22"},
        {R"(?a\b\)", R"(?a\b%5C)"},
    };
    // The count goes up before each wait, so the first link waits for start 1.
    for (std::size_t count = 0; const auto& [asked, given] : cases) {
        must(open("https://www.store.test/" + asked));
        EXPECT_EQ(browser.await_start(++count), Record{"https://www.store.test/" + given});
    }
}

TEST(WindowsGame, OpensALinkThatThePageAsksForAsItCloses) {
    const DefaultBrowser browser;
    WindowsGame game({.config = {{"allowedExternalHosts", {"store.test"}}}});
    // Sent as one batch, so the program sees the closing before it has had time for other work.
    // The link must still be opened.
    game.send_at_once({{"open window", "https://store.test/farewell"}, {"close page"}});
    EXPECT_EQ(game.process().wait(), 0);
    EXPECT_EQ(browser.await_start(1), Record{"https://store.test/farewell"});
}

TEST(WindowsGame, PlaysOnWhileASlowBrowserFailsToOpenALink) {
    // The system waits five seconds for such a browser to be ready for a conversation, which then fails.
    const RegistryKey command(HTTPS_HANDLER + "command", "", wine_path(QWK_LINK_HANDLER));
    const RegistryKey conversation(HTTPS_HANDLER + "ddeexec", "", "%1");
    WindowsGame game({.config = {{"allowedExternalHosts", {"store.test"}}}});

    const std::string link = game.send_call("qwk_open_external", {{"url", "https://store.test/"}});
    EXPECT_EQ(must(game.invoke("app.name")), "Test Game");
    // The only answer so far is the game's name, so the link is still pending and has not held up
    // other commands.
    EXPECT_EQ(game.scripts().size(), 1);
    EXPECT_TRUE(outcome_of(game.await_answer(link)).contains("os error"));
}

TEST(WindowsGame, TellsThePageWhenALinkCannotBeOpened) {
    // The registered program does not exist, so the start itself fails.
    const RegistryKey registered(HTTPS_HANDLER + "command", "", R"(C:\no-browser.exe %1)");
    WindowsGame game({.config = {{"allowedExternalHosts", {"store.test"}}}});
    const std::string outcome = outcome_of(game.invoke("qwk_open_external", {{"url", "https://store.test/"}}));
    EXPECT_TRUE(outcome.contains("os error")) << outcome;
}

TEST(WindowsGame, TheWebViewFollowsTheWindow) {
    WindowsGame game({.config = {{"window", {{"width", 800}, {"height", 600}}}}});
    game.send({"fullscreen", "yes"});
    // The size of the whole display.
    EXPECT_TRUE(has_bounds(game, "1600,1000"));
    game.send({"fullscreen", "no"});
    EXPECT_TRUE(has_bounds(game, "800,600"));

    // Counted before the move, so the wait below accepts only a new event.
    const std::size_t moves = game.events({"moved"}).size();
    run_command({"xdotool", "windowmove", game.window_id(), "50", "60"});
    game.await({"moved"}, moves);

    game.send({"system command", "f020"}); // Minimise.
    game.await({"visible", "no"});
    // Minimising hides the web view but must not shrink it.
    EXPECT_TRUE(has_bounds(game, "800,600"));
    const std::size_t focusings = game.events({"focus"}).size();
    game.send({"system command", "f120"}); // Restore.
    // The hiding was awaited above, so the latest event cannot be a "yes" from before it.
    EXPECT_TRUE(eventually([&] { return game.events({"visible"}).back() == Record{"yes"}; }));
    game.await({"focus"}, focusings);
}

TEST(WindowsGame, KeepsAnAcceleratorFromThePageAndEndsWithAPopUpOpen) {
    WindowsGame game;
    const Value item = must(game.invoke("menu.new", {{"kind", "item"}, {"text", "Save"}, {"accelerator", "F2"}}));
    const Value menu = must(game.invoke("menu.new", {{"kind", "menu"}, {"items", {item}}}));
    must(game.invoke("menu.set_as_app_menu", {{"menu", menu}}));
    // xdotool sends the keys to whichever window has the focus.
    ASSERT_TRUE(eventually([&] { return must(game.invoke("window.is_focused")) == true; }));
    // F1 is no accelerator and must be left to the page. If it were kept, its code would come
    // first below.
    run_command({"xdotool", "key", "F1", "F2"});
    EXPECT_EQ(game.await({"key handled"}), Record{"113"}); // F2.

    // The menu is still open when the page closes, and the program must end all the same.
    must(game.invoke("menu.popup", {{"menu", menu}}));
    game.send({"close page"});
    EXPECT_EQ(game.process().wait(), 0);
}

TEST(WindowsGame, ReloadsACrashedPageAndEndsWithTheBrowser) {
    WindowsGame game;
    game.send({"navigate", ORIGIN + "/level2.html"});
    // Index 0 is the start page, so 1 is the page just asked for.
    game.await({"document"}, 1);
    game.send({"fullscreen", "yes"});
    game.send({"fail process", "6"}); // The GPU process.
    game.send({"fail process", "1"}); // The page's.
    // The page that crashed comes back, not the start page.
    EXPECT_EQ(game.await({"document"}, 2), Record{ORIGIN + "/level2.html"});
    // The new page knows nothing of the old one's full screen, so the window has left it.
    EXPECT_EQ(must(game.invoke("window.is_fullscreen")), false);
    game.send({"fail process", "0"}); // The browser's.
    EXPECT_EQ(dismiss_fatal_error(game), 1);
    EXPECT_EQ(game.process().errors(), "the web view's browser process has ended\n");
    // The start, the second page and its reload. The GPU process's failure has caused none.
    EXPECT_EQ(game.events({"navigation"}).size(), 3);
}

TEST(WindowsGame, GivesUpOnAPageThatCrashesWhileItLoads) {
    WindowsGame game({}, {.quirks = {"page crashes"}});
    EXPECT_EQ(dismiss_fatal_error(game), 1);
    EXPECT_EQ(game.process().errors(), "the page keeps crashing\n");
    // The first attempt and two more. After that the program stops instead of reloading for ever.
    EXPECT_EQ(game.events({"navigation"}), std::vector<Record>(3, {START, "allowed"}));
}

TEST(WindowsGame, HasPathsByWindowsRules) {
    WindowsGame game;
    // Each row holds a command, the expected answer and the arguments. "/b" has no drive, so it
    // takes over "Q:" from the path before it, and for the same reason "/a" does not count as
    // absolute.
    expect_answers(
        game,
        {
            {"path.resolve_directory", wine_path(game.folder() / "é/a"), {{"directory", "program"}, {"path", "é/a"}}},
            {"path.resolve_directory", R"(C:\users\Public)", {{"directory", "shared"}}},
            {"path.resolve_program", wine_path(game.folder() / "tool.exe"), {{"name", "tool"}}},
            {"path.resolve", R"(Q:\b)", {{"paths", {"Q:/a", "/b"}}}},
            {"path.is_absolute", false, {{"path", "/a"}}},
        });
    // A name with a drive but no folder depends on that drive's current folder and is refused.
    EXPECT_FALSE(game.invoke("path.resolve_program", {{"name", "C:tool"}}));
}

TEST(WindowsRuntime, AnOldOneOrAFalseStartDoesNotStopTheGame) {
    WindowsGame game({}, {.quirks = {"old", "fails once"}});
    EXPECT_EQ(game.await({"response", "document"}).at(0), "200");
    // The second attempt starts again from the environment.
    EXPECT_EQ(game.events({"environment"}).size(), 2);
    EXPECT_EQ(game.close(), 0);
}

TEST(WindowsRuntime, ThePlayerMayCloseTheWindowWhileItStarts) {
    WindowsGame game({}, {.quirks = {"stalls"}});
    // From here on the start makes no progress. Closing the window must still count as a normal
    // end.
    game.await({"creating controller"});
    EXPECT_EQ(game.close(), 0);
    EXPECT_EQ(game.process().errors(), "");
}

TEST(WindowsRuntime, IsFoundWithoutTheLoader) {
    const TempFolder installed;
    std::filesystem::create_directories((installed / CLIENT_LIBRARY).parent_path());
    std::filesystem::copy_file(QWK_STAND_IN, installed / CLIENT_LIBRARY);
    const TempFolder removed;
    // Stands for a runtime that is registered but can no longer be loaded.
    removed.write(CLIENT_LIBRARY, "not a library");
    // Gives the first field of the environment event, which tells how the runtime was found:
    // "loader", "installed" or "fixed".
    const auto way_of_starting = [](const Environment& environment, const std::string& file) {
        WindowsGame game({.environment = environment}, {.file = file});
        game.await({"document"});
        return game.await({"environment"}).at(0);
    };
    {
        // This block ends before the next pair is made, as both use the same keys and the first
        // pair's destructors would delete the second's. Here the user's runtime is broken, so the
        // machine's has to be used. A loader beside the program goes before both, and so does a
        // folder named in the environment.
        const Installation for_machine(R"(HKLM\Software\Wow6432Node)", "131.0.2903.146", installed / "runtime");
        const Installation for_user(R"(HKCU\Software)", "131.0.2903.146", removed / "runtime");
        EXPECT_EQ(way_of_starting({}, ""), "installed");
        EXPECT_EQ(way_of_starting({}, "WebView2Loader.dll"), "loader");
        EXPECT_EQ(way_of_starting({{"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", "runtime"}}, CLIENT_LIBRARY), "fixed");
        // Begins with two backslashes, as a network share does, but is a local path.
        const std::string like_a_share = R"(\\?\)" + wine_path(installed / "runtime");
        EXPECT_EQ(way_of_starting({{"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", like_a_share}}, ""), "fixed");
    }
    // Now the other way round: the machine's entry is of no use, and the user's has to be found.
    const Installation for_machine(R"(HKLM\Software\Wow6432Node)", "0.0.0.0", removed / "runtime");
    const Installation for_user(R"(HKCU\Software)", "131.0.2903.146", installed / "runtime");
    EXPECT_EQ(way_of_starting({}, ""), "installed");
}

TEST(WindowsRuntime, AFailureIsShownToThePlayerBeforeTheStop) {
    // A loader on the search path must not count.
    const TempFolder search_path;
    // WINEPATH below puts this folder on the program's search path. If it were used, the first
    // case would start instead of reporting a missing runtime.
    std::filesystem::copy_file(QWK_STAND_IN, search_path / "WebView2Loader.dll");
    const std::pair<StandInSetup, std::string> cases[] = {
        {{.file = ""}, "the WebView2 runtime is not installed\n"},
        {{.quirks = {"missing"}}, "the WebView2 runtime is not installed\n"},
        {{.quirks = {"always fails"}}, "WebView2 could not be started: "},
    };
    for (const auto& [stand_in, cause] : cases) {
        WindowsGame game({.environment = {{"WINEPATH", wine_path(search_path.path())}}}, stand_in);
        EXPECT_EQ(dismiss_fatal_error(game), 1) << cause;
        // Compares only the start, as the last cause goes on with details of the failure.
        EXPECT_TRUE(
            game.process().errors().starts_with("Failed to setup app: error encountered during setup hook: " + cause))
            << game.process().errors();
    }
}

} // namespace
} // namespace qwk::test
