#include "platform/random.h"

#include <cstdlib>

namespace qwk::platform {

void fill_random(std::span<std::uint8_t> bytes) {
    arc4random_buf(bytes.data(), bytes.size());
}

} // namespace qwk::platform
