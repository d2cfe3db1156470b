#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qwk {

inline constexpr std::uint64_t CACHE_ENTRY_LIMIT = 32 * 1024 * 1024;
inline constexpr std::uint64_t CACHE_TOTAL_LIMIT = 96 * 1024 * 1024;

/// The entries that were opened last. It has no lock of its own.
struct EntryCache {
    struct Pair {
        std::string name;
        SharedBytes plaintext;
    };

    EntryCache() = default;
    EntryCache(const EntryCache&) = delete;

    /// The least recently used pair is at the front.
    std::list<Pair> queue;
    /// Its keys are views of the names in `queue`.
    std::unordered_map<std::string_view, std::list<Pair>::iterator> index;
    std::uint64_t total_bytes = 0;
};

/// A hit makes the entry the most recently used.
std::optional<SharedBytes> cache_lookup(EntryCache& cache, std::string_view name);

/// Does nothing if the entry is too large or already there.
void cache_insert(EntryCache& cache, std::string name, SharedBytes plaintext);

} // namespace qwk
