#pragma once

namespace qwk {

/// Must come before any other call into libgcrypt. Callable from any thread, any number of times.
void start_libgcrypt();

} // namespace qwk
