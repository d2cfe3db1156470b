// Stands in for the player's browser. Appends its further arguments, as one record, to the file that the first names.
// Without any it is a browser that is slow to start.

#include "platform/process.h"
#include "platform/windows/win32.h"
#include "stand_in/record.h"

int main() {
    using namespace qwk;
    const test::Record arguments = platform::program_arguments();
    if (arguments.empty()) {
        Sleep(10'000);
        return 0;
    }
    const platform::KernelHandle file =
        platform::own_file(CreateFileW(platform::to_utf16(arguments[0]).c_str(), FILE_APPEND_DATA,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr));
    return platform::write_all(file.get(), test::encode_record({arguments.begin() + 1, arguments.end()})) ? 0 : 1;
}
