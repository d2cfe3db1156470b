#pragma once

#include "base/aes_gcm.h"
#include "base/bytes.h"
#include "base/result.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The pack as it lies on disk. docs/pack-format.md describes it for those who write one.

namespace qwk {

inline constexpr std::string_view PAK_FILE_NAME = "qwk.pak";
inline constexpr std::size_t PAK_MAX_PARTS = 999;
inline constexpr std::uint64_t PAK_MAX_PART_LEN = 1500 * 1024 * 1024 - 1;

inline constexpr std::string_view PAK_MAGIC{"QWKPAK\0", 7};
inline constexpr std::uint16_t PAK_FORMAT_VERSION = 1;
inline constexpr std::uint64_t PAK_HEADER_LEN = 25;

inline constexpr std::uint32_t MANIFEST_MIN_LEN = Aes256Gcm::TAG_LEN;
inline constexpr std::uint32_t MANIFEST_MAX_LEN = 64 * 1024 * 1024;
inline constexpr std::uint64_t PAK_MIN_FIRST_PART_LEN = PAK_HEADER_LEN + MANIFEST_MIN_LEN;

/// The manifest's associated data. No entry name holds a colon, so no entry can pass for the manifest.
inline constexpr std::string_view MANIFEST_LABEL = "qwk.pak:manifest:1";

struct PakHeader {
    std::array<std::uint8_t, PAK_MAGIC.size()> magic;
    std::uint16_t format_version;
    Aes256Gcm::Nonce manifest_nonce;
    std::uint32_t manifest_len;
};

struct ManifestEntry {
    /// Counted through all parts, as if they were one file.
    std::uint64_t offset = 0;
    std::uint32_t len = 0;
    std::uint32_t raw_len = 0;
    std::string nonce;
    std::string mime;
};

struct Manifest {
    using Files = std::map<std::string, ManifestEntry>;

    Files files;
};

/// The key of packs that are not encrypted: a constant of the format, not a secret.
Aes256Gcm::Key built_in_pack_key();

/// The file name of a part, counting from 1.
std::string part_file_name(std::size_t number);

/// Takes `PAK_HEADER_LEN` bytes apart, checking nothing.
PakHeader decode_header(ByteView bytes);

Result<Manifest> read_manifest(ByteView plaintext);

std::optional<Aes256Gcm::Nonce> decode_nonce_hex(std::string_view text);

} // namespace qwk
