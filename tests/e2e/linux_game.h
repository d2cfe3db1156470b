#pragma once

#include "e2e/game.h"

namespace qwk::test {

/// A page in which `LinuxGame::evaluate` works, with this body.
std::string probed_page(std::string_view body = "");

/// The Linux program with a real page. Unless the setup brings an "index.html", an empty `probed_page` is shown.
class LinuxGame final : public Game {
public:
    explicit LinuxGame(GameSetup setup = {});

    /// Runs the body of an async function in the page, and gives what it returns or throws.
    Result<Value> evaluate(std::string_view body);
    /// Runs a statement that leaves the page. The next `evaluate` waits for the next page.
    void leave_page(std::string_view statement);

    Result<Value> invoke(const std::string& command, const Value& arguments = Value::object()) override;
    void invoke_at_once(const std::string& command, const std::vector<Value>& arguments) override;
    std::vector<Value> callback_values() override;
    void reload() override { leave_page("location.reload()"); }

    /// Starts the program again, once it has ended, in the same folder and with the same user data.
    void restart();

    /// The addresses that have been handed to the browser.
    std::vector<std::string> opened_links() const;
    /// The home, data and temporary folders of the run lie in here.
    const TempFolder& home() const { return home_; }
    Path temp_folder() const { return home_ / "tmp"; }

private:
    GameSetup setup_;
    TempFolder home_;
    Path program_;
    int probes_run_ = 0;
};

} // namespace qwk::test
