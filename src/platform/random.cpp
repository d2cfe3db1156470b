#include "platform/random.h"

#include "base/text.h"

namespace qwk::platform {

std::string random_token() {
    std::array<std::uint8_t, 16> bytes{};
    fill_random(bytes);
    return encode_hex(bytes);
}

} // namespace qwk::platform
