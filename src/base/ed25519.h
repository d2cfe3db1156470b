#pragma once

#include "base/bytes.h"

namespace qwk {

inline constexpr std::size_t ED25519_KEY_LEN = 32;
inline constexpr std::size_t ED25519_SIGNATURE_LEN = 64;

/// Whether the signature (RFC 8032) was made over the message by the key's owner. The message may be of any length.
[[nodiscard]] bool verify_ed25519(ByteView public_key, ByteView message, ByteView signature);

} // namespace qwk
