#include "platform/thread.h"

#include <system_error>
#include <thread>

namespace qwk::platform {

Result<> spawn_thread(Job job) {
    try {
        std::thread(std::move(job)).detach();
        return {};
    } catch (const std::system_error& error) {
        return fail(error.code().message());
    }
}

} // namespace qwk::platform
