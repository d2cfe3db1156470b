#include "updater/installer.h"

#include "base/text.h"
#include "platform/launcher.h"

namespace qwk {
namespace {

/// The word as `CommandLineToArgvW` reads it back. A slash gets quotes too, or the installer would take the program's
/// arguments for switches of its own.
std::string quote_argument(std::string_view word) {
    if (!word.empty() && word.find_first_of(" \t\n\v\"/") == std::string_view::npos)
        return std::string(word);

    // Backslashes escape only a quote that follows them, the closing one included.
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : word) {
        if (c == '"')
            quoted.append(backslashes + 1, '\\');
        backslashes = c == '\\' ? backslashes + 1 : 0;
        quoted += c;
    }
    return quoted.append(backslashes, '\\') + '"';
}

std::string append_arguments(std::string line, std::span<const std::string> arguments) {
    for (const std::string& argument : arguments)
        line += (line.empty() ? "" : " ") + quote_argument(argument);
    return line;
}

} // namespace

InstallerCommand installer_command(const Path& installer, std::span<const std::string> arguments,
                                   const std::optional<std::string>& system_root) {
    if (installer.extension() == ".exe")
        return {installer, append_arguments("/P /UPDATE /R /ARGS", arguments)};

    // Within the value of a property, Windows Installer wants quotes doubled.
    const std::string launch_arguments = replace_all(append_arguments("", arguments), "\"", "\"\"");
    return {platform::path_from_text(system_root ? *system_root + R"(\System32\msiexec.exe)" : "msiexec.exe"),
            fmt::format(R"(/i "{}" /passive /promptrestart AUTOLAUNCHAPP=True LAUNCHAPPARGS="{}")",
                        platform::path_to_text(installer), launch_arguments)};
}

Result<> launch_outcome(std::intptr_t number) {
    if (number > 32)
        return {};
    switch (number) {
    case 0: return fail("the system is out of memory or resources");
    case 2:
    case 3:
    case 5:
    case 8:
    case 11: return fail(platform::describe_os_error(static_cast<int>(number)));
    case 26: return fail("a sharing violation occurred");
    case 27:
    case 31: return fail("no application is associated with the installer");
    case 28:
    case 29:
    case 30: return fail("the DDE transaction failed");
    case 32: return fail("the specified DLL was not found");
    default: return fail("ShellExecuteW failed with code {}", number);
    }
}

} // namespace qwk
