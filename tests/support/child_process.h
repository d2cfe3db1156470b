#pragma once

#include "support/temp_folder.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qwk::test {

using Environment = std::map<std::string, std::string>;

/// A Linux process in a process group of its own, whose output is kept. The group is killed with this object.
class ChildProcess {
public:
    /// The program is looked up on PATH. The environment is added to the test's own.
    explicit ChildProcess(const std::vector<std::string>& command, const Environment& environment = {});
    ~ChildProcess();

    int pid() const { return pid_; }

    /// All that it has written so far.
    std::string output() const { return streams_.read("stdout"); }
    std::string errors() const { return streams_.read("stderr"); }

    bool has_ended();
    /// Whether everything that it started has ended too.
    bool group_has_ended() const;
    /// Its exit status, or 128 plus the signal that ended it. Throws if it does not end.
    int wait();

private:
    TempFolder streams_;
    int pid_;
    std::optional<int> status_;
};

/// Runs a command that must succeed, and gives its output.
std::string run_command(const std::vector<std::string>& command, const Environment& environment = {});

} // namespace qwk::test
