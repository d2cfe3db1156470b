#pragma once

#include "assets/entry_cache.h"
#include "assets/pak_error.h"
#include "base/aes_gcm.h"
#include "base/result.h"
#include "config/runtime_config.h"
#include "platform/file.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace qwk {

struct PakPart {
    /// The offset of its first byte, were all parts one file.
    std::uint64_t start;
    std::uint64_t length;
    platform::File reader;
    mutable std::mutex reader_lock;
};

struct PakEntry {
    std::size_t part;
    std::uint64_t part_offset;
    std::uint32_t len;
    std::uint32_t raw_len;
    Aes256Gcm::Nonce nonce;
    std::string mime;
};

/// An opened pack, for any number of threads. None of them holds two of its locks at once.
struct Pak {
    using Entries = std::map<std::string, PakEntry, std::less<>>;
    using Parts = std::deque<PakPart>;

    Aes256Gcm cipher;
    Entries entries;
    Parts pak_parts;
    mutable EntryCache cache;
    mutable std::mutex cache_lock;
};

/// Reads the header and the manifest; the entries stay sealed on disk. Null if the layout is `none`.
Result<std::shared_ptr<const Pak>> open_pak(const Path& shell_dir, const PackConfig& config);

/// The entry's plaintext, from the cache if it is there.
Result<SharedBytes, PakError> read_entry(const Pak& pak, std::string_view name);

/// Every entry name, ordered by its bytes.
std::vector<std::string> list_entries(const Pak& pak);

} // namespace qwk
