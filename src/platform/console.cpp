#include "platform/console.h"

#include "platform/process.h"

#include <mutex>

namespace qwk::platform {
namespace {

Result<> write_line(Stream stream, std::string_view line) {
    // A pipe may take a long line in pieces, and those of two threads must not mix.
    static std::mutex writing;
    const std::scoped_lock lock(writing);
    return write_to(stream, fmt::format("{}\n", line));
}

} // namespace

void print_line(Stream stream, std::string_view line) {
    if (const auto written = write_line(stream, line); !written)
        stop(fmt::format("failed printing to {}: {}", stream == Stream::output ? "stdout" : "stderr", written.error()));
}

void stop(std::string_view line, int exit_status) {
    (void)write_line(Stream::error, line);
    exit_process(exit_status);
}

} // namespace qwk::platform
