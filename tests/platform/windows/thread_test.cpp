#include "platform/thread.h"

#include "platform/windows/win32.h"
#include "support/results.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <atomic>

namespace qwk::platform {
namespace {

/// Holds each ending thread up, as a busy core does now and then, before the C++ run time has tidied up after it.
void NTAPI linger(void*, DWORD reason, void*) {
    if (reason == DLL_THREAD_DETACH)
        Sleep(1);
}
[[gnu::section(".CRT$XLB"), gnu::used]] const PIMAGE_TLS_CALLBACK on_thread_event = linger;

/// There a short job often ends before its starter runs again.
void keep_to_one_core() {
    DWORD_PTR cores = 0;
    DWORD_PTR of_system = 0;
    GetProcessAffinityMask(GetCurrentProcess(), &cores, &of_system);
    SetProcessAffinityMask(GetCurrentProcess(), cores & -cores);
}

TEST(Threads, RunEveryJobOfABurstOnce) {
    constexpr int bursts = 250;
    constexpr int jobs_in_burst = 4;
    // Static, since a job that goes astray may outlive the test.
    static std::atomic<int> jobs_run = 0;
    keep_to_one_core();
    for (int burst = 1; burst <= bursts; ++burst) {
        for (int job = 0; job < jobs_in_burst; ++job)
            test::must(spawn_thread([] { ++jobs_run; }));
        ASSERT_TRUE(test::eventually([&] { return jobs_run == burst * jobs_in_burst; })) << "in burst " << burst;
    }
}

} // namespace
} // namespace qwk::platform
