#include "e2e/windows_game.h"

#include "support/wait.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qwk::test {

// Wine shows the root folder as drive Z, so "/tmp/a" becomes "Z:\tmp\a".
std::string wine_path(const Path& path) {
    return "Z:" + replace_all(path.string(), "/", "\\");
}

WindowsGame::WindowsGame(GameSetup setup, const StandInSetup& stand_in) {
    if (setup.packed.empty())
        setup.files.emplace("app/index.html", "");
    const Path program = install(QWK_WINDOWS_PROGRAM, setup);
    if (!stand_in.file.empty()) {
        std::filesystem::create_directories((folder() / stand_in.file).parent_path());
        std::filesystem::copy_file(QWK_STAND_IN, folder() / stand_in.file);
    }
    std::filesystem::create_directory(mailbox_ / "commands");
    // An empty file stands for each quirk. They must be there before the program starts.
    for (const std::string& quirk : stand_in.quirks)
        mailbox_.write("quirks/" + quirk, "");
    start({"wine", program}, setup, {{MAILBOX_VARIABLE, wine_path(mailbox_.path())}});
}

WindowsGame::~WindowsGame() {
    for (const Record& violation : events({"violation"}))
        ADD_FAILURE() << "The stand-in says: " << violation.at(0);
}

Result<Value> WindowsGame::invoke(const std::string& command, const Value& arguments) {
    return await_answer(send_call(command, arguments));
}

Result<Value> WindowsGame::await_answer(const std::string& id) {
    (void)eventually([&] { return process().has_ended() || !replies_to(id).empty(); });
    // Read once more, because the wait may also have ended by timeout or by the program's end.
    const std::vector<Reply> replies = replies_to(id);
    if (replies.empty())
        throw std::runtime_error(fmt::format("no answer to {}; the program wrote: {}", id, process().errors()));
    if (replies[0].action == "reject")
        return fail(replies[0].value.get<std::string>());
    return replies[0].value;
}

void WindowsGame::invoke_at_once(const std::string& command, const std::vector<Value>& arguments) {
    std::vector<Record> messages;
    for (const Value& each : arguments)
        messages.push_back(call_message("unheeded", command, each));
    send_at_once(messages);
}

std::string WindowsGame::send_call(const std::string& command, const Value& arguments) {
    // Unique, as each sending raises the counter: "app.name/0", then "app.name/1".
    const std::string id = fmt::format("{}/{}", command, commands_sent_);
    send(call_message(id, command, arguments));
    return id;
}

Record WindowsGame::call_message(const std::string& id, const std::string& command, const Value& arguments) {
    // The placeholder is replaced together with its quotes, so only a whole string counts,
    // wherever it stands in the arguments.
    const std::string payload = replace_all(arguments.dump(), Value(HANDLER).dump(), Value(callback_id()).dump());
    return {"message", Value::array({id, command}).dump() + '\n' + payload};
}

std::vector<Value> WindowsGame::callback_values() {
    std::vector<Value> values;
    for (const auto& [action, value] : replies_to(callback_id()))
        if (action == "call")
            values.push_back(value);
    return values;
}

void WindowsGame::reload() {
    await({"document"});
    const std::vector<Record> documents = events({"document"});
    // Goes to the address of the latest document. With two documents so far, index 2 below waits
    // for the third.
    send({"navigate", documents.back().at(0)});
    await({"document"}, documents.size());
}

std::vector<std::string> WindowsGame::scripts() {
    std::vector<std::string> texts;
    for (const Record& script : events({"script"}))
        texts.push_back(script.at(0));
    return texts;
}

void WindowsGame::send_at_once(const std::vector<Record>& commands) {
    await({"document"});
    std::string text;
    for (const Record& command : commands)
        text += encode_record(command);
    // The leading zeros make the names sort in the order of sending. One file holds all the
    // records of a call.
    mailbox_.write(fmt::format("commands/{:08}", commands_sent_++), text);
}

std::vector<Record> WindowsGame::events(const Record& start) {
    read_new_events();
    std::vector<Record> found;
    // Drops the matching fields: for {"navigation", url}, the event {"navigation", url,
    // "cancelled"} gives {"cancelled"}. start needs at least the name.
    for (const Record& event : events_[start.at(0)])
        if (const auto [wanted, field] = std::ranges::mismatch(start, event); wanted == start.end())
            found.emplace_back(field, event.end());
    return found;
}

Record WindowsGame::await(const Record& start, std::size_t index) {
    (void)eventually([&] { return process().has_ended() || events(start).size() > index; });
    const std::vector<Record> found = events(start);
    if (found.size() <= index)
        throw std::runtime_error(
            fmt::format("no event {}; the program wrote: {}", testing::PrintToString(start), process().errors()));
    return found[index];
}

Path WindowsGame::temp_folder() {
    // cmd expands the variable, and winepath turns the result into a path of the host system.
    const std::string folder(trim(run_command({"wine", "cmd", "/c", "echo", "%TEMP%"})));
    return trim(run_command({"wine", "winepath", folder}));
}

void WindowsGame::read_new_events() {
    std::ifstream file(mailbox_ / "events");
    std::ostringstream unread;
    unread << file.seekg(static_cast<std::streamoff>(event_bytes_read_)).rdbuf();
    std::string_view rest = unread.view();
    // A record still being written stays in rest and is read again next time: of 100 new bytes
    // with 12 left over, the position moves on by 88.
    while (auto event = take_record(rest))
        events_[event->at(0)].push_back(*std::move(event));
    event_bytes_read_ += unread.view().size() - rest.size();
}

std::vector<WindowsGame::Reply> WindowsGame::replies_to(const std::string& id) {
    std::vector<Reply> replies;
    for (std::string_view script : scripts()) {
        // The quotes and the comma keep "a/1" from matching "a/10".
        if (!take_prefix(script, fmt::format("window.__qwkBridge.receive({},", Value(id).dump())))
            continue;
        // What is left are the action and a JSON text within a string, hence the second parse.
        const Value arguments = Value::parse(fmt::format("[{}]", strip_trailing(script, ')')));
        replies.push_back({arguments.at(0).get<std::string>(), Value::parse(arguments.at(1).get<std::string>())});
    }
    return replies;
}

/// Like the real page's, it differs from document to document.
std::string WindowsGame::callback_id() {
    await({"document"});
    // After one reload this is "callback/2", so calls to the former page's handler no longer
    // count.
    return fmt::format("callback/{}", events({"document"}).size());
}

} // namespace qwk::test
