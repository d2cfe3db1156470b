#include "e2e/linux_game.h"

#include "base/text.h"
#include "embedded/probe.js.h"
#include "support/results.h"
#include "support/wait.h"
#include "url/percent_encoding.h"

namespace qwk::test {
namespace {

constexpr std::string_view BROWSER = R"(#!/bin/sh
case $1 in
    https://probe.test/*) name=${1%%\?*}; printf '%s\n' "${1#*\?}" >"$HOME/results/${name##*/}" ;;
    *) printf '%s\n' "$1" >>"$HOME/opened" ;;
esac
)";

} // namespace

std::string probed_page(std::string_view body) {
    // The script follows the body, so the elements exist when it runs. Without a margin, points of
    // the page equal points of the window.
    return fmt::format(
        R"(<!doctype html><meta charset="utf-8"><body style="margin:0">{}<script src="/probe.js"></script>)", body);
}

LinuxGame::LinuxGame(GameSetup setup) : setup_(std::move(setup)) {
    setup_.config["allowedExternalHosts"].push_back("probe.test");
    // `emplace` keeps a page that the setup brought.
    setup_.files.emplace("app/index.html", probed_page());
    setup_.files.emplace("app/probe.js", embedded::probe_js);
    std::filesystem::permissions(home_.write("bin/xdg-open", BROWSER), std::filesystem::perms::owner_all);
    std::filesystem::create_directory(temp_folder());
    program_ = install(QWK_LINUX_PROGRAM, setup_);
    restart();
}

void LinuxGame::restart() {
    // Numbers start again at 0, so an old results/0 would pass for the first answer of the new
    // run.
    probes_run_ = 0;
    std::filesystem::remove_all(folder() / "app/probe");
    std::filesystem::remove_all(home_ / "results");
    std::filesystem::create_directory(home_ / "results");
    start({program_}, setup_,
          {
              {"HOME", home_.path()},
              {"XDG_DATA_HOME", home_ / "data"},
              {"TMPDIR", temp_folder()},
              {"PATH", (home_ / "bin").string() + ":" + std::getenv("PATH")},
          });
}

Result<Value> LinuxGame::evaluate(std::string_view body) {
    const int number = probes_run_++;
    folder().write(fmt::format("app/probe/{}.js", number), fmt::format("export default async () => {{ {} }};", body));

    std::string line;
    const auto is_over = [&] {
        line = home_.read(fmt::format("results/{}", number));
        // A program that has ended cannot answer any more, so the wait stops early.
        return line.ends_with('\n') || process().has_ended();
    };
    // Checked again, because the program may have answered just before it ended.
    if (!eventually(is_over) || !line.ends_with('\n'))
        throw std::runtime_error(fmt::format("no result of `{}`; the program wrote: {}", body, process().errors()));
    const Value outcome = Value::parse(percent_decode(line));
    if (outcome.contains("error"))
        return fail(outcome["error"].get<std::string>());
    return outcome["value"];
}

void LinuxGame::leave_page(std::string_view statement) {
    // Only stored here, so that this probe can report its result before the page goes.
    must(evaluate(fmt::format("window.afterProbe = () => {{ {} }};", statement)));
}

Result<Value> LinuxGame::invoke(const std::string& command, const Value& arguments) {
    // The arguments are dumped twice: once to JSON, once more to a string literal holding it.
    // Parsing that in the page lets `revive` swap each `HANDLER` for a function.
    return evaluate(
        fmt::format(R"(const revive = (_key, value) => value === "{}" ? (v) => callbackValues.push(v) : value;
                                   return __qwkBridge.invoke({}, JSON.parse({}, revive));)",
                    HANDLER, Value(command).dump(), Value(arguments.dump()).dump()));
}

void LinuxGame::invoke_at_once(const std::string& command, const std::vector<Value>& arguments) {
    // `map` starts all the calls before any is awaited. Arguments go in as plain JSON, so a
    // `HANDLER` would stay a string.
    must(evaluate(fmt::format("await Promise.all({}.map((each) => __qwkBridge.invoke({}, each)));",
                              Value(arguments).dump(), Value(command).dump())));
}

std::vector<Value> LinuxGame::callback_values() {
    // The list lives in the page and is lost with it.
    return must(evaluate("return callbackValues;")).get<std::vector<Value>>();
}

std::vector<std::string> LinuxGame::opened_links() const {
    const std::string lines = home_.read("opened");
    const auto links = split(lines, '\n');
    // The last piece, after the final newline, is no link.
    return {links.begin(), links.end() - 1};
}

} // namespace qwk::test
