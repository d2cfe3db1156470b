/*
 * Sets up a folder with configuration, files and a copy of the program, runs it, and works its
 * window from outside through X tools. `install` comes first and gives the path that a back end
 * puts into the command for `start`. The window's number is looked up on first use and then shared
 * by clicks, colour checks and closing.
 */
#include "e2e/game.h"

#include "base/text.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qwk::test {

Path Game::install(const Path& program, const GameSetup& setup) {
    Value config = {
        {"qwkConfigVersion", 1}, {"name", "Test Game"}, {"identifier", "com.example.test"}, {"version", "1.2.3"}};
    if (!setup.packed.empty())
        config["pack"] = Value::parse(pack_config_json(write_pack(folder_.path(), setup.packed, setup.pack_options)));
    // Merged last, so the test's values win over the defaults and the pack, and a null removes a
    // key.
    config.merge_patch(setup.config);
    folder_.write("qwk.config.json", config.dump());
    for (const auto& [name, content] : setup.files)
        folder_.write(name, content);

    Path copy = folder_.path() / program.filename();
    // Fails if the copy exists already, so a folder is installed into once.
    std::filesystem::copy_file(program, copy);
    return copy;
}

void Game::start(const std::vector<std::string>& command, const GameSetup& setup, Environment environment) {
    // The launcher leads because it turns into the program, and the test's arguments trail.
    std::vector<std::string> words = setup.launcher;
    words.insert(words.end(), command.begin(), command.end());
    words.insert(words.end(), setup.arguments.begin(), setup.arguments.end());
    // The test's variables replace those of the back end.
    for (const auto& [name, value] : setup.environment)
        environment[name] = value;
    // A new process has a new window, so the old number must not be reused.
    window_id_.clear();
    process_.emplace(words, environment);
}

std::string Game::window_id(const std::string& title) {
    const auto is_shown = [&] {
        // `--all` demands both the process and the whole title, which is matched as a regular
        // expression.
        ChildProcess search({"xdotool", "search", "--all", "--onlyvisible", "--limit", "1", "--pid",
                             std::to_string(process().pid()), "--name", "^" + title + "$"});
        if (search.wait() == 0)
            window_id_ = trim(search.output());
        return !window_id_.empty();
    };
    if (window_id_.empty() && !eventually(is_shown))
        throw std::runtime_error("no window appeared; the program wrote: " + process().errors());
    return window_id_;
}

void Game::click(int x, int y, int button) {
    run_command({"xdotool", "mousemove", "--window", window_id(), std::to_string(x), std::to_string(y), "click",
                 std::to_string(button)});
}

bool Game::comes_to_show(int x, int y, std::string_view colour) {
    return eventually([&] { return shows_colour(window_id(), x, y, colour); });
}

int Game::close() {
    // Asks through the window manager, so the program can still shut down in its own way.
    run_command({"wmctrl", "-i", "-c", window_id()});
    return process().wait();
}

bool shows_colour(const std::string& window, int x, int y, std::string_view colour) {
    // Point 12, 12 becomes "1x1+12+12". The text output writes hex digits in capitals, so `colour`
    // must too.
    const std::string pixel = fmt::format("1x1+{}+{}", x, y);
    return run_command({"import", "-silent", "-window", window, "-crop", pixel, "-depth", "8", "txt:"})
        .contains(colour);
}

void expect_answers(Game& game, const std::vector<ExpectedAnswer>& rows) {
    for (const auto& [command, expected, arguments] : rows) {
        const auto answer = game.invoke(command, arguments);
        // A refusal is put in the same form as an expected one. A mismatch is reported and the
        // remaining rows still run.
        EXPECT_EQ(answer ? *answer : refusal(answer.error()), expected) << command << " with " << arguments;
    }
}

} // namespace qwk::test
