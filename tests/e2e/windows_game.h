#pragma once

#include "e2e/game.h"
#include "stand_in/record.h"

namespace qwk::test {

/// The name by which programs under Wine know a file.
std::string wine_path(const Path& path);

struct StandInSetup {
    /// Where the stand-in is put within the game's folder; nowhere if empty.
    std::string file = "WebView2Loader.dll";
    /// "old": without the later interfaces. "missing": the loader finds no runtime. "stalls", "fails once" and
    /// "always fails": what becomes of creating the controller. "page crashes": before each document.
    std::vector<std::string> quirks;
};

/// The Windows program under Wine, with tests/stand_in in the place of WebView2. That runs no script, so this class
/// plays the page. Needs `scripts/with-display scripts/with-wine`. Any rule that the program breaks fails the test.
class WindowsGame final : public Game {
public:
    /// Unless the setup has a pack or an "app/index.html", it gets an empty one.
    explicit WindowsGame(GameSetup setup = {}, const StandInSetup& stand_in = {});
    ~WindowsGame() override;

    Result<Value> invoke(const std::string& command, const Value& arguments = Value::object()) override;
    void invoke_at_once(const std::string& command, const std::vector<Value>& arguments) override;
    std::vector<Value> callback_values() override;
    void reload() override;

    /// Calls a command without waiting. Gives the call's id.
    std::string send_call(const std::string& command, const Value& arguments = Value::object());
    Result<Value> await_answer(const std::string& id);
    /// The scripts that the program has had evaluated so far.
    std::vector<std::string> scripts();

    /// Waits for the first document, then has the stand-in do one of these:
    ///
    ///     navigate, url                          gives "navigation" (url, verdict), and if allowed "document" (url)
    ///     request, id, method, url, header...    gives "response" or "network"; likewise "worker request"
    ///     open window, url                       gives "new window" (url, verdict)
    ///     message, text[, sender]                may give "script" (text)
    ///     fullscreen, yes or no
    ///     fail process, kind
    ///     close page
    ///     system command, code in hexadecimal    as from the window's own menu and buttons
    ///     measure                                gives "usage" (threads, handles)
    void send(const Record& command) { send_at_once({command}); }
    /// The program gets to no other work before it has taken them all.
    void send_at_once(const std::vector<Record>& commands);

    /// The events so far that start with these fields, without them.
    std::vector<Record> events(const Record& start);
    /// Waits for the first such event, or with `index` a later one. Throws if it does not come.
    Record await(const Record& start, std::size_t index = 0);
    /// Drops the events of that name so far, which in a long run would pile up.
    void forget(const std::string& name) { events_.erase(name); }

    /// Shared by all programs under this Wine.
    static Path temp_folder();

private:
    struct Reply {
        std::string action;
        Value value;
    };

    Record call_message(const std::string& id, const std::string& command, const Value& arguments);
    void read_new_events();
    std::vector<Reply> replies_to(const std::string& id);
    std::string callback_id();

    TempFolder mailbox_;
    int commands_sent_ = 0;
    /// By name, and then in the order in which they came.
    std::map<std::string, std::vector<Record>> events_;
    std::size_t event_bytes_read_ = 0;
};

} // namespace qwk::test
