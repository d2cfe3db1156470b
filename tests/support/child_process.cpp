#include "support/child_process.h"

#include "support/wait.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace qwk::test {
namespace {

int spawn(std::vector<std::string> words, const TempFolder& streams) {
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    constexpr int for_output = O_WRONLY | O_CREAT | O_APPEND;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (streams / "stdout").c_str(), for_output, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (streams / "stderr").c_str(), for_output, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);

    int pid = 0;
    const int error = posix_spawnp(&pid, arguments[0], &actions, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::system_error(error, std::generic_category());
    return pid;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const Environment& environment) {
    std::vector<std::string> words = {"env"};
    for (const auto& [name, value] : environment)
        words.push_back(name + "=" + value);
    words.insert(words.end(), command.begin(), command.end());
    pid_ = spawn(std::move(words), streams_);
}

ChildProcess::~ChildProcess() {
    ::kill(-pid_, SIGKILL);
    if (!status_)
        ::waitpid(pid_, nullptr, 0);
}

bool ChildProcess::has_ended() {
    if (int status = 0; !status_ && ::waitpid(pid_, &status, WNOHANG) == pid_)
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_.has_value();
}

bool ChildProcess::group_has_ended() const {
    // Zombies do not count: in a container there may be nobody to collect an orphan.
    return ChildProcess({"pgrep", "--pgroup", std::to_string(pid_), "--runstates", "D,R,S,T"}).wait() == 1;
}

int ChildProcess::wait() {
    if (!eventually([this] { return has_ended(); }))
        throw std::runtime_error("the process did not end; it wrote: " + errors());
    return *status_;
}

std::string run_command(const std::vector<std::string>& command, const Environment& environment) {
    ChildProcess process(command, environment);
    if (const int status = process.wait(); status != 0)
        throw std::runtime_error(fmt::format("{} ended with {}: {}", command.front(), status, process.errors()));
    return process.output();
}

} // namespace qwk::test
