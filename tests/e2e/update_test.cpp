/*
 * Tests how a game looks for, reports and installs updates, end to end: a real program runs
 * against local servers whose answers each test scripts. The typed tests run once with the Linux
 * program and once with the Windows one; the others pick the program they need. Most follow one
 * pattern: serve answers, start a game whose endpoints point at the server, call a command, then
 * compare the answer, the requests that arrived and what was left on disk. A server's address is
 * fixed for its lifetime, so the answers can change while a game runs.
 */
#include "base/text.h"
#include "e2e/linux_game.h"
#include "e2e/update_server.h"
#include "e2e/windows_game.h"
#include "support/results.h"
#include "support/wait.h"
#include "updater/packages.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

using Answers = std::map<std::string, std::string>;

// Both end in the closing brace, so that even a comparison of the start alone rejects an answer
// with further fields. The keys stand in the order that dump writes, which is not the order in
// which a page gets them.
constexpr const char* NO_UPDATE = R"({"available":false,"configured":true})";
constexpr const char* UPDATE = R"({"available":true,"configured":true,"version":"1.4.0"})";

/// A game of version 1.2.3 that asks these addresses.
GameSetup updating_from(const std::vector<std::string>& endpoints, bool auto_check = false) {
    // The key is given a line break at its end, which the program has to put up with.
    const Value updater = {{"pubkey", made("game.pubkey") + "\n"}, {"endpoints", endpoints}, {"autoCheck", auto_check}};
    return {.config = {{"updater", updater}}};
}

// The defaults are enough for a check, which wants a `url` to be present but does not fetch it. An
// installation needs a real address and signature.
std::string release(std::string_view version, std::string_view url = "a:b", std::string_view signature = "") {
    return http_answer(200, Value{{"version", version}, {"url", url}, {"signature", signature}}.dump());
}

std::string padded_release(std::size_t size) {
    std::string json = R"({"version": "1.4.0", "url": "a:b", "signature": ""})";
    // JSON allows white space after the object, so the body stays valid at exactly this size. A
    // size below the object's own length would cut it off instead.
    json.resize(size, ' ');
    return http_answer(200, json);
}

std::string redirect(const std::string& url) {
    return http_answer(302, "", "Location: " + url + "\r\n");
}

/// Without a Content-Length, in chunks that make the reader's buffer grow.
std::string chunked(std::string_view body) {
    std::string answer = "HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n";
    // A body of 12000 bytes becomes chunks of 5000, 5000 and 2000, headed 1388, 1388 and 7d0. The
    // closing chunk of size 0 is added after the loop.
    for (std::size_t at = 0; at < body.size(); at += 5000)
        answer += fmt::format("{:x}\r\n{}\r\n", body.substr(at, 5000).size(), body.substr(at, 5000));
    return answer + "0\r\n\r\n";
}

std::string cut_short(const std::string& answer) {
    // The headers still promise the full length. Of a chunked answer, this takes the closing chunk
    // and the end of the last data. The answer must be longer than 20 bytes, or the subtraction
    // wraps round and nothing is cut.
    return answer.substr(0, answer.size() - 20);
}

// Folds success and failure into one text, so that a table of cases needs only one column for what
// is expected.
std::string answer_of(Game& game, const std::string& command) {
    const auto answer = game.invoke(command);
    return answer ? answer->dump() : "error: " + answer.error();
}

// Looks only at the top level of the folder. Under Wine that folder is shared, so folders from
// other runs may be there, and a test has to compare with what it found before.
std::vector<Path> update_folders(const Path& temp) {
    std::vector<Path> folders;
    for (const Path& path : std::filesystem::directory_iterator(temp))
        if (path.filename().string().starts_with("qwk-update-"))
            folders.push_back(path);
    return folders;
}

class Updates : public testing::Test {
protected:
    /// Offers version 1.4.0 at "/latest", with one of the signatures that `make-packages` has made.
    void offer(const std::string& download, const std::string& signature) {
        // An installation thus takes three requests: the release at "/latest", its `url` at
        // "/moved", and by a relative redirect the download at "/package". Every download through
        // here also tests that redirects are followed.
        server.serve({{"/latest", release("1.4.0", server.url("/moved"), made(signature + ".sig"))},
                      {"/moved", redirect("/package")},
                      {"/package", download}});
    }
    void offer(const std::string& package) { offer(http_answer(200, made(package)), package); }

    UpdateServer server;
};

// What both programs do alike, each on its system's HTTP client.

template <class>
class UpdatesOf : public Updates {};
using Programs = testing::Types<LinuxGame, WindowsGame>;
// Makes one suite for each program. In these tests the fixture is a base that depends on the type,
// hence `this->server`.
TYPED_TEST_SUITE(UpdatesOf, Programs);

TYPED_TEST(UpdatesOf, AsksTheEndpointsInTurn) {
    // Neither of these two may receive a request. They offer a newer version, so a program that
    // followed a redirect to them would report an update.
    UpdateServer untrusted(UpdateServer::Security::untrusted);
    UpdateServer plain(UpdateServer::Security::none);
    untrusted.serve({{"/", release("1.4.0")}});
    plain.serve({{"/", release("1.4.0")}});
    // One game serves all cases, so each also shows that the failure before it has left no trace.
    TypeParam game(updating_from({this->server.url("/1"), this->server.url("/2")}));

    const std::string newer = release("v1.4.0");
    const std::string no_release = http_answer(200, R"({"version": "1.4.0"})");
    const std::string hung_up;
    // The search goes on to the second endpoint after an error status, a hang-up, an endless body
    // or JSON that lacks `url`. It ends at a release, newer or not, at a 204, and at a 200 whose
    // body is not JSON, is too large or breaks off. "same" and "cut short" therefore have a newer
    // release at "/2" that must not be reported. If both fail, the last endpoint's failure does
    // not always decide: "no release" ends in a 404 but reports the missing field.
    const struct {
        const char* name;
        Answers answers;
        std::string expected_start;
    } cases[] = {
        {"newer", {{"/1", newer}, {"/2", release("2.0.0")}}, UPDATE},
        {"same", {{"/1", release("1.2.3")}, {"/2", newer}}, NO_UPDATE},
        {"older", {{"/1", release("1.2.3-beta.1")}}, NO_UPDATE},
        {"no content", {{"/1", http_answer(204)}, {"/2", newer}}, NO_UPDATE},
        {"no content after a failure", {{"/1", no_release}, {"/2", http_answer(204)}}, NO_UPDATE},
        {"not found, then newer", {{"/2", newer}}, UPDATE},
        {"hung up, then newer", {{"/1", hung_up}, {"/2", newer}}, UPDATE},
        {"no release, then newer", {{"/1", no_release}, {"/2", newer}}, UPDATE},
        {"redirected", {{"/1", redirect(this->server.url("/3"))}, {"/3", newer}}, UPDATE},
        {"none found", {{"/1", http_answer(500, "{}")}}, "error: Could not fetch a valid release JSON from the remote"},
        {"no release", {{"/1", no_release}}, "error: the `url` field was not set on the updater response"},
        {"no JSON", {{"/1", http_answer(200, "<html>")}, {"/2", newer}}, "error: the answer is not JSON"},
        {"as large as may be", {{"/1", padded_release(16 << 20)}}, UPDATE},
        {"too large", {{"/1", padded_release((16 << 20) + 1)}}, "error: the answer is larger than 16777216 bytes"},
        {"endless, then newer", {{"/1", ENDLESS}, {"/2", newer}}, UPDATE},
        {"cut short", {{"/1", cut_short(newer)}, {"/2", newer}}, "error: "},
        {"redirected to a stranger", {{"/1", redirect(untrusted.url("/"))}}, "error: "},
        {"redirected to http", {{"/1", redirect(plain.url("/"))}}, "error: "},
        {"redirected for ever", {{"/1", redirect("/1")}}, "error: "},
    };
    for (const auto& row : cases) {
        this->server.serve(row.answers);
        const std::string answer = answer_of(game, "qwk_check_update");
        EXPECT_TRUE(answer.starts_with(row.expected_start)) << row.name << ": " << answer;
    }
    // The redirects must have been refused before a request was sent, not merely after the answer
    // was read.
    EXPECT_TRUE(untrusted.requests().empty());
    EXPECT_TRUE(plain.requests().empty());
}

TYPED_TEST(UpdatesOf, RunsOnAfterAFailedInstallation) {
    TypeParam game(updating_from({this->server.url("/latest")}));
    const std::string text = made("text");
    const std::string setup = made("setup.exe");
    // Folders that are already there do not count against this test.
    const Path temp = game.temp_folder();
    const auto leftovers = update_folders(temp);

    // The text has a good signature, so it is refused only if all of it has arrived.
    const struct {
        // The signature names the file to serve beside the download, and need not belong to it:
        // "other key" and "altered" rely on that. expected_start follows "error: ", so where it is
        // empty any error will do.
        const char* name;
        std::string download, signature, expected_start;
    } cases[] = {
        {"not found", http_answer(404), "text", "`Download request failed with status: 404 Not Found`"},
        {"odd status", http_answer(499), "text", "`Download request failed with status: 499 <unknown status code>`"},
        {"text", http_answer(200, text), "text", "invalid updater binary format"},
        {"text in chunks", chunked(text), "legacy", "invalid updater binary format"},
        {"text until the close", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + text, "versioned",
         "invalid updater binary format"},
        {"other key", http_answer(200, text), "stranger", "The signature was created with a different key"},
        {"altered", http_answer(200, setup + "!"), "setup.exe", "The signature verification failed"},
        {"no installer", http_answer(200, made("no-installer.zip")), "no-installer.zip", "binary for the current"},
        {"cut short", cut_short(http_answer(200, setup)), "setup.exe", "the connection was closed"},
        {"chunks cut short", cut_short(chunked(setup)), "setup.exe", ""},
        {"too large", "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000000000\r\n\r\nMZ", "text", "out of memory"},
    };
    for (const auto& row : cases) {
        this->offer(row.download, row.signature);
        const std::string answer = answer_of(game, "qwk_install_update");
        EXPECT_TRUE(answer.starts_with("error: " + row.expected_start)) << row.name << ": " << answer;
        // Whatever an attempt had unpacked or saved must be gone by the time it is answered.
        EXPECT_EQ(update_folders(temp), leftovers) << row.name;
    }
    // serve forgets earlier requests, so the last one here is the download of the last case.
    EXPECT_TRUE(this->server.requests().back().contains("\r\nAccept: application/octet-stream\r\n"));

    // The same program still answers after all those failures, and declines a release of its own
    // version.
    this->server.serve({{"/latest", release("1.2.3")}});
    EXPECT_EQ(answer_of(game, "qwk_install_update"), "error: no update available");
}

TYPED_TEST(UpdatesOf, TellsTheEndpointWhatIsRunning) {
    // Each mark has four characters, like the placeholder it replaces, so the patched program
    // keeps its size and layout.
    for (const auto& [mark, kind] : {std::pair("----", "unknown"), {"nsis", "nsis"}, {"msi-", "msi"}}) {
        // For "nsis" this becomes "/nsis/1.2.3%2B7?windows": the plus sign is escaped, and the
        // fragment is not sent.
        GameSetup setup = updating_from({this->server.url("/{{bundle_type}}/{{current_version}}?{{target}}#x")});
        setup.config["version"] = "1.2.3+7";
        // The shell gets the mark as $0 and the program's command line as its arguments. It
        // patches each argument that names the shell program, bytewise because of LC_ALL=C, and
        // then becomes that command.
        setup.launcher = {"sh", "-c",
                          R"(for word; do case $word in *quenwick-shell*)
                                 LC_ALL=C sed -i "s/QWK_PACKAGING_MARK=----/QWK_PACKAGING_MARK=$0/" "$word";;
                             esac; done; exec "$@")",
                          mark};
        const std::string target = fmt::format("/{}/1.2.3%2B7?windows", kind);
        // With no platforms listed the check has to fail, and its message names the keys it looked
        // for.
        this->server.serve({{target, http_answer(200, R"({"version": "1.4.0", "platforms": {}})")}});

        TypeParam game(setup);
        // kind is a plain C string, so comparing with a string_view compares the text and not the
        // pointers. An unmarked program says "unknown" to the endpoint but gives null to the page.
        const bool marked = kind != std::string_view("unknown");
        EXPECT_EQ(must(game.invoke("app.bundle_type")), marked ? Value(kind) : Value());
        const std::string answer = answer_of(game, "qwk_check_update");
        EXPECT_TRUE(answer.contains(marked ? fmt::format(R"(["windows-x86_64-{}", )", kind) : R"(["windows-x86_64"])"))
            << answer;
        const std::string head = this->server.requests().at(0);
        EXPECT_TRUE(head.starts_with("GET " + target + " ")) << head;
        EXPECT_TRUE(head.contains("\r\nAccept: application/json\r\n")) << head;
        EXPECT_TRUE(head.contains("\r\nUser-Agent: quenwick-updater/")) << head;
    }
}

TYPED_TEST(UpdatesOf, IsNotHeldUpByASilentServer) {
    this->server.serve({{"/latest", HANG}});
    TypeParam game(updating_from({this->server.url("/latest")}, true));
    // The automatic check is now stuck on the silent connection. New answers do not release it, as
    // its conversation is already past the lookup.
    ASSERT_TRUE(eventually([&] { return !this->server.requests().empty(); }));

    this->server.serve({{"/latest", release("1.4.0")}});
    EXPECT_EQ(answer_of(game, "qwk_check_update"), UPDATE);
    // The stuck check must neither delay the end nor be reported as a failure because of it.
    EXPECT_EQ(game.close(), 0);
    EXPECT_FALSE(game.process().errors().contains("update check failed"));
}

// The page's side, which needs a real page.

TEST_F(Updates, AreRefusedWithoutUsableSettings) {
    // One endpoint without TLS is enough to turn updates off altogether, so even the good one
    // before it is not asked.
    LinuxGame game(updating_from({server.url("/latest"), "http://localhost/"}));
    EXPECT_EQ(must(game.evaluate("return JSON.stringify(await __qwkBridge.invoke('qwk_check_update'))")),
              R"({"configured":false,"available":false})");
    EXPECT_EQ(answer_of(game, "qwk_install_update"), "error: updater is not configured");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(Updates, AreNotTakenFromAnUntrustedServer) {
    UpdateServer untrusted(UpdateServer::Security::untrusted);
    untrusted.serve({{"/latest", release("1.4.0")}});
    LinuxGame game(updating_from({untrusted.url("/latest")}, true));
    const std::string reason = game.invoke("qwk_check_update").error();
    EXPECT_TRUE(reason.contains("certificate")) << reason;
    // The automatic check at the start fails for the same reason, but reports it on the error
    // stream. It runs on its own, so its line may come later than the answer.
    const std::string line = "[quenwick] update check failed (offline?): " + reason + "\n";
    EXPECT_TRUE(eventually([&] { return game.process().errors().contains(line); }));
}

TEST_F(Updates, AreAllAnsweredThoughTheChecksOutnumberTheFiles) {
    std::optional<UpdateServer> silent(std::in_place);
    // Each check holds its connection open, so that they pile up until the limit on open files
    // below is reached.
    silent->serve({{"/", HANG}});
    GameSetup setup = updating_from({silent->url("/")});
    setup.launcher = {"prlimit", "--nofile=1024"};
    LinuxGame game(setup);

    // The silent server settles none of the checks, so the first to settle is one that was
    // refused. The catch turns the refusal into a plain value.
    EXPECT_EQ(must(game.evaluate(R"(
        window.checks = Array.from({length: 600}, () => __qwkBridge.invoke('qwk_check_update').catch(String));
        return Promise.race(checks))")),
              "Too many open files (os error 24)");
    // Closes the connections that the remaining checks wait on. All 600 must then settle, and
    // their files must be free again for one more check.
    silent.reset();
    EXPECT_EQ(must(game.evaluate("return (await Promise.all(checks)).length")), 600);
    EXPECT_FALSE(answer_of(game, "qwk_check_update").contains("Too many"));
}

/// Clicks the last element with that text, with the real pointer.
void click_on(LinuxGame& game, std::string_view text) {
    // The text must match the whole label and goes into a quoted script string, so it may hold no
    // single quote. The click lands 10 pixels inside the button's upper left corner.
    const Value box = must(game.evaluate(fmt::format(
        "return [...document.querySelectorAll('button')].find((b) => b.textContent == '{}').getBoundingClientRect()",
        text)));
    game.click(box["x"].get<int>() + 10, box["y"].get<int>() + 10);
}

TEST_F(Updates, AreOfferedInANoticeWhoseButtonsWork) {
    // Each of these would end a string or a script element if the notes were put into a script
    // without escaping.
    const std::string notes = "Say \"hi\"\n</script>\u2028";
    const Value latest = {
        {"version", "1.4.0"}, {"notes", notes}, {"url", server.url("/zip")}, {"signature", made("deflated.zip.sig")}};
    server.serve({{"/latest", http_answer(200, latest.dump())}, {"/zip", http_answer(200, made("deflated.zip"))}});
    GameSetup setup = updating_from({server.url("/latest")}, true);
    setup.files["app/index.html"] = probed_page(R"(<script src="/listen.js"></script>)");
    // Listens in both ways that a page can. Each must deliver the payload once, which makes the
    // two equal entries below.
    setup.files["app/listen.js"] = R"(
        window.heard = [];
        addEventListener("qwk-update-available", (event) => heard.push(event.detail));
        __qwkBridge.invoke("event.listen", { event: "qwk-update-available", handler: (e) => heard.push(e.payload) });)";
    LinuxGame game(setup);
    const auto comes_to_show = [&](const Value& message) {
        return eventually([&] {
            return must(game.evaluate("return document.querySelector('[role=status] div')?.textContent")) == message;
        });
    };

    ASSERT_TRUE(comes_to_show("Update 1.4.0 is available."));
    const Value payload = {{"notes", notes}, {"version", "1.4.0"}};
    EXPECT_EQ(must(game.evaluate("return heard")), Value::array({payload, payload}));
    EXPECT_EQ(must(game.evaluate("return Object.keys(await __qwkBridge.invoke('qwk_check_update')).join()")),
              "configured,available,version,notes");

    // The package and its signature are good, so the installation gets as far as starting the
    // installer, which this system has no program for. The notice then shows the error, and the
    // unpacked files are removed.
    click_on(game, "Install & restart");
    EXPECT_TRUE(comes_to_show("Update failed: no application is associated with the installer"));
    EXPECT_TRUE(update_folders(game.temp_folder()).empty());
    click_on(game, "Later");
    EXPECT_TRUE(comes_to_show(nullptr));
}

TEST_F(Updates, AreOfferedInAStyledNoticeOnTheStartPageToo) {
    server.serve({{"/latest", release("1.4.0")}});
    GameSetup setup = updating_from({server.url("/latest")}, true);
    setup.config["appDir"] = "nowhere";
    // The point (1258, 670) lies near the lower right corner, where the notice's background must
    // appear.
    EXPECT_TRUE(LinuxGame(setup).comes_to_show(1280 - 22, 720 - 50, "#1D2230"));
}

TEST_F(Updates, AreNotAnsweredToALaterPage) {
    std::optional<UpdateServer> slow(std::in_place);
    slow->serve({{"/", HANG}});
    server.serve({{"/latest", release("1.4.0")}});
    WindowsGame game(updating_from({slow->url("/"), server.url("/latest")}));
    const std::string call_id = game.send_call("qwk_check_update");
    // Makes sure that the first check is under way before its page goes away.
    ASSERT_TRUE(eventually([&] { return !slow->requests().empty(); }));

    game.reload();
    // Ends the hanging request, so the first check moves on to the second endpoint and gets a
    // result that nobody may see.
    slow.reset();
    ASSERT_TRUE(eventually([&] { return !server.requests().empty(); }));
    // The first check is ahead of this one by a whole request.
    EXPECT_EQ(answer_of(game, "qwk_check_update"), UPDATE);
    // The id is searched for with its quotes, as it would stand in a reply.
    for (const std::string& script : game.scripts())
        EXPECT_FALSE(script.contains(Value(call_id).dump())) << script;
}

// Real installers, which need the Windows program.

TEST_F(Updates, StartAnInstallerExecutable) {
    // A bare executable is saved under the product's name and version, with the colon replaced;
    // one from an archive keeps its own name. In neither may %TEMP% be expanded.
    const std::pair<std::string, std::string> cases[] = {
        {"setup.exe", "Half_ 100%TEMP%-1.4.0-installer.exe"},
        {"deflated.zip", "setup.exe"},
    };
    for (const auto& [package, installer] : cases) {
        offer(package);
        const TempFolder records;
        GameSetup setup = updating_from({server.url("/latest")});
        setup.config["name"] = "Half: 100%TEMP%";
        // They must reach the installer after /ARGS exactly as given: the percent signs untouched,
        // the inner quotes escaped, and "/S" in quotes.
        setup.arguments = {"%TEMP%", "two \"words\"", "/S"};
        setup.environment["INSTALLER_RECORD"] = wine_path(records / "line");
        WindowsGame game(setup);

        game.send_call("qwk_install_update");
        // The program ends by itself once the installer is started. The installer runs on
        // independently, so its record may come later.
        EXPECT_EQ(game.process().wait(), 0);
        ASSERT_TRUE(eventually([&] { return !records.read("line").empty(); })) << package;
        std::string line = records.read("line");
        // Without the NUL bytes, ASCII text in UTF-16 compares equal to a plain string.
        std::erase(line, '\0');
        EXPECT_TRUE(line.ends_with("\\" + installer + R"(" /P /UPDATE /R /ARGS %TEMP% "two \"words\"" "/S")")) << line;
    }
}

TEST_F(Updates, StartWindowsInstaller) {
    offer("setup.msi");
    GameSetup setup = updating_from({server.url("/latest")});
    setup.config["name"] = "100%TEMP%";
    setup.arguments = {"--level", "%TEMP%"};
    WindowsGame game(setup);

    game.send_call("qwk_install_update");
    EXPECT_EQ(game.process().wait(), 0);
    std::string record;
    EXPECT_TRUE(eventually([&] {
        // Each look needs a new process. The last output is kept outside the lambda for the check
        // and its message.
        ChildProcess query({"wine", "reg", "query", R"(HKCU\Software\Recorder)"});
        query.wait();
        record = query.output();
        return record.contains("level");
    }));
    // Level 3 is the one that only shows progress.
    EXPECT_TRUE(record.contains("level 3, launch True, arguments --level %TEMP%.")) << record;
}

} // namespace
} // namespace qwk::test
