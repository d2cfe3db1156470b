#include "e2e/linux_game.h"
#include "e2e/windows_game.h"

#include "support/results.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

struct Case {
    std::string command;
    Value arguments;
    /// The result, or the error.
    Value expected;
};

void check(Game& game, std::initializer_list<Case> cases) {
    for (const auto& [command, arguments, expected] : cases) {
        const auto answer = game.invoke("path." + command, arguments);
        EXPECT_EQ(answer ? *answer : Value(answer.error()), expected) << command << " " << arguments;
    }
}

TEST(PathCommands, FollowPosixRulesOnLinux) {
    LinuxGame game({.launcher = {"env", "--chdir=/usr"}});
    const std::string identifier = must(game.invoke("app.identifier")).get<std::string>();
    const std::initializer_list<Case> cases = {
        {"resolve_directory", {{"directory", "home"}}, game.home().path()},
        {"resolve_directory", {{"directory", "app_data"}}, game.home() / ("data/" + identifier)},
        {"resolve_directory", {{"directory", "program"}, {"path", "/é/./a"}}, game.folder() / "é/a"},
        {"resolve_program", {{"name", "tool"}}, game.folder() / "tool"},
        {"resolve", {{"paths", {"a", "../b/"}}}, "/usr/b"},
        {"normalize", {{"path", "a//b/../c"}}, "a/c"},
        {"join", {{"paths", {"a", "/b"}}}, "a/b"},
        {"dirname", {{"path", "/a/b.c"}}, "/a"},
        {"extname", {{"path", "/a/b.c"}}, ".c"},
        {"basename", {{"path", "/a/b.c"}, {"ext", ".c"}}, "b"},
        {"is_absolute", {{"path", "/a"}}, true},
        {"resolve_directory",
         {{"directory", "attic"}},
         "invalid args `directory` for command `path.resolve_directory`: unknown directory \"attic\""},
        {"resolve_program",
         {{"name", "../sh"}},
         "invalid args `name` for command `path.resolve_program`: \"../sh\" is not a file name"},
    };
    check(game, cases);
    EXPECT_FALSE(game.invoke("path.join", {{"paths", {"a", 1}}}));
}

TEST(PathCommands, FollowWindowsRulesUnderWine) {
    WindowsGame game;
    const std::initializer_list<Case> cases = {
        {"resolve_directory", {{"directory", "program"}, {"path", "é/a"}}, wine_path(game.folder() / "é/a")},
        {"resolve_directory", {{"directory", "shared"}}, R"(C:\users\Public)"},
        {"resolve_program", {{"name", "tool"}}, wine_path(game.folder() / "tool.exe")},
        {"resolve", {{"paths", {"Q:/a", "/b"}}}, R"(Q:\b)"},
        {"is_absolute", {{"path", "/a"}}, false},
    };
    check(game, cases);
    EXPECT_FALSE(game.invoke("path.resolve_program", {{"name", "C:tool"}}));
}

} // namespace
} // namespace qwk::test
