// Too long for scripts/test; scripts/soak runs it.

#include "e2e/linux_game.h"
#include "e2e/windows_game.h"

#include "assets/entry_cache.h"
#include "embedded/soak.js.h"
#include "support/results.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace qwk::test {
namespace {

constexpr int ROUNDS = 100;
constexpr int PER_ROUND = 1000;

// Together half as much again as the cache holds.
constexpr int SMALL_COUNT = 1000;
constexpr int SMALL_SIZE = 16 * 1024;
constexpr int LARGE_COUNT = 32;
constexpr int LARGE_SIZE = 4 * 1024 * 1024;

std::vector<PackedFile> numbered_files() {
    std::vector<PackedFile> files;
    for (int number = 0; number < SMALL_COUNT + LARGE_COUNT; ++number) {
        std::string content(number < SMALL_COUNT ? SMALL_SIZE : LARGE_SIZE, '\0');
        for (int value = number; char& byte : content)
            byte = static_cast<char>(value++ % 251);
        files.push_back({fmt::format("{}.bin", number), std::move(content)});
    }
    return files;
}

long status_figure(const Path& task, std::string_view name) {
    std::ifstream status(task / "status");
    for (std::string word; status >> word;)
        if (long figure = 0; word == name && status >> figure)
            return figure;
    return 0;
}

long wakings_of_all_threads(const Path& process) {
    long wakings = 0;
    for (const Path& thread : std::filesystem::directory_iterator(process / "task"))
        wakings += status_figure(thread, "voluntary_ctxt_switches:");
    return wakings;
}

struct Usage {
    long threads;
    long handles;
    long resident_kib;
};

/// Leaves the page for one that does nothing, and waits until every thread of the shell has slept through a whole
/// while.
Usage usage_at_rest(LinuxGame& game) {
    const Path process = fmt::format("/proc/{}", game.process().pid());
    const auto has_slept = [&] {
        const long wakings = wakings_of_all_threads(process);
        std::this_thread::sleep_for(std::chrono::seconds(20));
        return wakings_of_all_threads(process) == wakings;
    };
    // A key brings the probe back, since nothing that polls may be left in the page.
    game.leave_page("onkeydown = () => location.reload()");
    EXPECT_TRUE(eventually(has_slept, std::chrono::minutes(3))) << "something polls";

    const std::filesystem::directory_iterator handles(process / "fd");
    const Usage usage{status_figure(process, "Threads:"), std::distance(handles, {}), status_figure(process, "VmRSS:")};
    fmt::print("at rest: {} threads, {} handles, {} KiB resident\n", usage.threads, usage.handles, usage.resident_kib);
    run_command({"xdotool", "key", "space"});
    return usage;
}

TEST(Soak, LeavesNoTraceInTheLinuxProgram) {
    LinuxGame game({
        .packed = numbered_files(),
        .pack_options = {.parts = 2, .encrypted = true},
        .files = {{"app/soak.js", std::string(embedded::soak_js)}},
    });
    const Value files = {
        {"smallCount", SMALL_COUNT}, {"smallSize", SMALL_SIZE}, {"largeCount", LARGE_COUNT}, {"largeSize", LARGE_SIZE}};
    const auto play = [&](std::string_view call) {
        must(game.evaluate(fmt::format("await (await import('/soak.js')).{}({}, {})", call, PER_ROUND, files.dump())));
        game.reload();
    };
    play("warmUp");
    const Usage before = usage_at_rest(game);

    for (int round = 0; round < ROUNDS; ++round)
        play("round");
    fmt::print("{0} requests and {0} calls over {1} pages, all answered rightly\n", ROUNDS * PER_ROUND, ROUNDS);

    const Usage after = usage_at_rest(game);
    EXPECT_LE(after.threads, before.threads);
    EXPECT_LE(after.handles, before.handles);
    EXPECT_LE(after.resident_kib - before.resident_kib, static_cast<long>(CACHE_TOTAL_LIMIT / 1024));
    EXPECT_EQ(game.close(), 0);
    EXPECT_FALSE(game.process().errors().contains("quenwick-shell:")) << game.process().errors();
}

struct Exchange {
    Record request;
    std::string status;
    std::string_view body;
};

/// A whole file, a range or a miss. One in a hundred is for a large file, which the stand-in gets only a range of.
Exchange pick_exchange(const std::string& id, const std::vector<PackedFile>& files, std::mt19937& random) {
    const bool is_large = random() % 100 == 0;
    const PackedFile& file = files[is_large ? SMALL_COUNT + random() % LARGE_COUNT : random() % SMALL_COUNT];
    const std::string url = "http://qwkasset.localhost/" + file.name;
    const auto kind = random() % 5;
    if (kind == 0)
        return {{"request", id, "GET", url + ".absent"}, "404", "not found"};
    if (kind == 1 && !is_large)
        return {{"request", id, "GET", url}, "200", file.content};
    const std::size_t start = random() % file.content.size();
    const std::string_view part = std::string_view(file.content).substr(start, 1 + random() % 2048);
    const std::string range = fmt::format("bytes={}-{}", start, start + part.size() - 1);
    return {{"request", id, "GET", url, "Range", range}, "206", part};
}

void play_burst(WindowsGame& game, int number, const std::vector<PackedFile>& files) {
    std::mt19937 random(number);
    std::map<std::string, Exchange> open;
    std::vector<Record> requests;
    for (int i = 0; i < PER_ROUND; ++i) {
        const std::string id = fmt::format("{}/{}", number, i);
        requests.push_back(open.emplace(id, pick_exchange(id, files, random)).first->second.request);
    }
    game.forget("response");
    game.send_at_once(requests);
    game.await({"response"}, PER_ROUND - 1);

    for (const Record& response : game.events({"response"})) {
        const auto exchange = open.extract(response.at(0));
        ASSERT_TRUE(exchange) << "a second answer to " << response.at(0);
        ASSERT_EQ(response.at(1), exchange.mapped().status) << response.at(0);
        ASSERT_TRUE(response.at(4) == exchange.mapped().body) << "wrong bytes for " << response.at(0);
    }
}

/// Threads and handles.
std::pair<int, int> measure(WindowsGame& game) {
    game.forget("usage");
    game.send({"measure"});
    const Record usage = game.await({"usage"});
    return {std::stoi(usage.at(0)), std::stoi(usage.at(1))};
}

TEST(Soak, LeavesNoTraceInTheWindowsProgram) {
    const std::vector<PackedFile> files = numbered_files();
    WindowsGame game({.packed = files, .pack_options = {.parts = 2, .encrypted = true}});
    const auto before = measure(game);
    fmt::print("at first: {} threads, {} handles\n", before.first, before.second);

    for (int burst = 0; burst < ROUNDS; ++burst)
        ASSERT_NO_FATAL_FAILURE(play_burst(game, burst, files));
    fmt::print("{} requests in {} bursts, each answered once and rightly\n", ROUNDS * PER_ROUND, ROUNDS);

    // A lock makes itself an event when it is first contended, and keeps it. The program has fewer locks than this.
    constexpr int lock_events = 10;
    std::pair<int, int> after;
    EXPECT_TRUE(eventually([&] {
        after = measure(game);
        return after.first <= before.first && after.second <= before.second + lock_events;
    }));
    fmt::print("at last: {} threads, {} handles\n", after.first, after.second);
    EXPECT_EQ(game.close(), 0);
    EXPECT_EQ(game.process().errors(), "");
}

} // namespace
} // namespace qwk::test
