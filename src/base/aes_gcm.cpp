/*
 * Decrypts a sealed message within its own buffer: the last 16 bytes are split off as the tag, a
 * handle made for this call decrypts the rest, and the caller gets a slice of that same memory.
 */
#include "base/aes_gcm.h"

#include "base/libgcrypt.h"
#include "base/owned.h"

#include <gcrypt.h>

namespace qwk {

std::optional<SharedBytes> Aes256Gcm::open(const Nonce& nonce, ByteView associated_data, Buffer sealed) const {
    // Exactly 16 bytes is an empty message; fewer would make the subtraction below wrap.
    if (sealed.size() < TAG_LEN)
        return std::nullopt;
    const auto text = sealed.span().first(sealed.size() - TAG_LEN);
    const ByteView tag = sealed.view().last(TAG_LEN);

    start_libgcrypt();
    // A handle holds the state of one message, so threads could not share one.
    Owned<gcry_cipher_hd_t, gcry_cipher_close> cipher;
    // Key, nonce and associated data must go in before decryption, and the tag can be checked only
    // after it.
    if (gcry_cipher_open(cipher.put(), GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_GCM, 0) ||
        gcry_cipher_setkey(cipher.get(), key_.data(), key_.size()) ||
        gcry_cipher_setiv(cipher.get(), nonce.data(), nonce.size()) ||
        gcry_cipher_authenticate(cipher.get(), associated_data.data(), associated_data.size()) ||
        gcry_cipher_decrypt(cipher.get(), text.data(), text.size(), nullptr, 0) ||
        gcry_cipher_checktag(cipher.get(), tag.data(), tag.size()))
        return std::nullopt;
    return SharedBytes(std::move(sealed)).slice(0, text.size());
}

} // namespace qwk
