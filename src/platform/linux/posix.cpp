#include "platform/linux/posix.h"

#include <fmt/core.h>

#include <system_error>

namespace qwk::platform {

std::string os_error(int code) {
    return fmt::format("{} (os error {})", std::generic_category().message(code), code);
}

bool write_all(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(::write(descriptor, text.data(), text.size()));
        if (count < 0)
            return false;
        text.remove_prefix(count);
    }
    return true;
}

} // namespace qwk::platform
