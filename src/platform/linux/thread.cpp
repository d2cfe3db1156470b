#include "platform/thread.h"

#include "base/owned.h"
#include "platform/linux/posix.h"

#include <pthread.h>

#include <system_error>
#include <thread>

namespace qwk::platform {

Result<> spawn_thread(Job job) {
    try {
        std::thread(std::move(job)).detach();
        return {};
    } catch (const std::system_error& error) {
        return fail(os_error(error.code().value()));
    }
}

Result<> run_on_thread(const char* name, std::size_t stack_size, Job job) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    const Owned<pthread_attr_t*, pthread_attr_destroy> initialised(&attributes);
    pthread_attr_setstacksize(&attributes, stack_size);

    const auto run = [](void* argument) -> void* {
        (*static_cast<Job*>(argument))();
        return nullptr;
    };
    pthread_t thread{};
    if (const int error = pthread_create(&thread, &attributes, run, &job))
        return fail(os_error(error));
    pthread_setname_np(thread, name);
    pthread_join(thread, nullptr);
    return {};
}

} // namespace qwk::platform
