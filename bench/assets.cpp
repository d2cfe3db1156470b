/*
 * Measures the asset code as pairs of costs that limit_ratio compares: a cold entry read against a
 * bare read and decrypt, cache hits among many and few entries, opening a large and a small pack,
 * and the memory peak while one huge entry is served. Each benchmark writes its packs to temporary
 * folders first, and its costs then open them or read from them. Preparation stays outside the
 * seconds_for calls, so moving a line into or out of one changes what is compared.
 */
#include "assets/server.h"
#include "ratio.h"
#include "support/pack_writer.h"
#include "support/results.h"
#include "support/temp_folder.h"

#include <gcrypt.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <random>

namespace qwk::bench {
namespace {

using test::must;
using test::PackedFile;

constexpr std::size_t MIB = 1024 * 1024;

struct PackOnDisk {
    explicit PackOnDisk(const std::vector<PackedFile>& files) : config(test::write_pack(folder.path(), files)) {}
    std::shared_ptr<const Pak> open() const { return must(open_pak(folder.path(), config)); }

    // Must stand before config: members are initialised in the order of declaration, and
    // write_pack needs this folder's path.
    test::TempFolder folder;
    PackConfig config;
};

/// In no particular order, which is the harder case for a sorted table.
std::vector<PackedFile> small_files(std::size_t count) {
    std::vector<PackedFile> files;
    for (std::size_t i = 0; i < count; ++i)
        files.push_back({fmt::format("assets/sprites/{:06}.png", i), "content"});
    // The generator has its default seed, so the order is mixed but the same in every run.
    std::ranges::shuffle(files, std::mt19937());
    return files;
}

SharedBytes must_read(const Pak& pak, std::string_view name) {
    return must(or_error_text(read_entry(pak, name)));
}

/// The least that any reader must do, with none of the shell's pack or cipher code in it.
Buffer read_and_decrypt(const platform::File& file, const PakEntry& entry, std::string_view name) {
    // The stored bytes are raw_len bytes of ciphertext with the tag behind them. Decryption works
    // in place, so the returned buffer still ends with the tag.
    Buffer stored = must(file.read_at(entry.part_offset, entry.len));
    std::uint8_t* const text = stored.span().data();
    const Aes256Gcm::Key key = built_in_pack_key();
    Owned<gcry_cipher_hd_t, gcry_cipher_close> cipher;
    // Each call returns zero on success, so the chain stops at the first failure. The order
    // matters: key, nonce, then the entry's name as authenticated data, all before decryption, and
    // the tag check last.
    if (gcry_cipher_open(cipher.put(), GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_GCM, 0) ||
        gcry_cipher_setkey(cipher.get(), key.data(), key.size()) ||
        gcry_cipher_setiv(cipher.get(), entry.nonce.data(), entry.nonce.size()) ||
        gcry_cipher_authenticate(cipher.get(), name.data(), name.size()) ||
        gcry_cipher_decrypt(cipher.get(), text, entry.raw_len, nullptr, 0) ||
        gcry_cipher_checktag(cipher.get(), text + entry.raw_len, Aes256Gcm::TAG_LEN))
        throw std::runtime_error("cannot decrypt");
    return stored;
}

void cold_read_vs_plain_read_and_decrypt(benchmark::State& state) {
    const PackOnDisk pack({{"big", std::string(16 * MIB, 'x')}});
    const auto cold_read = [&] {
        // A newly opened pack for each round keeps an earlier round's cached plaintext from
        // answering, and the opening itself is not timed.
        const auto pak = pack.open();
        return seconds_for([&] { return must_read(*pak, "big"); });
    };
    const auto plain_read = [&] {
        const auto pak = pack.open();
        return seconds_for([&] { return read_and_decrypt(pak->pak_parts[0].reader, pak->entries.at("big"), "big"); });
    };
    limit_ratio(state, 1.15, cold_read, plain_read);
}
BENCHMARK(cold_read_vs_plain_read_and_decrypt)->Iterations(101);

/// The time of one `read_entry`, for a name picked at random among that many cached entries.
Cost cache_hit_among(std::size_t count) {
    const std::vector<PackedFile> files = small_files(count);
    // The PackOnDisk is a temporary that ends with this statement, so the reads below depend on
    // what the pak itself holds.
    const auto pak = PackOnDisk(files).open();
    for (const PackedFile& file : files)
        must_read(*pak, file.name);

    // The names are drawn before the clock starts, so neither the generator nor the copying of
    // strings counts as lookup time.
    std::vector<std::string> wanted(100'000);
    std::ranges::generate(wanted, [&, random = std::mt19937()]() mutable { return files[random() % count].name; });
    return [pak, wanted] {
        const auto read_all = [&] { return std::ranges::for_each(wanted, [&](auto& name) { must_read(*pak, name); }); };
        return seconds_for(read_all) / static_cast<double>(wanted.size());
    };
}

void cache_hit_among_50000_vs_50(benchmark::State& state) {
    // There are 1000 times as many entries on the measured side, so a lookup that scanned them all
    // would go far beyond 10.
    limit_ratio(state, 10, cache_hit_among(50'000), cache_hit_among(50));
}
BENCHMARK(cache_hit_among_50000_vs_50)->Iterations(15);

/// Gives freed memory back to the system, so that the next allocations cost what they would in a new process.
void release_free_memory() {
    malloc_trim(0);
}

// The result refers to the pack instead of copying it, so the pack must outlive the returned Cost.
Cost opening_of(const PackOnDisk& pack) {
    return [&pack] {
        release_free_memory();
        return seconds_for([&] { return pack.open(); });
    };
}

void opening_100000_entries_vs_10000(benchmark::State& state) {
    const PackOnDisk large(small_files(100'000));
    const PackOnDisk small(small_files(10'000));
    // Ten times the entries cost about 10 times as much if the work is linear, and about 12.5
    // times if it grows like a sort (10 × 5/4). Quadratic work would come near 100 and fail.
    limit_ratio(state, 15, opening_of(large), opening_of(small));
}
BENCHMARK(opening_100000_entries_vs_10000)->Iterations(15);

double peak_resident_bytes() {
    std::ifstream status("/proc/self/status");
    // Goes through the file word by word, and reads a number only after the label has matched.
    for (std::string word; status >> word;)
        if (double kibibytes = 0; word == "VmHWM:" && status >> kibibytes)
            return kibibytes * 1024;
    throw std::runtime_error("no peak in /proc/self/status");
}

void reset_peak_resident_bytes() {
    release_free_memory();
    // Writing 5 makes Linux lower the recorded peak to the current resident size. The flush brings
    // a failed write to light while the stream can still be tested.
    if (!(std::ofstream("/proc/self/clear_refs") << "5" << std::flush))
        throw std::runtime_error("cannot reset the peak");
}

void peak_memory_vs_size_of_256_mib_entry(benchmark::State& state) {
    constexpr std::size_t SIZE = 256 * MIB;
    const PackOnDisk pack({{"huge", std::string(SIZE, 'x')}});
    const Shell shell = build_shell_state({.pack = pack.config}, pack.folder.path());
    const auto rise_of_peak = [&] {
        reset_peak_resident_bytes();
        // Taken right after the reset, this is the resident size at rest, so the difference below
        // is what serving the request added.
        const double before = peak_resident_bytes();
        if (answer_asset_request(shell, {"GET", "http://qwkasset.localhost/huge"}).body.size() != SIZE)
            throw std::runtime_error("the entry was not served");
        return peak_resident_bytes() - before;
    };
    // The baseline is a constant, the size of the entry. At 1.25 the peak may rise by 320 MiB for
    // 256 MiB of content, which leaves no room for a second full copy.
    limit_ratio(state, 1.25, rise_of_peak, [] { return double{SIZE}; });
}
BENCHMARK(peak_memory_vs_size_of_256_mib_entry)->Iterations(3);

} // namespace
} // namespace qwk::bench
