#include "e2e/linux_game.h"

#include "support/results.h"
#include "support/wait.h"

#include <gtest/gtest.h>

namespace qwk::test {

BackEnd back_end() {
    return {
        .program = QWK_LINUX_PROGRAM,
        .runner_without_streams = {"sh", "-c", R"(exec "$0" <&- >&- 2>&-)"},
        .native_path = platform::path_to_text,
        .start_game = [](GameSetup setup) -> std::unique_ptr<Game> {
            return std::make_unique<LinuxGame>(std::move(setup));
        },
    };
}

namespace {

using Links = std::vector<std::string>;

bool page_comes_to(LinuxGame& game, std::string_view condition) {
    return eventually([&] { return must(game.evaluate(fmt::format("return {};", condition))) == true; });
}

/// Forty seconds of silence: long enough to be fetched in ranges.
std::string wave_file() {
    using namespace std::literals;
    return "RIFF\x24\xC4\x09\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x80\x3E\0\0\2\0\x10\0data\0\xC4\x09\0"s +
           std::string(640'000, '\0');
}

TEST(LinuxGame, PlaysFromAMultiPartPackWithEveryWebFeature) {
    using namespace std::literals;
    LinuxGame game({
        .config = {{"entry", "my game.html?level=2"}, {"name", R"(A "B" \ $&)"}},
        .packed = {{"my game.html", probed_page()},
                   {"worker.js", "fetch('http://qwkasset.localhost/é.txt').then((r) => r.text()).then(postMessage)"},
                   {"é.txt", "0123456789"},
                   {"empty.wasm", "\0asm\1\0\0\0"s},
                   {"silence.wav", wave_file()}},
        .pack_options = {.parts = 3, .encrypted = true},
    });
    const std::pair<std::string_view, Value> cases[] = {
        {"return location.href", "http://qwkasset.localhost/my%20game.html?level=2"},
        {"return isSecureContext", true},
        {"return JSON.stringify(__qwk)", R"({"shell":"0.1.0","release":true,"lockdown":true,"name":"A \"B\" \\ $&",)"
                                         R"("version":"1.2.3","identifier":"com.example.test"})"},
        {"return Object.isFrozen(__qwk) && !Reflect.set(window, '__qwk', 1)", true},
        {"return new Promise((done) => new Worker('worker.js').onmessage = (event) => done(event.data))", "0123456789"},
        {"return 'instance' in await WebAssembly.instantiateStreaming(fetch('empty.wasm'))", true},
        {"return !!document.createElement('canvas').getContext('webgl2')", true},
        {R"(const audio = new Audio('silence.wav');
            await new Promise((done, failed) => Object.assign(audio, {onloadedmetadata: done, onerror: failed}));
            return audio.duration)",
         40},
        {R"(const answer = await fetch('é.txt', {headers: {Range: 'bytes=2-4'}});
            return [answer.status, answer.headers.get('content-range'), await answer.text()])",
         {206, "bytes 2-4/10", "234"}},
        {"return (await fetch('é.txt', {headers: {Range: 'bytes=0-1,4-5'}})).text()", "0123456789"},
        {"return (await fetch('é.txt', {method: 'HEAD'})).headers.get('content-length')", "10"},
        {"return (await fetch('é.txt', {method: 'POST', body: '\\r\\n'.repeat(1e5)})).text()", "method not allowed"},
        {"return (await fetch('/a/..%2fqwk.config.json')).text()", "bad path"},
        {"return (await fetch('/%zz')).text()", "bad path"},
        {"return (await fetch('/%FF')).text()", "bad path"},
        {"return (await fetch('/__qwk__/manifest.json').then((r) => r.json())).length", 5},
    };
    for (const auto& [script, expected] : cases)
        EXPECT_EQ(game.evaluate(script).value_or("it threw"), expected) << script;
    EXPECT_EQ(game.process().output(), "[quenwick] 5 packed entries in 3 part(s)\n");
}

TEST(LinuxGame, PlaysFromLooseFilesWhenThePackIsMissingAndKeepsItsSaves) {
    LinuxGame game({.config = {{"pack", {{"layout", "single"}}}}});
    EXPECT_EQ(must(game.evaluate("return (await fetch('/nothing')).text()")), "asset pack unavailable");
    must(game.evaluate("localStorage.best = 'é42'"));
    EXPECT_EQ(game.close(), 0);
    EXPECT_TRUE(game.process().errors().starts_with(
        fmt::format("[quenwick] asset pack unavailable: {} is missing\n", (game.folder() / "qwk.pak").string())));

    ASSERT_TRUE(eventually([&] { return game.process().group_has_ended(); }));
    game.restart();
    EXPECT_EQ(must(game.evaluate("return localStorage.best")), "é42");
    EXPECT_TRUE(std::filesystem::is_directory(game.home() / "data/com.example.test/WebView2"));
}

TEST(LinuxGame, StopsWithoutADisplayOrWhenItsStatusLineCannotBeWritten) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(exec env -u DISPLAY "$0")", "error while running the Quenwick shell: cannot open the display\n"},
        {R"(exec "$0" >/dev/full)", "failed printing to stdout: No space left on device (os error 28)\n"},
    };
    for (const auto& [script, line] : cases) {
        LinuxGame game({.packed = {{"a", ""}}, .launcher = {"sh", "-c", script}});
        EXPECT_EQ(game.process().wait(), 1);
        EXPECT_TRUE(game.process().errors().ends_with(line)) << game.process().errors();
    }
    LinuxGame without_streams({.packed = {{"a", ""}}, .launcher = back_end().runner_without_streams});
    EXPECT_EQ(must(without_streams.invoke("qwk_pak_list")), Value::array({"a"}));
}

TEST(LinuxGame, ShowsTheStyledStartPageWithoutGameFiles) {
    LinuxGame game({.config = {{"appDir", "nowhere"}}});
    EXPECT_TRUE(game.comes_to_show(5, 5, "#14161C"));
    EXPECT_EQ(game.close(), 0);
    EXPECT_EQ(game.process().output(), "");
}

TEST(LinuxGame, SendsOnlyAllowedLinksToTheBrowser) {
    const std::string page = probed_page(R"(<style>a { display: block; height: 50px }</style>
        <a href="https://evil.example/">refused</a>
        <a href="mailto:a@store.example" target="_blank">the link opener's own, which is not granted</a>
        <a href="https://Store.example:443/click" target="_blank">allowed</a>
        <a href="/level2.html">internal</a>
        <script src="/warnings.js"></script>)");
    LinuxGame game({
        .config = {{"allowedExternalHosts", Value::array({"store.example"})}},
        .files = {{"app/index.html", page},
                  {"app/warnings.js", "warnings = []; console.warn = (...words) => warnings.push(words.join(' '));"},
                  {"app/level2.html", probed_page()}},
    });
    Links expected;
    const auto expect_opened = [&](const char* url) {
        expected.emplace_back(url);
        EXPECT_TRUE(eventually([&] { return game.opened_links().size() >= expected.size(); })) << url;
    };

    ASSERT_TRUE(page_comes_to(game, "document.hasFocus()"));
    for (const int y : {25, 75, 125})
        game.click(100, y);
    expect_opened("https://store.example/click");
    EXPECT_EQ(must(game.evaluate("return warnings")),
              Value::array({"[quenwick] external link blocked: host not allowed: evil.example",
                            "Command opener.open_url not allowed by ACL"}));

    EXPECT_EQ(must(game.evaluate("return [open('https://store.example/open'), open('/level2.html'), open()]")),
              Value({nullptr, nullptr, nullptr}));
    expect_opened("https://store.example/open");
    must(game.evaluate("document.body.appendChild(document.createElement('iframe')).contentWindow"
                       ".open('https://store.example/unrouted')"));
    expect_opened("https://store.example/unrouted");
    must(game.evaluate("location.href = 'https://store.example/navigated'"));
    expect_opened("https://store.example/navigated");

    must(game.evaluate("location.href = 'https://me:secret@store.example/'"));
    EXPECT_TRUE(eventually([&] {
        return game.process().errors().contains(
            "[quenwick] blocked navigation to https://me:***@store.example/: link not allowed\n");
    }));

    game.leave_page("");
    game.click(100, 175);
    EXPECT_EQ(must(game.evaluate("return location.pathname")), "/level2.html");
    EXPECT_EQ(game.opened_links(), expected);
}

TEST(LinuxGame, TellsTheMainFramesNavigationsFromThoseOfInnerFrames) {
    // What a service worker makes has no content-security policy to keep frames away.
    const std::string worker = fmt::format(R"(onfetch = (event) => {{
        if (event.request.url.endsWith('/away')) event.respondWith(Response.redirect('https://store.example/redirected'));
        if (event.request.url.endsWith('/made'))
            event.respondWith(new Response({}, {{headers: {{'content-type': 'text/html'}}}}));
    }})",
                                           Value(probed_page()).dump());
    LinuxGame game(
        {.config = {{"allowedExternalHosts", Value::array({"store.example"})}}, .files = {{"app/worker.js", worker}}});
    must(game.evaluate("await navigator.serviceWorker.register('/worker.js'); await navigator.serviceWorker.ready"));
    game.leave_page("location.href = '/made'");

    EXPECT_EQ(must(game.evaluate(R"(
        const add = (source) => document.body.appendChild(Object.assign(document.createElement('iframe'), source));
        add({src: 'https://store.example/framed'});
        const inline = add({srcdoc: 'inline'});
        await new Promise((loaded) => inline.onload = loaded);
        return inline.contentDocument.body.textContent)")),
              "inline");

    must(game.evaluate("location.href = 'about:srcdoc'"));
    EXPECT_TRUE(eventually([&] {
        return game.process().errors().contains(
            "[quenwick] blocked navigation to about:srcdoc: only https links can be opened\n");
    }));
    must(game.evaluate("location.href = '/away'"));
    EXPECT_TRUE(eventually([&] { return !game.opened_links().empty(); }));
    EXPECT_EQ(must(game.evaluate("return location.pathname")), "/made");
    EXPECT_EQ(game.opened_links(), Links{"https://store.example/redirected"});
}

TEST(LinuxGame, WritesNoDownload) {
    LinuxGame game({.files = {{"app/data.bin", "echo gotcha"}}});
    for (const char* source : {"'/data.bin'", "URL.createObjectURL(new Blob(['echo gotcha']))"})
        must(game.evaluate(fmt::format(R"(
            Object.assign(document.createElement('a'), {{href: {}, download: 'x.sh'}}).click();
            for (let i = 0; i < 50; ++i) await fetch('/data.bin');)",
                                       source)));
    EXPECT_EQ(game.close(), 0);
    for (const Path& file : std::filesystem::recursive_directory_iterator(game.home().path()))
        EXPECT_FALSE(file.filename().string().starts_with("x.sh")) << file;
}

TEST(LinuxGame, SuppressesDeveloperKeysAndTheContextMenuOnlyInLockdown) {
    for (const bool lockdown : {true, false}) {
        LinuxGame game({.config = {{"lockdown", lockdown}}});
        must(game.evaluate(R"(window.heard = [];
            addEventListener('keydown', ({key}) => /^(.|F12)$/.test(key) && heard.push(key));
            addEventListener('contextmenu', (event) => heard.push(event.defaultPrevented ? 'no menu' : 'menu'));)"));
        ASSERT_TRUE(page_comes_to(game, "document.hasFocus()"));
        run_command({"xdotool", "key", "F12", "ctrl+shift+j", "ctrl+c", "ctrl+u", "i"});
        ASSERT_TRUE(page_comes_to(game, "heard.includes('i')"));
        game.click(10, 10, 3);
        ASSERT_TRUE(page_comes_to(game, "heard.at(-1).endsWith('menu')"));

        EXPECT_EQ(must(game.evaluate("return heard.join()")), lockdown ? "c,i,no menu" : "F12,J,c,u,i,menu");
    }
}

TEST(LinuxGame, OpensTheWindowAsConfigured) {
    LinuxGame game(
        {.config = {
             {"window",
              {{"title", " Étoile "}, {"width", 700}, {"height", 500}, {"minWidth", 400}, {"minHeight", 300}}}}});
    EXPECT_TRUE(page_comes_to(game, "innerWidth === 700 && innerHeight === 500"));
    EXPECT_EQ(must(game.invoke("window.title")), " Étoile ");
    const std::string window = game.window_id(".*toile ");
    EXPECT_TRUE(run_command({"xprop", "-id", window, "_NET_WM_ICON"}).contains("Icon ("));

    run_command({"xdotool", "windowsize", window, "120", "120"});
    EXPECT_TRUE(page_comes_to(game, "innerWidth === 400 && innerHeight === 300"));

    must(game.evaluate("onclick = () => document.documentElement.requestFullscreen()"));
    game.click(10, 10);
    EXPECT_TRUE(page_comes_to(game, "innerWidth === 1600 && innerHeight === 1000"));
    must(game.evaluate("await document.exitFullscreen()"));
    EXPECT_TRUE(page_comes_to(game, "innerWidth === 400"));
}

TEST(LinuxGame, KeepsAFixedWindowFixedUnlessItIsFullScreen) {
    for (const bool fullscreen : {false, true}) {
        LinuxGame game({.config = {{"window", {{"title", " "}, {"resizable", false}, {"fullscreen", fullscreen}}}}});
        must(game.invoke("window.internal_toggle_maximize"));
        EXPECT_TRUE(page_comes_to(game, fullscreen ? "innerWidth === 1600 && innerHeight === 1000"
                                                   : "innerWidth === 1280 && innerHeight === 720"));
        EXPECT_EQ(must(game.invoke("window.is_fullscreen")), fullscreen);
        EXPECT_EQ(must(game.invoke("window.is_resizable")), false);
        EXPECT_EQ(game.close(), 0);
    }
}

TEST(LinuxGame, GivesAFixedWindowItsSizeBackAfterFullScreen) {
    LinuxGame game({.config = {{"window", {{"width", 700}, {"height", 400}, {"resizable", false}}}}});
    const auto has_hint = [&](const char* hint) {
        return run_command({"xprop", "-id", game.window_id(), "WM_NORMAL_HINTS"}).contains(hint);
    };
    for (const bool by_reload : {true, false, true}) {
        must(game.evaluate("onclick = () => document.documentElement.requestFullscreen()"));
        game.click(10, 10);
        ASSERT_TRUE(page_comes_to(game, "innerWidth === 1600 && !!document.fullscreenElement"));
        by_reload ? game.reload() : (void)must(game.evaluate("await document.exitFullscreen()"));
        ASSERT_TRUE(eventually([&] { return has_hint("maximum size: 700 by 400"); })) << by_reload;
        ASSERT_TRUE(page_comes_to(game, "innerWidth === 700 && innerHeight === 400"));
    }
}

TEST(LinuxGame, ClosesCleanlyWithRequestsInFlight) {
    LinuxGame game({.packed = {{"big.bin", std::string(40 << 20, 'x')}}});
    must(game.evaluate(R"(const load = () => fetch('big.bin').then((answer) => answer.blob()).finally(load);
        for (let i = 0; i < 4; ++i) load();
        for (let i = 0; i < 8; ++i) await fetch('big.bin', {signal: AbortSignal.timeout(i)}).catch(() => {});)"));
    EXPECT_EQ(game.close(), 0);
    EXPECT_TRUE(eventually([&] { return game.process().group_has_ended(); }));
    EXPECT_FALSE(game.process().errors().contains("quenwick-shell:")) << game.process().errors();
}

TEST(LinuxGame, TakesOddArguments) {
    LinuxGame game;
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"new Uint8Array(3)", "the IPC call used a bytes payload"},
        {"{url: 'x'.repeat(81 << 20)}", "larger than 83886080 bytes"},
        {"JSON.parse('['.repeat(500) + ']'.repeat(500))", "nested too deeply"},
        {"{url: '\\ud800'}", "unexpected end of hex escape"},
        {"window", "TypeError"},
    };
    for (const auto& [arguments, error] : cases) {
        const auto answer = game.evaluate(fmt::format("await __qwkBridge.invoke('qwk_open_external', {})", arguments));
        EXPECT_TRUE(outcome_of(answer).contains(error)) << outcome_of(answer);
    }
    for (const char* bytes : {"Uint8Array.of(1, 2, 3, 4)", "Uint8Array.of(1, 2, 3, 4).buffer",
                              "new DataView(Uint8Array.of(0, 1, 2, 3, 4).buffer, 1)"}) {
        must(game.evaluate(fmt::format("window.pixels = {}", bytes)));
        EXPECT_EQ(must(game.evaluate(
                      R"(const image = await __qwkBridge.invoke('image.from_pixels', {pixels, width: 1, height: 1});
                                        return __qwkBridge.invoke('image.pixels', {image}))")),
                  Value({1, 2, 3, 4}))
            << bytes;
    }
    // Other frames could send messages if they could find the handler.
    EXPECT_EQ(must(game.evaluate("return Reflect.ownKeys(webkit.messageHandlers)")), Value::array());
}

TEST(LinuxGame, SettlesCallsWhateverThePageHasDone) {
    LinuxGame game;
    EXPECT_EQ(outcome_of(game.evaluate(R"(await __qwkBridge.invoke('a\ud800🚀\udc00'))")),
              "Command a\uFFFD🚀\uFFFD not found");
    must(game.evaluate("Array.prototype.toJSON = () => 'a list'"));
    EXPECT_EQ(must(game.evaluate("return __qwkBridge.invoke('path.join', {paths: ['a', 'b']})")), "a/b");
}

TEST(LinuxGame, ReloadsACrashedPageUntilThatIsHopeless) {
    LinuxGame game({.files = {{"app/level2.html", probed_page()}}});
    const auto crash_page = [&] {
        run_command({"pkill", "-KILL", "--pgroup", std::to_string(game.process().pid()), "WebKitWebProc"});
    };
    game.leave_page("location.href = '/level2.html#boss'");
    game.leave_page("");
    for (const std::string colour : {"#123456", "#654321"}) {
        game.folder().write("app/level2.html", R"(<body style="background: )" + colour + R"(">)");
        crash_page();
        ASSERT_TRUE(game.comes_to_show(5, 5, colour));
    }
    crash_page();
    EXPECT_EQ(game.process().wait(), 1);
    EXPECT_TRUE(game.process().errors().contains("the page keeps crashing\n")) << game.process().errors();
}

TEST(LinuxGame, HasPathsByPosixRules) {
    LinuxGame game({.launcher = {"env", "--chdir=/usr"}});
    expect_answers(
        game,
        {
            {"path.resolve_directory", game.home() / "data", {{"directory", "local_data"}}},
            {"path.resolve_directory", game.folder() / "é/a", {{"directory", "program"}, {"path", "/é/./a"}}},
            {"path.resolve_program", game.folder() / "tool", {{"name", "tool"}}},
            {"path.resolve", "/usr/b", {{"paths", {"a", "../b/"}}}},
            {"path.normalize", "a/c", {{"path", "a//b/../c"}}},
            {"path.join", "a/b", {{"paths", {"a", "/b"}}}},
            {"path.dirname", "/a", {{"path", "/a/b.c"}}},
            {"path.extname", ".c", {{"path", "/a/b.c"}}},
            {"path.basename", "b", {{"path", "/a/b.c"}, {"ext", ".c"}}},
            {"path.is_absolute", true, {{"path", "/a"}}},
            {"path.resolve_directory",
             refusal("invalid args `directory` for command `path.resolve_directory`: unknown directory \"attic\""),
             {{"directory", "attic"}}},
            {"path.resolve_program",
             refusal("invalid args `name` for command `path.resolve_program`: \"../sh\" is not a file name"),
             {{"name", "../sh"}}},
        });
    EXPECT_FALSE(game.invoke("path.join", {{"paths", {"a", 1}}}));
}

TEST(LinuxGame, ShowsADismissableNoticeForEachUpdateEvent) {
    LinuxGame game;
    EXPECT_EQ(must(game.evaluate(R"(
        dispatchEvent(new CustomEvent('qwk-update-available', {detail: {version: '1.4.0'}}));
        dispatchEvent(new CustomEvent('qwk-update-available'));
        const messages = () => [...document.querySelectorAll('[role=status] div')].map((div) => div.textContent);
        const before = messages();
        document.querySelector('[role=status]:last-child button:last-child').click();
        return [...before, ...messages()];)")),
              Value::array({"Update 1.4.0 is available.", "Update  is available.", "Update 1.4.0 is available."}));
}

} // namespace
} // namespace qwk::test
