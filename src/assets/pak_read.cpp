/*
 * Reads an entry by checking its name, finding it in the table, asking the cache, and only then
 * reading and decrypting it. The cache is unlocked in between, so two threads that miss the same
 * entry may both decrypt it; the second insertion then does nothing.
 */
#include "assets/pak.h"

#include "assets/entry_path.h"

#include <ranges>

namespace qwk {
namespace {

std::optional<SharedBytes> find_cached(const Pak& pak, std::string_view name) {
    const std::scoped_lock lock(pak.cache_lock);
    return cache_lookup(pak.cache, name);
}

Result<Buffer> read_stored(const PakPart& part, const PakEntry& entry) {
    // Allocated before the lock is taken, so that other readers of this part wait only for the
    // read itself.
    Buffer stored = TRY(Buffer::allocate(entry.len));
    const std::scoped_lock lock(part.reader_lock);
    TRY(part.reader.read_into(entry.part_offset, stored.span()));
    return stored;
}

Result<SharedBytes, PakError> open_entry(const Pak& pak, std::string_view name, const PakEntry& entry) {
    Buffer stored = TRY(or_io_error(read_stored(pak.pak_parts[entry.part], entry)));
    // Decrypt outside both locks: a large entry must not hold up requests for small ones.
    auto plaintext = pak.cipher.open(entry.nonce, bytes_of(name), std::move(stored));
    // The name is authenticated with the bytes, so sealed data listed under another entry's name
    // fails here too.
    if (!plaintext)
        return fail(PakError{PakError::Kind::AuthFailed});
    if (plaintext->size() != entry.raw_len)
        return fail(PakError::corrupt("{}: size mismatch", name));
    return *std::move(plaintext);
}

} // namespace

Result<SharedBytes, PakError> read_entry(const Pak& pak, std::string_view name) {
    std::string accepted = TRY(validate_entry_path(name));
    const auto entry = pak.entries.find(accepted);
    if (entry == pak.entries.end())
        return fail(PakError{PakError::Kind::NoEntry, std::move(accepted)});
    // Asked only after the table has confirmed the name, so an unknown name never touches the
    // cache or its lock.
    if (auto cached = find_cached(pak, accepted))
        return *std::move(cached);

    SharedBytes plaintext = TRY(open_entry(pak, accepted, entry->second));
    const std::scoped_lock lock(pak.cache_lock);
    cache_insert(pak.cache, std::move(accepted), plaintext);
    return plaintext;
}

std::vector<std::string> list_entries(const Pak& pak) {
    const auto names = std::views::keys(pak.entries);
    return {names.begin(), names.end()};
}

} // namespace qwk
