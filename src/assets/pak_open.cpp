/*
 * Finds the part files that the configuration calls for, builds the key, and turns the header and
 * manifest into a table that ties each entry to one part. Each step relies on the one before: the
 * header is checked before its length is used, the manifest is authenticated before it is parsed,
 * and a listed entry must pass the name and bounds checks before it joins the table. One failure
 * gives up the whole pack. Later reads use the table's offsets without checking them again.
 */
#include "assets/pak.h"

#include "assets/entry_path.h"
#include "assets/pak_format.h"
#include "config/validate.h"

#include <algorithm>

namespace qwk {
namespace {

using platform::File;

bool is_file(const Path& path) {
    return platform::file_kind(path) == platform::FileKind::regular;
}

// Counts files from ".001" up to the first gap: with 001, 002 and 004 present it finds 2. The
// count must match exactly, so a surplus part right after the last expected one is refused as
// well.
Result<std::vector<Path>> probe_numbered_parts(const Path& shell_dir, std::uint32_t expected) {
    std::vector<Path> paths;
    while (paths.size() < PAK_MAX_PARTS) {
        Path next = shell_dir / part_file_name(paths.size() + 1);
        if (!is_file(next))
            break;
        paths.push_back(std::move(next));
    }
    if (paths.size() != expected)
        return fail("expected {} pak parts ({}.001..) in {}, found {}: keep every part file next to the program",
                    expected, PAK_FILE_NAME, platform::path_to_text(shell_dir), paths.size());
    return paths;
}

Result<std::vector<Path>> find_parts(const Path& shell_dir, const PackConfig& config) {
    std::vector<Path> paths{shell_dir / PAK_FILE_NAME};
    if (config.layout == PackLayout::multi)
        paths = TRY(probe_numbered_parts(shell_dir, config.parts));
    // The numbered parts were probed a moment ago; for a single file this is the first look.
    for (const Path& path : paths)
        if (!is_file(path))
            return fail("{} is missing", platform::path_to_text(path));
    return paths;
}

// The configured key comes in two halves of equal length, and XOR of each pair of bytes gives the
// real one: 0x5A and 0x3C make 0x66. A half that is present but does not decode is also reported
// as missing.
Result<Aes256Gcm::Key> build_key(const PackConfig& config) {
    if (!config.encrypted)
        return built_in_pack_key();
    const auto mask = decode_key_hex(config.keyMask.value_or(""));
    if (!mask)
        return fail("missing pack.keyMask");
    const auto masked = decode_key_hex(config.keyMasked.value_or(""));
    if (!masked)
        return fail("missing pack.keyMasked");

    Aes256Gcm::Key key{};
    std::ranges::transform(*mask, *masked, key.begin(), std::bit_xor<std::uint8_t>());
    return key;
}

Result<Pak::Parts, PakError> open_parts(std::span<const Path> paths) {
    std::vector<File> files;
    for (const Path& path : paths)
        files.push_back(TRY(or_io_error(File::open(path))));

    // A `PakPart` holds a mutex and so cannot be moved. A deque builds it in place and leaves it
    // there as it grows, and moving the whole deque moves no part.
    Pak::Parts parts;
    std::uint64_t start = 0;
    for (File& file : files) {
        const std::uint64_t length = TRY(or_io_error(file.size()));
        // Refusing empty later parts keeps their starts strictly increasing, which the search in
        // `locate_entry` builds on. An empty first part passes here, but `read_header` finds it
        // too short.
        if (length > PAK_MAX_PART_LEN || (length == 0 && !parts.empty()))
            return fail(PakError::corrupt("invalid part length {}", length));
        parts.emplace_back(start, length, std::move(file));
        // Parts of 100, 50 and 70 bytes start at 0, 100 and 150.
        start += length;
    }
    return parts;
}

Result<PakHeader, PakError> read_header(const PakPart& first) {
    // A file too short for the header and an authentication tag is reported like one with foreign
    // contents.
    if (first.length < PAK_MIN_FIRST_PART_LEN)
        return fail(PakError{PakError::Kind::BadMagic});
    const Buffer bytes = TRY(or_io_error(first.reader.read_at(0, PAK_HEADER_LEN)));
    const PakHeader header = decode_header(bytes.view());
    // The magic goes first, so that a file of another format is not reported as an unsupported
    // version.
    if (text_of(header.magic) != PAK_MAGIC)
        return fail(PakError{PakError::Kind::BadMagic});
    if (header.format_version != PAK_FORMAT_VERSION)
        return fail(PakError{PakError::Kind::UnsupportedVersion, std::to_string(header.format_version)});
    return header;
}

Result<Buffer, PakError> read_sealed_manifest(const PakPart& first, const PakHeader& header) {
    const std::uint32_t length = header.manifest_len;
    // The header is not authenticated yet, so its length is limited before a buffer of that size
    // is read. The manifest must end within the first part; the sum has 64 bits and cannot wrap.
    if (length < MANIFEST_MIN_LEN || length > MANIFEST_MAX_LEN || PAK_HEADER_LEN + length > first.length)
        return fail(PakError::corrupt("manifest length {}", length));
    return or_io_error(first.reader.read_at(PAK_HEADER_LEN, length));
}

Result<Manifest, PakError> open_manifest(const PakPart& first, const PakHeader& header, const Aes256Gcm& cipher) {
    Buffer sealed = TRY(read_sealed_manifest(first, header));
    // The label is authenticated along with the bytes. A wrong key, a changed byte or another
    // label fails here, before the JSON reader sees anything.
    const auto plaintext = cipher.open(header.manifest_nonce, bytes_of(MANIFEST_LABEL), std::move(sealed));
    if (!plaintext)
        return fail(PakError{PakError::Kind::AuthFailed});
    auto manifest = read_manifest(plaintext->view());
    if (!manifest)
        return fail(PakError::bad_manifest("{}", manifest.error()));
    return *std::move(manifest);
}

// Comparing `len` with the room left avoids a sum that could wrap, and `offset <= end` has to come
// first to keep the subtraction from wrapping. With an end of 200, offset 180 has room for 20
// bytes but not for 21.
bool lies_between(const ManifestEntry& entry, std::uint64_t begin, std::uint64_t end) {
    return entry.offset >= begin && entry.offset <= end && entry.len <= end - entry.offset;
}

Result<PakEntry, PakError> locate_entry(std::string_view name, ManifestEntry listed, const Pak::Parts& parts,
                                        std::uint64_t manifest_end) {
    const auto nonce = decode_nonce_hex(listed.nonce);
    if (!nonce)
        return fail(PakError::bad_manifest("bad nonce for {}", name));
    // GCM adds only its tag to the plaintext's length. The sum is widened to 64 bits, or a
    // `raw_len` near the 32-bit limit would wrap and could match a small `len`.
    if (listed.len != std::uint64_t{listed.raw_len} + Aes256Gcm::TAG_LEN)
        return fail(PakError::bad_manifest("len/raw_len mismatch for {}", name));
    // Starting at the manifest's end keeps entries from overlapping the header or the manifest.
    if (!lies_between(listed, manifest_end, parts.back().start + parts.back().length))
        return fail(PakError::bad_manifest("entry {} out of bounds", name));

    // The search finds the first part that starts after the offset; the one before it holds the
    // entry. With starts 0, 100 and 150, offset 120 finds index 2, so part 1 at its byte 20. The
    // first start is 0, so the result is at least 1 before the subtraction.
    const std::size_t index = std::ranges::upper_bound(parts, listed.offset, {}, &PakPart::start) - parts.begin() - 1;
    const PakPart& part = parts[index];
    // A read goes to a single file. With the same starts, 20 bytes at offset 140 lie inside the
    // pack but run past 150 into the next part.
    if (!lies_between(listed, part.start, part.start + part.length))
        return fail(PakError::corrupt("entry {} crosses a part boundary", name));
    return PakEntry{index, listed.offset - part.start, listed.len, listed.raw_len, *nonce, std::move(listed.mime)};
}

Result<Pak::Entries, PakError> read_entry_table(const Pak::Parts& parts, const Aes256Gcm& cipher) {
    const PakHeader header = TRY(read_header(parts.front()));
    Manifest manifest = TRY(open_manifest(parts.front(), header, cipher));
    Pak::Entries entries;
    for (auto& [name, listed] : manifest.files) {
        std::string accepted = TRY(validate_entry_path(name));
        PakEntry entry = TRY(locate_entry(name, std::move(listed), parts, PAK_HEADER_LEN + header.manifest_len));
        // Both maps sort names the same way and validation leaves them unchanged, so the end is
        // the right place for each new entry.
        entries.emplace_hint(entries.end(), std::move(accepted), std::move(entry));
    }
    return entries;
}

Result<std::shared_ptr<const Pak>, PakError> assemble_pak(std::span<const Path> paths, const Aes256Gcm& cipher) {
    Pak::Parts parts = TRY(open_parts(paths));
    Pak::Entries entries = TRY(read_entry_table(parts, cipher));
    // The arguments follow the order of the members of `Pak`; the cache and its lock get their
    // defaults.
    return std::make_shared<const Pak>(cipher, std::move(entries), std::move(parts));
}

} // namespace

Result<std::shared_ptr<const Pak>> open_pak(const Path& shell_dir, const PackConfig& config) {
    if (config.layout == PackLayout::none)
        return nullptr;
    const std::vector<Path> paths = TRY(find_parts(shell_dir, config));
    // The key is settled before a part is opened, so a bad key setting is reported without reading
    // the pack.
    const Aes256Gcm cipher(TRY(build_key(config)));
    return or_error_text(assemble_pak(paths, cipher));
}

} // namespace qwk
