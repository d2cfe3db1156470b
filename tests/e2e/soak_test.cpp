// Too long for scripts/test; scripts/soak runs it.

#include "e2e/linux_game.h"

#include "assets/entry_cache.h"
#include "embedded/soak.js.h"
#include "support/results.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <fstream>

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

TEST(Soak, LeavesNoTrace) {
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

} // namespace
} // namespace qwk::test
