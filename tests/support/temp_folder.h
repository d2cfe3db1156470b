#pragma once

#include "platform/file.h"

#include <string>
#include <string_view>

namespace qwk::test {

/// A new folder that is removed with everything in it. Names are UTF-8, with "/" between folders.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    const Path& path() const { return path_; }
    Path operator/(std::string_view name) const;

    /// Creates or replaces a file, and the folders above it. A reader sees all of it or nothing.
    Path write(std::string_view name, std::string_view content) const;
    /// The same, padded with zeros to `size` bytes that take no room on disk.
    void write_sparse(std::string_view name, std::string_view start, std::uint64_t size) const;
    /// Empty if there is no such file.
    std::string read(std::string_view name) const;

private:
    Path path_;
};

} // namespace qwk::test
