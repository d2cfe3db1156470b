/*
 * Decodes the pack's binary header and its JSON manifest, and supplies the part names and the
 * built-in key. Whether lengths, offsets and names make sense is left to the code that opens the
 * pack.
 */
#include "assets/pak_format.h"

#include "base/json_record.h"
#include "base/text.h"

namespace qwk {
namespace {

Result<ManifestEntry> read_manifest_entry(JsonReader& reader) {
    ManifestEntry entry;
    TRY(read_record(reader, "struct ManifestEntry",
                    {
                        required_field<json::u64>("offset", entry.offset),
                        required_field<json::u32>("len", entry.len),
                        required_field<json::u32>("raw_len", entry.raw_len),
                        required_field<json::string>("nonce", entry.nonce),
                        required_field<json::string>("mime", entry.mime),
                    }));
    return entry;
}

Result<Manifest::Files> read_files(JsonReader& reader) {
    Manifest::Files files;
    TRY(reader.begin_object("a map"));
    while (auto name = TRY(reader.next_key())) {
        TRY(reader.read_colon());
        ManifestEntry entry = TRY(read_manifest_entry(reader));
        // A name listed twice keeps its last entry. The hint makes insertion cheap when names
        // arrive in order, and a wrong hint costs only time.
        files.insert_or_assign(files.end(), std::move(*name), std::move(entry));
    }
    return files;
}

Result<Manifest> read_manifest_record(JsonReader& reader) {
    Manifest manifest;
    TRY(read_record(reader, "struct Manifest", {required_field<read_files>("files", manifest.files)}));
    return manifest;
}

} // namespace

Aes256Gcm::Key built_in_pack_key() {
    // The literal has exactly 32 characters, the length of an AES-256 key.
    return load_bytes<32>(bytes_of("quenwick-open-pack-format-key-v1"), 0);
}

// Pads to three digits: 1 gives "qwk.pak.001", and the highest part number, 999, still fits.
std::string part_file_name(std::size_t number) {
    return fmt::format("{}.{:03}", PAK_FILE_NAME, number);
}

// The fields lie without gaps: 7 bytes of magic, 2 of version, 12 of nonce and 4 of length end at
// 25, which is `PAK_HEADER_LEN`.
PakHeader decode_header(ByteView bytes) {
    return {
        .magic = load_bytes<7>(bytes, 0),
        .format_version = load_little_endian<std::uint16_t>(bytes, 7),
        .manifest_nonce = load_bytes<12>(bytes, 9),
        .manifest_len = load_little_endian<std::uint32_t>(bytes, 21),
    };
}

Result<Manifest> read_manifest(ByteView plaintext) {
    return read_document<read_manifest_record>(text_of(plaintext));
}

std::optional<Aes256Gcm::Nonce> decode_nonce_hex(std::string_view text) {
    return decode_hex<12>(text);
}

} // namespace qwk
