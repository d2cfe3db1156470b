// The stops of start-up, which come before any window. Built once, and run against each back end.

#include "e2e/game.h"

#include "base/text.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

constexpr std::string_view FOLDER = "Spiel é 星";

std::string config_with(std::string_view members) {
    return fmt::format(R"({{"qwkConfigVersion": 1, "name": "Game", {}}})", members);
}

class Startup : public testing::Test {
protected:
    Startup() {
        std::filesystem::create_directory(root_ / FOLDER);
        std::filesystem::copy_file(back_end().program, program_);
    }

    ChildProcess start_through(std::vector<std::string> runner) const {
        runner.push_back(program_);
        return ChildProcess(runner);
    }

    /// In the line, "<dir>" is the program's folder and "<file>" its configuration, as the quoted form shows them.
    void expect_stop(std::string_view line) const {
        const auto shown = [](const Path& path) { return replace_all(back_end().native_path(path), "\\", "\\\\"); };
        const std::string expected = replace_all(replace_all(line, "<dir>", shown(root_ / FOLDER)), "<file>",
                                                 shown(root_ / FOLDER / "qwk.config.json"));
        ChildProcess shell = start_through(back_end().runner);
        EXPECT_EQ(shell.wait(), 1);
        EXPECT_EQ(shell.errors(), expected + "\n");
    }

    TempFolder root_;
    Path program_ = root_ / FOLDER / back_end().program.filename();
};

TEST_F(Startup, StopsWithoutAConfigurationFile) {
    const auto not_found = R"line(load qwk.config.json: "qwk.config.json not found (looked in: <dir>)")line";
    expect_stop(not_found);
    std::filesystem::create_directory(root_ / FOLDER / "qwk.config.json");
    expect_stop(not_found);
}

TEST_F(Startup, StopsOnABrokenConfiguration) {
    const std::pair<std::string, std::string_view> cases[] = {
        {"\xFF", R"(load qwk.config.json: "<file>: stream did not contain valid UTF-8")"},
        {"\uFEFF{}", R"line(load qwk.config.json: "qwk.config.json: expected value at line 1 column 1 (<file>)")line"},
        {config_with(R"("identifier": "é\t")"), R"(load qwk.config.json: "qwk.config.json: identifier \"é\\t\" )"
                                                R"line(is not a valid reverse-DNS identifier (<file>)")line"},
        {config_with(R"("identifier": "a.b")"),
         R"line(game version: Error("empty string, expected a semver version"))line"},
    };
    for (const auto& [config, line] : cases) {
        root_.write(fmt::format("{}/qwk.config.json", FOLDER), config);
        expect_stop(line);
    }
}

TEST_F(Startup, StopsJustTheSameWithoutStandardStreams) {
    ChildProcess shell = start_through(back_end().runner_without_streams);
    EXPECT_EQ(shell.wait(), 1);
    EXPECT_EQ(shell.errors() + shell.output(), "");
}

} // namespace
} // namespace qwk::test
