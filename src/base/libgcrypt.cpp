#include "base/libgcrypt.h"

#include <gcrypt.h>

#include <mutex>

namespace qwk {

void start_libgcrypt() {
    static std::once_flag started;
    std::call_once(started, [] {
        gcry_check_version(nullptr);
        // Locked memory would guard nothing: every key that the shell holds ships beside it.
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    });
}

} // namespace qwk
