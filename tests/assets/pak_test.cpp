#include "assets/pak.h"

#include "support/pack_writer.h"
#include "support/results.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

using Names = std::vector<std::string>;

const PackConfig SINGLE{PackLayout::single};
const std::string BAD_MAGIC = "qwk.pak: bad magic";
const std::string AUTH_FAILED = "qwk.pak: authentication failed (wrong key or tampered data)";
const std::string NONCE = "00112233445566778899aAbB";
constexpr std::size_t MIB = 1024 * 1024;

/// The content, or the text of the error.
std::string read_text(const Pak& pak, std::string_view name) {
    const auto content = read_entry(pak, name);
    return content ? std::string(text_of(content->view())) : format_pak_error(content.error());
}

std::string opening_of(const std::vector<std::string>& parts) {
    const TempFolder folder;
    for (std::size_t i = 0; i < parts.size(); ++i)
        folder.write(parts.size() == 1 ? "qwk.pak" : part_file_name(i + 1), parts[i]);
    const PackConfig multi{PackLayout::multi, static_cast<std::uint32_t>(parts.size())};
    return outcome_of(open_pak(folder.path(), parts.size() == 1 ? SINGLE : multi));
}

std::string patched(std::string bytes, std::size_t offset, std::string_view patch) {
    return bytes.replace(offset, patch.size(), patch);
}

// The fixture was sealed by the packer in docs/pack-format.md, which shares no code with the shell.
TEST(Pak, OpensWhatAnotherImplementationSealed) {
    const PackConfig halves_of_the_built_in_key{PackLayout::single, 1, true,
                                                "A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF",
                                                "d1d4c7cdd3ccc5cc85c6dacec280deced3da9fd5dbc7dbd6cc94d1dec590c88e"};
    const PackConfig unused_key{PackLayout::single, 1, false, std::string(64, '1'), std::string(64, '2')};
    for (const PackConfig& config : {SINGLE, halves_of_the_built_in_key, unused_key}) {
        const auto pak = must(open_pak(platform::path_from_text(SEALED_BY_NODE), config));
        EXPECT_EQ(list_entries(*pak), (Names{"data/é.bin", "empty", "index.html"}));
        EXPECT_EQ(read_text(*pak, "index.html"), "<h1>Sealed elsewhere</h1>");
        EXPECT_EQ(read_text(*pak, "data/é.bin"), "café");
        EXPECT_EQ(read_text(*pak, "empty"), "");
        EXPECT_EQ(pak->entries.at("index.html").mime, "text/html");
    }
}

TEST(Pak, ReadsEveryEntryOfEveryLayout) {
    const std::vector<PackedFile> files{{"é", "1"}, {"b", "22"}, {"a/x", "333"}, {"a", std::string(70'000, '4')}};
    for (const PackOptions options : {PackOptions{1, false}, {1, true}, {2, false}, {5, true}}) {
        const TempFolder folder;
        const auto pak = must(open_pak(folder.path(), write_pack(folder.path(), files, options)));
        EXPECT_EQ(pak->pak_parts.size(), options.parts);
        EXPECT_EQ(list_entries(*pak), (Names{"a", "a/x", "b", "é"}));
        for (const PackedFile& file : files)
            EXPECT_EQ(read_text(*pak, file.name), file.content) << options.parts;
        EXPECT_EQ(read_text(*pak, "A"), "qwk.pak: no entry \"A\"");
        EXPECT_EQ(read_text(*pak, "../a"), "qwk.pak: rejected path \"../a\"");
    }
}

TEST(Pak, SaysWhichFileOrKeyIsMissing) {
    const TempFolder folder;
    const std::string key(64, 'a');
    write_pack(folder.path(), {{"a", "1"}}, {.parts = 2});
    folder.write("qwk.pak/a folder", "");
    folder.write("qwk.pak.004", "beyond the gap");
    const auto count_error = [&](int expected) {
        return fmt::format("expected {} pak parts (qwk.pak.001..) in {}, found 2: keep every part file next to the "
                           "program",
                           expected, platform::path_to_text(folder.path()));
    };
    const std::pair<PackConfig, std::string> cases[] = {
        {{PackLayout::multi, 2}, "ok"},
        {{PackLayout::multi, 4, true}, count_error(4)},
        {{PackLayout::multi, 1}, count_error(1)},
        {{PackLayout::single, 1, true}, platform::path_to_text(folder / "qwk.pak") + " is missing"},
        {{PackLayout::multi, 2, true}, "missing pack.keyMask"},
        {{PackLayout::multi, 2, true, key, "zz"}, "missing pack.keyMasked"},
        {{PackLayout::multi, 2, true, key, key}, AUTH_FAILED},
    };
    for (const auto& [config, expected] : cases)
        EXPECT_EQ(outcome_of(open_pak(folder.path(), config)), expected);
}

TEST(Pak, ChecksHeaderAndManifestInOrder) {
    const std::string smallest = seal_manifest("");
    const std::string bad_manifest = "qwk.pak: bad manifest: ";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{seal_manifest(R"({"made by": [1], "files": {}})")}, "ok"},
        {{seal_manifest("[{}]"), "x"}, "ok"},
        {{"", ""}, "qwk.pak: corrupt: invalid part length 0"},
        {{"", "x"}, BAD_MAGIC},
        {{smallest.substr(0, 40)}, BAD_MAGIC},
        {{patched(smallest, 6, "!\x02")}, BAD_MAGIC},
        {{patched(patched(smallest, 21, "\x0F"), 7, "\x02\x01")}, "qwk.pak: unsupported version 258"},
        {{patched(smallest, 21, "\x0F")}, "qwk.pak: corrupt: manifest length 15"},
        {{patched(smallest, 21, "\x11"), "x"}, "qwk.pak: corrupt: manifest length 17"},
        {{smallest}, bad_manifest + "EOF while parsing a value at line 1 column 0"},
        {{seal_manifest("{}")}, bad_manifest + "missing field `files` at line 1 column 2"},
        {{seal_manifest("[{}] x")}, bad_manifest + "trailing characters at line 1 column 6"},
        {{seal_manifest("[true]")}, bad_manifest + "invalid type: boolean `true`, expected a map at line 1 column 5"},
        {{seal_manifest(R"([{"a":[1]}])")},
         bad_manifest + "invalid length 1, expected struct ManifestEntry with 5 elements at line 1 column 9"},
    };
    for (const auto& [parts, expected] : cases)
        EXPECT_EQ(opening_of(parts), expected);
}

TEST(Pak, HoldsPartsAndManifestToTheirLargestSizes) {
    const std::string empty = seal_manifest("[{}]");
    const std::tuple<std::string, std::uint64_t, std::string> cases[] = {
        {empty, 1'572'863'999, "ok"},
        {empty, 1'572'864'000, "qwk.pak: corrupt: invalid part length 1572864000"},
        {patched(empty, 21, {"\0\0\0\4", 4}), 65 * MIB, AUTH_FAILED},
        {patched(empty, 21, {"\1\0\0\4", 4}), 65 * MIB, "qwk.pak: corrupt: manifest length 67108865"},
    };
    for (const auto& [start, length, expected] : cases) {
        const TempFolder folder;
        folder.write_sparse("qwk.pak", start, length);
        EXPECT_EQ(outcome_of(open_pak(folder.path(), SINGLE)), expected);
    }
}

std::string listing(std::string_view name, std::uint64_t offset, std::uint32_t len = 20, std::uint32_t raw_len = 4,
                    std::string_view nonce = NONCE) {
    return fmt::format(R"("{}": {{"offset": {}, "len": {}, "raw_len": {}, "nonce": "{}", "mime": "", "more": 0}})",
                       name, offset, len, raw_len, nonce);
}

TEST(Pak, ChecksEachEntryInOrder) {
    const std::string out_of_bounds = "qwk.pak: bad manifest: entry a out of bounds";
    // The manifest ends at 400, the first part at 500 and the second at 600.
    const std::pair<std::string, std::string> cases[] = {
        {listing("a", 400) + "," + listing("sharing its bytes", 410), "ok"},
        {listing("a", 480) + "," + listing("b", 500) + "," + listing("c", 580), "ok"},
        {listing("a", 0) + "," + listing("a", 400), "ok"},
        {listing("../a", 0, 0, 0, ""), "qwk.pak: rejected path \"../a\""},
        {listing("a", 0, 0, 0, NONCE + "0"), "qwk.pak: bad manifest: bad nonce for a"},
        {listing("a", 400, 20, 4, patched(NONCE, 0, "g")), "qwk.pak: bad manifest: bad nonce for a"},
        {listing("a", 0, 19, 4), "qwk.pak: bad manifest: len/raw_len mismatch for a"},
        {listing("a", 400, 15, UINT32_MAX), "qwk.pak: bad manifest: len/raw_len mismatch for a"},
        {listing("a", 399), out_of_bounds},
        {listing("a", 581), out_of_bounds},
        {listing("a", UINT64_MAX - 9), out_of_bounds},
        {listing("b", 481) + "," + listing("a", 0), out_of_bounds},
        {listing("a", 481), "qwk.pak: corrupt: entry a crosses a part boundary"},
    };
    for (const auto& [files, expected] : cases) {
        const std::string start = seal_manifest(fmt::format("{:359}", R"({"files": {)" + files + "}}"));
        ASSERT_EQ(start.size(), 400);
        EXPECT_EQ(opening_of({start + std::string(100, 'x'), std::string(100, 'x')}), expected) << files;
    }
}

TEST(Pak, NoticesAFlippedBitAnywhere) {
    const TempFolder folder;
    write_pack(folder.path(), {{"a", "content", ""}});
    const std::string intact = folder.read("qwk.pak");
    const std::size_t entry_start = intact.size() - 7 - 16;

    for (std::size_t bit = 0; bit < intact.size() * 8; ++bit) {
        const std::size_t at = bit / 8;
        std::string damaged = intact;
        damaged[at] ^= static_cast<char>(1 << bit % 8);
        folder.write("qwk.pak", damaged);

        const auto pak = open_pak(folder.path(), SINGLE);
        ASSERT_EQ(pak.has_value(), at >= entry_start) << "bit " << bit;
        const std::uint32_t manifest_len = load_little_endian<std::uint32_t>(bytes_of(damaged), 21);
        std::string expected = AUTH_FAILED;
        if (at < 7)
            expected = BAD_MAGIC;
        else if (at < 9)
            expected = fmt::format("qwk.pak: unsupported version {}", 1 ^ 1 << (bit - 56));
        else if (manifest_len < 16 || manifest_len > intact.size() - 25)
            expected = fmt::format("qwk.pak: corrupt: manifest length {}", manifest_len);
        ASSERT_EQ(pak ? read_text(**pak, "a") : pak.error(), expected) << "bit " << bit;
        ASSERT_TRUE(!pak || (*pak)->cache.queue.empty());
    }
}

TEST(Pak, KeepsServingWhatSurvivesWhenAPartIsCutShort) {
    const TempFolder folder;
    const auto pak =
        must(open_pak(folder.path(), write_pack(folder.path(), {{"before", "1"}, {"cut", "22"}, {"cached", "333"}})));
    ASSERT_EQ(read_text(*pak, "cached"), "333");

    std::filesystem::resize_file(folder / "qwk.pak", pak->entries.at("cached").part_offset - 1);
    EXPECT_EQ(read_text(*pak, "cut"), "qwk.pak I/O error: failed to fill whole buffer");
    EXPECT_EQ(read_text(*pak, "before"), "1");
    EXPECT_EQ(read_text(*pak, "cached"), "333");
}

SharedBytes bytes_of_size(std::size_t size) {
    return SharedBytes(must(Buffer::allocate(size)));
}

/// From the least to the most recently used.
std::string names_in(const EntryCache& cache) {
    std::string names;
    for (const EntryCache::Pair& pair : cache.queue)
        names += pair.name;
    return names;
}

TEST(EntryCache, EvictsTheLeastRecentlyUsedOnceOverItsLimit) {
    EntryCache cache;
    cache_insert(cache, "0", bytes_of_size(0));
    for (const char* name : {"a", "b", "c"})
        cache_insert(cache, name, bytes_of_size(32 * MIB));
    EXPECT_TRUE(cache_lookup(cache, "a"));
    EXPECT_EQ(names_in(cache), "0bca");

    cache_insert(cache, "d", bytes_of_size(1));
    EXPECT_EQ(names_in(cache), "cad");
    EXPECT_EQ(cache.total_bytes, 64 * MIB + 1);
    EXPECT_FALSE(cache_lookup(cache, "b"));
}

TEST(EntryCache, IgnoresWhatIsTooLargeOrAlreadyThere) {
    EntryCache cache;
    cache_insert(cache, "a", SharedBytes("first"));
    cache_insert(cache, "b", SharedBytes("b"));
    cache_insert(cache, "a", SharedBytes("second"));
    cache_insert(cache, "c", bytes_of_size(32 * MIB + 1));
    EXPECT_EQ(names_in(cache), "ab");
    EXPECT_EQ(cache.total_bytes, 6);
    EXPECT_EQ(text_of(cache_lookup(cache, "a").value().view()), "first");
}

} // namespace
} // namespace qwk::test
