#include "platform/thread.h"

#include "platform/windows/win32.h"

#include <memory>

// Not std::thread: when winpthreads detaches a thread that has just finished, it hands the thread's record to the next
// one while the first still uses it. The second job is then lost, or the process crashes.

namespace qwk::platform {
namespace {

constexpr std::size_t DEFAULT_STACK_SIZE = 0;

Result<KernelHandle> start_thread(std::size_t stack_size, Job job) {
    const LPTHREAD_START_ROUTINE run = [](void* handed_over) noexcept -> DWORD {
        (*std::unique_ptr<Job>(static_cast<Job*>(handed_over)))();
        return 0;
    };
    auto owned = std::make_unique<Job>(std::move(job));
    KernelHandle thread(
        CreateThread(nullptr, stack_size, run, owned.get(), STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!thread)
        return fail(os_error());
    std::ignore = owned.release();
    return thread;
}

} // namespace

Result<> spawn_thread(Job job) {
    TRY(start_thread(DEFAULT_STACK_SIZE, std::move(job)));
    return {};
}

Result<> run_on_thread(const char* name, std::size_t stack_size, Job job) {
    const KernelHandle thread = TRY(start_thread(stack_size, std::move(job)));
    if (const auto describe =
            find_function<HRESULT WINAPI(HANDLE, PCWSTR)>(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription"))
        describe(thread.get(), to_utf16(name).c_str());
    WaitForSingleObject(thread.get(), INFINITE);
    return {};
}

} // namespace qwk::platform
