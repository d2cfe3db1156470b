/*
 * Compares how long the sealed shell and the bare window take from launch until the page has
 * loaded the same set of files. The page announces the total number of bytes on standard error,
 * and loading_through waits for that text. The files are made once and written both as a plain
 * folder and as an encrypted pack.
 */
#include "base/json.h"
#include "embedded/load_all.js.h"
#include "platform/random.h"
#include "ratio.h"
#include "support/child_process.h"
#include "support/pack_writer.h"
#include "support/wait.h"

namespace qwk::bench {
namespace {

struct Batch {
    std::size_t count;
    std::size_t size;
};

// Together the batches hold 2000 × 4096 + 16 × 4194304 = 75300864 bytes, the number that the page
// has to report.
constexpr Batch SMALL{2000, 4 * 1024};
constexpr Batch LARGE{16, 4 * 1024 * 1024};

std::vector<test::PackedFile> game_files() {
    std::vector<test::PackedFile> files;
    std::vector<std::string> names;
    for (const auto [count, size] : {SMALL, LARGE}) {
        Bytes content(size);
        for (std::size_t i = 0; i < count; ++i) {
            platform::fill_random(content);
            // Numbering runs on across both batches, from 0.bin to 2015.bin, so no name occurs
            // twice.
            names.push_back(fmt::format("{}.bin", names.size()));
            files.push_back({names.back(), std::string(text_of(content))});
        }
    }
    // Lists only the random files, since only their names were collected. The expected total
    // counts only these too.
    files.push_back({"names.json", Json(names).text()});
    files.push_back({"load_all.js", std::string(embedded::load_all_js)});
    files.push_back({"index.html", R"(<!doctype html><script type="module" src="load_all.js"></script>)"});
    return files;
}

/// From the launch, with new user data, until the page has all its files.
Cost loading_through(const std::vector<std::string>& command) {
    return [command] {
        const std::string report = fmt::format("loaded:{}", SMALL.count * SMALL.size + LARGE.count * LARGE.size);
        // Made before the clock starts and destroyed after the program object, which is gone once
        // seconds_for returns.
        const test::TempFolder data;
        return seconds_for([&] {
            auto program =
                std::make_unique<test::ChildProcess>(command, test::Environment{{"XDG_DATA_HOME", data.path()}});
            if (!test::eventually([&] { return program->errors().contains(report); }))
                throw std::runtime_error("the page did not load: " + program->errors());
            // Handing the program back keeps its shutdown out of the measured time, because
            // seconds_for reads the clock before it destroys the result.
            return program;
        });
    };
}

void page_load_sealed_vs_bare_window(benchmark::State& state) {
    const std::vector<test::PackedFile> files = game_files();
    const test::TempFolder plain;
    for (const test::PackedFile& file : files)
        plain.write(file.name, file.content);

    const test::TempFolder sealed;
    const std::string pack = test::pack_config_json(test::write_pack(sealed.path(), files, {.encrypted = true}));
    sealed.write(CONFIG_FILE_NAME, R"({"qwkConfigVersion": 1, "name": "Load", "identifier": "dev.quenwick.load",
                                       "version": "1.0.0", "pack": )" +
                                       pack + "}");
    // The shell is copied into the folder that holds its config and its pack, and is launched from
    // there.
    std::filesystem::copy_file(QWK_SHELL, sealed / "quenwick-shell");

    limit_ratio(state, 1.15, loading_through({sealed / "quenwick-shell"}),
                loading_through({QWK_BARE_WINDOW, plain.path()}));
}
BENCHMARK(page_load_sealed_vs_bare_window)->Iterations(15);

} // namespace
} // namespace qwk::bench
