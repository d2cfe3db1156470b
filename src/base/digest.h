#pragma once

#include "base/bytes.h"
#include "base/result.h"

#include <array>
#include <initializer_list>

namespace qwk {

using Digest512 = std::array<std::uint8_t, 64>;

Result<Digest512> blake2b_512(ByteView message);

/// The digest of the pieces one after another.
Result<Digest512> sha512(std::initializer_list<ByteView> pieces);

} // namespace qwk
