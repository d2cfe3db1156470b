#pragma once

#include "base/bytes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace qwk {

/// AES-256-GCM under one key. Any number of threads may use it at once.
class Aes256Gcm {
public:
    using Key = std::array<std::uint8_t, 32>;
    using Nonce = std::array<std::uint8_t, 12>;
    static constexpr std::size_t TAG_LEN = 16;

    explicit Aes256Gcm(const Key& key) : key_(key) {}

    /// Decrypts a ciphertext with its tag behind it, in place. Nothing if the tag does not verify.
    std::optional<SharedBytes> open(const Nonce& nonce, ByteView associated_data, Buffer sealed) const;

private:
    Key key_;
};

} // namespace qwk
