/*
 * Fills the caller's bytes from the system's preferred generator; a negative status goes to
 * stop(), since no result is returned.
 */
#include "platform/random.h"

#include "platform/console.h"
#include "platform/windows/win32.h"

#include <bcrypt.h>

namespace qwk::platform {

void fill_random(std::span<std::uint8_t> bytes) {
    if (BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG) < 0)
        stop("the system's random number generator failed");
}

} // namespace qwk::platform
