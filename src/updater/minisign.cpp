/*
 * Verifies a minisign signature in two steps with one Ed25519 key: first the message, then the
 * trusted comment together with the message's signature. The parsers take both texts line by line
 * from the front of a string_view, decode the Base64 and cut the bytes at fixed lengths.
 * verify_minisign returns the comment only after both checks have passed.
 */
#include "updater/minisign.h"

#include "base/base64.h"
#include "base/digest.h"
#include "base/ed25519.h"
#include "base/text.h"

namespace qwk {
namespace {

constexpr char INVALID_ENCODING[] = "Invalid encoding in minisign data";

constexpr std::string_view PLAIN_ED25519 = "Ed";
constexpr std::string_view PREHASHED_ED25519 = "ED";
constexpr std::size_t ALGORITHM_LEN = 2;
constexpr std::size_t KEY_ID_LEN = 8;

/// The second line of either file: a public key or a signature, after the algorithm and key pair that it belongs to.
struct Labelled {
    std::string algorithm;
    std::string key_id;
    std::string value;
};

struct Signature {
    Labelled of_message;
    std::string trusted_comment;
    /// Made over the message's signature followed by the comment, which binds the two together.
    std::string of_comment;
};

std::string_view take_line(std::string_view& text) {
    // Without a line feed the whole rest is the line, and the min below keeps remove_prefix within
    // the text. Reading past the last line gives an empty line, not an error.
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line.substr(0, line.size() - line.ends_with('\r'));
}

Result<std::string> take_binary_line(std::string_view& text, std::size_t length) {
    const auto bytes = decode_base64(take_line(text));
    // Only the exact length passes, so the cuts in take_labelled always find their full size: 2 +
    // 8 + 32 = 42 bytes for a public key.
    if (!bytes || bytes->size() != length)
        return fail(INVALID_ENCODING);
    return std::string(text_of(*bytes));
}

Result<Labelled> take_labelled(std::string_view& text, std::size_t value_length) {
    take_line(text); // The untrusted comment.
    const std::string bytes = TRY(take_binary_line(text, ALGORITHM_LEN + KEY_ID_LEN + value_length));
    return Labelled{.algorithm = bytes.substr(0, ALGORITHM_LEN),
                    .key_id = bytes.substr(ALGORITHM_LEN, KEY_ID_LEN),
                    .value = bytes.substr(ALGORITHM_LEN + KEY_ID_LEN)};
}

Result<Labelled> parse_public_key(std::string_view text) {
    Labelled key = TRY(take_labelled(text, ED25519_KEY_LEN));
    // A key must carry this label even if its signatures are of the prehashed form; "ED" is
    // accepted in signatures only.
    if (key.algorithm != PLAIN_ED25519)
        return fail("Unexpected signature algorithm");
    return key;
}

Result<Signature> parse_signature(std::string_view text) {
    Labelled of_message = TRY(take_labelled(text, ED25519_SIGNATURE_LEN));
    std::string_view comment = take_line(text);
    if (!take_prefix(comment, "trusted comment: "))
        return fail(INVALID_ENCODING);
    std::string of_comment = TRY(take_binary_line(text, ED25519_SIGNATURE_LEN));
    if (of_message.algorithm != PLAIN_ED25519 && of_message.algorithm != PREHASHED_ED25519)
        return fail("This signature algorithm is not supported by this implementation");
    return Signature{std::move(of_message), std::string(comment), std::move(of_comment)};
}

Result<> verify(const Labelled& key, ByteView message, std::string_view signature) {
    if (!verify_ed25519(bytes_of(key.value), message, bytes_of(signature)))
        return fail("The signature verification failed");
    return {};
}

Result<> verify_message(const Labelled& key, ByteView message, const Labelled& signature) {
    // This comparison only gives a clearer error for a mismatched key. The proof is in verify.
    if (signature.key_id != key.key_id)
        return fail("The signature was created with a different key than the one provided");
    if (signature.algorithm == PLAIN_ED25519)
        return verify(key, message, signature.value);
    // parse_signature has refused all labels but two, so what remains here is the prehashed form,
    // which signs the BLAKE2b digest in place of the message.
    const Digest512 digest = TRY(blake2b_512(message));
    return verify(key, digest, signature.value);
}

} // namespace

Result<std::string> verify_minisign(ByteView message, std::string_view key_file, std::string_view signature_file) {
    const Labelled key = TRY(parse_public_key(key_file));
    const Signature signature = TRY(parse_signature(signature_file));
    TRY(verify_message(key, message, signature.of_message));
    // The comment is joined without its "trusted comment: " prefix and line end. Any other change
    // to it would make the check fail.
    TRY(verify(key, bytes_of(signature.of_message.value + signature.trusted_comment), signature.of_comment));
    return signature.trusted_comment;
}

} // namespace qwk
