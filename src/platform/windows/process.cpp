#include "platform/process.h"

#include "platform/windows/win32.h"

#include <shellapi.h>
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

std::vector<std::string> program_arguments() {
    int count = 0;
    const Owned<wchar_t**, LocalFree> words(CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(to_utf8(words.get()[i]));
    return arguments;
}

std::optional<std::string> environment_value(const char* name) {
    if (const wchar_t* value = _wgetenv(to_utf16(name).c_str()))
        return to_utf8(value);
    return std::nullopt;
}

Result<> set_environment_value(const char* name, const std::string& value) {
    // This changes the system's copy of the environment as well as the C library's.
    if (_wputenv_s(to_utf16(name).c_str(), to_utf16(value).c_str()) != 0)
        return fail("cannot set {}", name);
    return {};
}

Result<> start_program_again() {
    const Path program = TRY(executable_path());
    std::wstring command_line = GetCommandLineW();
    STARTUPINFOW startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return fail(os_error());
    const KernelHandle process(started.hProcess);
    const KernelHandle thread(started.hThread);
    return {};
}

void exit_process(int status) {
    ExitProcess(status);
}

} // namespace qwk::platform
