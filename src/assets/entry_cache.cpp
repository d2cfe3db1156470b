/*
 * Keeps decrypted entries in a queue from least to most recently used, with an index from name to
 * queue position. Queue, index and total_bytes must change together.
 */
#include "assets/entry_cache.h"

namespace qwk {
namespace {

void evict_least_recently_used(EntryCache& cache) {
    const EntryCache::Pair& oldest = cache.queue.front();
    // The pair is still needed for its size and name, so it leaves the queue last.
    cache.total_bytes -= oldest.plaintext.size();
    cache.index.erase(oldest.name);
    cache.queue.pop_front();
}

} // namespace

std::optional<SharedBytes> cache_lookup(EntryCache& cache, std::string_view name) {
    const auto found = cache.index.find(name);
    if (found == cache.index.end())
        return std::nullopt;
    // Moves the node without copying it, so the iterator in the index stays valid.
    cache.queue.splice(cache.queue.end(), cache.queue, found->second);
    return found->second->plaintext;
}

void cache_insert(EntryCache& cache, std::string name, SharedBytes plaintext) {
    if (plaintext.size() > CACHE_ENTRY_LIMIT || cache.index.contains(name))
        return;
    cache.total_bytes += plaintext.size();
    const auto pair = cache.queue.insert(cache.queue.end(), {std::move(name), std::move(plaintext)});
    // Uses the stored name, because the parameter has been moved from.
    cache.index.emplace(pair->name, pair);
    while (cache.total_bytes > CACHE_TOTAL_LIMIT)
        evict_least_recently_used(cache);
}

} // namespace qwk
