#include "platform/process.h"

#include "platform/windows/win32.h"

namespace qwk::platform {

void prepare_process() {
    // A library that is loaded by name alone must not come from whatever folder the game was started in.
    SetDllDirectoryW(L"");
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
