#include "platform/process.h"

#include "platform/linux/posix.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

namespace qwk::platform {

void prepare_process() {
    // A closed pipe or socket is an error of the write, not the end of the process.
    std::signal(SIGPIPE, SIG_IGN);

    // The next file to be opened would take the number of an absent stream, and status lines with it.
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (::fcntl(stream, F_GETFD) < 0)
            ::open("/dev/null", O_RDWR);

    // Left to itself, the allocator gives each request thread a heap of its own and moves large buffers into them,
    // where they stay after they are freed.
    ::mallopt(M_ARENA_MAX, 1);
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);

    // WebKitGTK would keep a thread polling the system's memory, even while the game is idle. Only now, with no other
    // thread about, can the environment be changed.
    ::setenv("WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR", "1", 0);
}

Result<Path> executable_path() {
    return canonical_path("/proc/self/exe");
}

std::vector<std::string> program_arguments() {
    std::ifstream words("/proc/self/cmdline");
    std::string word;
    std::getline(words, word, '\0');
    std::vector<std::string> arguments;
    while (std::getline(words, word, '\0'))
        arguments.push_back(word);
    return arguments;
}

std::optional<std::string> environment_value(const char* name) {
    if (const char* value = std::getenv(name))
        return value;
    return std::nullopt;
}

Result<> set_environment_value(const char* name, const std::string& value) {
    if (::setenv(name, value.c_str(), 1) != 0)
        return fail(os_error());
    return {};
}

Result<> start_program_again() {
    std::string program = TRY(executable_path());
    std::vector<std::string> arguments = program_arguments();
    std::vector<char*> words = {program.data()};
    for (std::string& argument : arguments)
        words.push_back(argument.data());
    words.push_back(nullptr);
    if (const int error = ::posix_spawn(nullptr, program.c_str(), nullptr, nullptr, words.data(), environ))
        return fail(os_error(error));
    return {};
}

void exit_process(int status) {
    ::_exit(status);
}

} // namespace qwk::platform
