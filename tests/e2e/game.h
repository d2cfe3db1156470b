#pragma once

#include "base/result.h"
#include "support/child_process.h"
#include "support/pack_writer.h"
#include "support/temp_folder.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qwk::test {

using Value = nlohmann::json;

/// Stands among a command's arguments for a function of the page, whose calls `Game::callback_values` collects.
inline constexpr const char* HANDLER = "<handler>";

struct GameSetup {
    /// Merged into a minimal configuration of "Test Game" 1.2.3, identified as "com.example.test".
    Value config = Value::object();
    /// Sealed into a pack, if there are any.
    std::vector<PackedFile> packed;
    PackOptions pack_options;
    /// By their names within the program's folder, such as "app/index.html".
    std::map<std::string, std::string> files;
    Environment environment;
    /// A command that sets the stage and then becomes the program.
    std::vector<std::string> launcher;
    std::vector<std::string> arguments;
};

/// The real program, running in a folder of its own.
class Game {
public:
    virtual ~Game() = default;

    /// Calls a command as the game's page would. Throws if no answer comes.
    virtual Result<Value> invoke(const std::string& command, const Value& arguments = Value::object()) = 0;
    /// Calls it once with each of the arguments, all before the first answer.
    virtual void invoke_at_once(const std::string& command, const std::vector<Value>& arguments) = 0;
    /// What the current page's `HANDLER`s have been called with so far.
    virtual std::vector<Value> callback_values() = 0;
    /// Leaves the page for a new one.
    virtual void reload() = 0;

    const TempFolder& folder() const { return folder_; }
    ChildProcess& process() { return *process_; }

    /// The X server's number for the window with that title, once it is shown.
    std::string window_id(const std::string& title = "Test Game");
    /// Clicks with the real pointer, at a point of the window's content.
    void click(int x, int y, int button = 1);
    /// Waits until a point of the window's content has that colour.
    bool comes_to_show(int x, int y, std::string_view colour);
    /// Closes the window as a player would, and gives the exit status.
    int close();

protected:
    /// Writes the configuration, the pack and the files, and copies the program beside them. Gives the copy's path.
    Path install(const Path& program, const GameSetup& setup);
    void start(const std::vector<std::string>& command, const GameSetup& setup, Environment environment);

private:
    TempFolder folder_;
    std::optional<ChildProcess> process_;
    std::string window_id_;
};

/// Whether a point of that X window, or of "root", has the colour, written as "#RRGGBB".
bool shows_colour(const std::string& window, int x, int y, std::string_view colour);

struct ExpectedAnswer {
    std::string command;
    /// The result, or a `refusal`.
    Value answer;
    Value arguments = Value::object();
};

inline Value refusal(std::string_view error) {
    return {{"refused with", error}};
}

/// Calls the commands in turn. Each that answers otherwise fails the test.
void expect_answers(Game& game, const std::vector<ExpectedAnswer>& rows);

/// What the tests that both back ends must pass need to know of one. Each test program defines `back_end`.
struct BackEnd {
    Path program;
    /// What comes before the program in a command line; the second leaves it no standard streams.
    std::vector<std::string> runner;
    std::vector<std::string> runner_without_streams;
    /// A path of this machine as the program spells it.
    std::string (*native_path)(const Path&);
    std::unique_ptr<Game> (*start_game)(GameSetup);
};

BackEnd back_end();

inline std::unique_ptr<Game> start_game(GameSetup setup = {}) {
    return back_end().start_game(std::move(setup));
}

} // namespace qwk::test
