#include "assets/pak.h"

#include "support/pack_writer.h"
#include "support/results.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <latch>
#include <random>
#include <thread>

namespace qwk::test {
namespace {

/// Small files to contend for the cache, and enough large ones to overflow it.
std::vector<PackedFile> distinct_files() {
    std::vector<PackedFile> files;
    for (int i = 0; i < 60; ++i) {
        const std::size_t size = i % 2 == 0 ? 100 + i : CACHE_TOTAL_LIMIT / 24 + i;
        files.push_back({fmt::format("file-{}", i), std::string(size, static_cast<char>(i))});
    }
    return files;
}

TEST(PakThreads, EachGetsTheRightBytesWhileTheCacheEvicts) {
    const TempFolder folder;
    const std::vector<PackedFile> files = distinct_files();
    const auto pak = must(open_pak(folder.path(), write_pack(folder.path(), files, {.parts = 3, .encrypted = true})));

    constexpr int THREADS = 8;
    std::latch start(THREADS);
    const auto read_all = [&](int seed) {
        std::vector<const PackedFile*> order;
        for (const PackedFile& file : files)
            order.push_back(&file);
        std::ranges::shuffle(order, std::mt19937(seed));
        start.arrive_and_wait();
        for (const PackedFile* file : order) {
            const auto content = read_entry(*pak, file->name);
            EXPECT_TRUE(content && text_of(content->view()) == file->content) << file->name;
        }
    };
    std::vector<std::jthread> threads;
    // Two threads share each order, so that they miss the same entry at the same time.
    for (int i = 0; i < THREADS; ++i)
        threads.emplace_back(read_all, i / 2);
    threads.clear();

    std::uint64_t cached_bytes = 0;
    for (const EntryCache::Pair& pair : pak->cache.queue)
        cached_bytes += pair.plaintext.size();
    EXPECT_EQ(pak->cache.total_bytes, cached_bytes);
    EXPECT_LT(pak->cache.queue.size(), files.size());
}

} // namespace
} // namespace qwk::test
