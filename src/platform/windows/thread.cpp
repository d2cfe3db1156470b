#include "platform/thread.h"

#include "platform/windows/win32.h"

namespace qwk::platform {
namespace {

DWORD WINAPI run_job(void* job) {
    (*static_cast<Job*>(job))();
    return 0;
}

} // namespace

Result<> run_on_thread(const char* name, std::size_t stack_size, Job job) {
    const KernelHandle thread(
        CreateThread(nullptr, stack_size, run_job, &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!thread)
        return fail(os_error());
    if (const auto describe =
            find_function<HRESULT WINAPI(HANDLE, PCWSTR)>(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription"))
        describe(thread.get(), to_utf16(name).c_str());
    WaitForSingleObject(thread.get(), INFINITE);
    return {};
}

} // namespace qwk::platform
