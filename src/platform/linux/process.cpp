#include "platform/process.h"

#include "platform/linux/posix.h"

#include <fcntl.h>

#include <csignal>

namespace qwk::platform {

void prepare_process() {
    // A closed pipe or socket is an error of the write, not the end of the process.
    std::signal(SIGPIPE, SIG_IGN);

    // The next file to be opened would take the number of an absent stream, and status lines with it.
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (::fcntl(stream, F_GETFD) < 0)
            ::open("/dev/null", O_RDWR);
}

Result<Path> executable_path() {
    return canonical_path("/proc/self/exe");
}

void exit_process(int status) {
    ::_exit(status);
}

} // namespace qwk::platform
