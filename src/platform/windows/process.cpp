#include "platform/process.h"

#include "platform/windows/win32.h"

#include <shellscalingapi.h>

namespace qwk::platform {
namespace {

/// Without this the system draws the window at 96 DPI and stretches it. The better mode, in which the frame scales too,
/// came with Windows 10 version 1703.
void become_dpi_aware() {
    const auto set_context = find_function<BOOL WINAPI(DPI_AWARENESS_CONTEXT)>(GetModuleHandleW(L"user32.dll"),
                                                                               "SetProcessDpiAwarenessContext");
    if (!set_context || !set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
        SetProcessDpiAwareness(PROCESS_PER_MONITOR_DPI_AWARE);
}

} // namespace

void prepare_process() {
    // A library that is loaded by name alone must not come from whatever folder the game was started in.
    SetDllDirectoryW(L"");
    become_dpi_aware();
}

Result<Path> executable_path() {
    std::wstring path = read_growing([](wchar_t* text, DWORD room) { return GetModuleFileNameW(nullptr, text, room); });
    if (path.empty())
        return fail(os_error());
    return Path(std::move(path));
}

void exit_process(int status) {
    ExitProcess(status);
}

} // namespace qwk::platform
