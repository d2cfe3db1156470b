/*
 * Writes text to standard output or standard error and reports a failed write as an error.
 */
#include "platform/console.h"

#include "platform/linux/posix.h"

namespace qwk::platform {

Result<> write_to(Stream stream, std::string_view text) {
    if (!write_all(stream == Stream::output ? STDOUT_FILENO : STDERR_FILENO, text))
        return fail(os_error());
    return {};
}

} // namespace qwk::platform
