#pragma once

#include "base/bytes.h"
#include "base/result.h"

#include <string_view>

namespace qwk {

/// Standard Base64 (RFC 4648) in its one canonical form: padded, without white space and without stray bits.
Result<Bytes> decode_base64(std::string_view text);

} // namespace qwk
