/*
 * Starts no program, answering instead with a number below ShellExecute's successes, and describes
 * error codes.
 */
#include "platform/launcher.h"

#include "platform/linux/posix.h"

namespace qwk::platform {

std::intptr_t launch(const Path&, const std::string&) {
    constexpr std::intptr_t no_association = 31;
    return no_association;
}

std::string describe_os_error(int code) {
    return os_error(code);
}

} // namespace qwk::platform
