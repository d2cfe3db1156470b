#include "platform/launcher.h"

#include "platform/windows/com.h"
#include "platform/windows/launcher.h"

#include <shellapi.h>

namespace qwk::platform {
namespace {

constexpr std::intptr_t STARTED = 33;

} // namespace

Result<void, ShellFailure> shell_open(std::string_view type, const std::wstring& target, std::string_view parameters) {
    // The shell hands the work to extensions that need an apartment, and a worker thread has none.
    const Apartment apartment;
    const std::wstring wide_type = to_utf16(type);
    const std::wstring wide_parameters = to_utf16(parameters);
    SHELLEXECUTEINFOW request{
        .cbSize = sizeof request,
        .fMask = SEE_MASK_CLASSNAME | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI,
        .lpVerb = L"open",
        .lpFile = target.c_str(),
        .lpParameters = parameters.empty() ? nullptr : wide_parameters.c_str(),
        .nShow = SW_SHOWNORMAL,
        .lpClass = wide_type.c_str(),
    };
    if (ShellExecuteExW(&request))
        return {};
    // After a failed conversation with a program that did start, the number still says success.
    const auto number = reinterpret_cast<std::intptr_t>(request.hInstApp);
    return fail(ShellFailure{number < STARTED ? number : SE_ERR_DDEFAIL, GetLastError()});
}

std::intptr_t launch(const Path& program, const std::string& parameters) {
    const auto opened = shell_open("exefile", program.native(), parameters);
    return opened ? STARTED : opened.error().number;
}

std::string describe_os_error(int code) {
    return os_error(code);
}

} // namespace qwk::platform
