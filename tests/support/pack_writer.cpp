/*
 * Builds packs for the tests: a header, a sealed manifest, then the sealed content of each file.
 * `write_pack` chooses the key, has `seal_parts` assemble everything in memory, writes one file
 * for each part, and returns the configuration that opens them. The manifest holds the nonces and
 * offsets of the files, so nonces are drawn first and the length of the manifest is measured
 * before its final text exists.
 */
#include "support/pack_writer.h"

#include "assets/mime.h"
#include "base/json.h"
#include "base/libgcrypt.h"
#include "base/text.h"
#include "platform/random.h"
#include "support/results.h"

#include <gcrypt.h>

#include <algorithm>

namespace qwk::test {
namespace {

using Key = Aes256Gcm::Key;
using Nonce = Aes256Gcm::Nonce;
constexpr std::size_t TAG_LEN = Aes256Gcm::TAG_LEN;

template <class Array>
Array random_bytes() {
    Array bytes;
    platform::fill_random(bytes);
    return bytes;
}

// Takes the lowest byte first, so 0x0102 in two bytes becomes 02 01. Bits above the given width
// are dropped without an error.
void append_little_endian(std::string& out, std::uint64_t value, int bytes) {
    for (; bytes > 0; --bytes, value >>= 8)
        out += static_cast<char>(value);
}

void append_sealed(std::string& out, const Key& key, const Nonce& nonce, std::string_view associated_data,
                   std::string_view plaintext) {
    // Growing the string may move it, so the pointer to the tag is taken only afterwards. The
    // plaintext must not lie in `out` for the same reason.
    out.resize(out.size() + plaintext.size() + TAG_LEN);
    char* const tag = out.data() + out.size() - TAG_LEN;

    start_libgcrypt();
    Owned<gcry_cipher_hd_t, gcry_cipher_close> cipher;
    // Each call gives zero on success, so the chain stops at the first failure. GCM needs this
    // order: key, nonce, associated data, text, and the tag last.
    if (gcry_cipher_open(cipher.put(), GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_GCM, 0) ||
        gcry_cipher_setkey(cipher.get(), key.data(), key.size()) ||
        gcry_cipher_setiv(cipher.get(), nonce.data(), nonce.size()) ||
        gcry_cipher_authenticate(cipher.get(), associated_data.data(), associated_data.size()) ||
        gcry_cipher_encrypt(cipher.get(), tag - plaintext.size(), plaintext.size(), plaintext.data(),
                            plaintext.size()) ||
        gcry_cipher_gettag(cipher.get(), tag, TAG_LEN))
        throw std::runtime_error("cannot seal");
}

/// Offsets are padded to one width, so that the length of the text does not depend on them.
std::string manifest_for(std::span<const PackedFile> files, std::span<const Nonce> nonces, std::uint64_t offset) {
    Json entries = Json::object({});
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& [name, content, mime] = files[i];
        // The padding is spaces before the number, which JSON allows. Offsets 0 and 1234 thus take
        // the same 13 characters.
        entries.add(name,
                    Json::from_text(fmt::format(R"({{"offset":{:13},"len":{},"raw_len":{},"nonce":"{}","mime":{}}})",
                                                offset, content.size() + TAG_LEN, content.size(), encode_hex(nonces[i]),
                                                Json(mime ? *mime : mime_for_extension(name)).text())));
        // The offset runs on over part boundaries, as if the parts were joined into one.
        offset += content.size() + TAG_LEN;
    }
    return Json::object({{"files", entries}}).text();
}

std::vector<std::string> seal_parts(std::span<const PackedFile> files, std::size_t part_count, const Key& key) {
    std::vector<Nonce> nonces(files.size());
    std::ranges::generate(nonces, random_bytes<Nonce>);
    // The first manifest, with offsets from 0, serves only to measure. The second has the same
    // length because it reuses the same nonces.
    const std::uint64_t manifest_end = PAK_HEADER_LEN + manifest_for(files, nonces, 0).size() + TAG_LEN;

    std::vector<std::string> parts(part_count);
    parts.front() = seal_manifest(manifest_for(files, nonces, manifest_end), key);
    // Three files in two parts go to parts 0, 1 and 1, from 1/3, 3/3 and 5/3 rounded down. Without
    // files the loop does not run, so nothing is divided by zero.
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Spread evenly and in order, with the last file in the last part.
        const std::size_t part = ((i + 1) * part_count - 1) / files.size();
        // The name is authenticated with the content, so content listed under another name does
        // not open.
        append_sealed(parts[part], key, nonces[i], files[i].name, files[i].content);
    }
    return parts;
}

// The key is a copy, so masking it in place leaves the caller's key alone. XOR of the two stored
// values gives the key back.
void store_key(PackConfig& config, Key key) {
    const auto mask = random_bytes<Key>();
    std::ranges::transform(key, mask, key.begin(), std::bit_xor<std::uint8_t>());
    config.encrypted = true;
    config.keyMask = encode_hex(mask);
    config.keyMasked = encode_hex(key);
}

} // namespace

PackConfig write_pack(const Path& folder, const std::vector<PackedFile>& files, const PackOptions& options) {
    const bool multi = options.parts > 1;
    // A pack that is not "encrypted" is sealed all the same, but under the built-in key.
    const Key key = options.encrypted ? random_bytes<Key>() : built_in_pack_key();
    std::size_t number = 0;
    for (const std::string& part : seal_parts(files, options.parts, key))
        must(platform::write_new_file(multi ? folder / part_file_name(++number) : folder / PAK_FILE_NAME,
                                      bytes_of(part)));

    PackConfig config{multi ? PackLayout::multi : PackLayout::single, options.parts};
    if (options.encrypted)
        store_key(config, key);
    return config;
}

std::string pack_config_json(const PackConfig& config) {
    // Indexed by the enumerator's number, so the order must follow that of `PackLayout`.
    constexpr std::string_view layouts[] = {"none", "single", "multi"};
    return Json::object({
                            {"layout", layouts[std::to_underlying(config.layout)]},
                            {"parts", config.parts},
                            {"encrypted", config.encrypted},
                            {"keyMask", config.keyMask},
                            {"keyMasked", config.keyMasked},
                        })
        .text();
}

std::string seal_manifest(std::string_view manifest, const Key& key) {
    const auto nonce = random_bytes<Nonce>();
    std::string start(PAK_MAGIC);
    append_little_endian(start, PAK_FORMAT_VERSION, 2);
    start += text_of(nonce);
    // The length counts the tag as well as the text.
    append_little_endian(start, manifest.size() + TAG_LEN, 4);
    append_sealed(start, key, nonce, MANIFEST_LABEL, manifest);
    return start;
}

} // namespace qwk::test
