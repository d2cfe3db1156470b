#pragma once

#include "base/bytes.h"
#include "base/owned.h"
#include "base/result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace qwk {
using Path = std::filesystem::path;
}

namespace qwk::platform {

enum class PathStyle { posix, windows };

/// How this system writes paths.
inline constexpr PathStyle PATH_STYLE = Path::preferred_separator == '/' ? PathStyle::posix : PathStyle::windows;

/// A path from UTF-8 text in which "/" separates folders.
Path path_from_text(std::string_view text);

/// The path as UTF-8, with U+FFFD for whatever is not Unicode.
std::string path_to_text(const Path& path);

enum class FileKind { unreachable, regular, directory, special };

/// What the path leads to, following links.
FileKind file_kind(const Path& path);

/// The absolute path of an existing file or folder, with every link resolved.
Result<Path> canonical_path(const Path& path);

/// Whether one canonical path is below another.
bool lies_inside(const Path& path, const Path& folder);

/// A file open for reading, which other programs may still write or delete.
class File {
public:
    static Result<File> open(const Path& path);

    Result<std::uint64_t> size() const;

    /// Reads exactly `length` bytes; it is an error for the file to end before.
    Result<Buffer> read_at(std::uint64_t offset, std::uint64_t length) const;
    Result<> read_into(std::uint64_t offset, std::span<std::uint8_t> bytes) const;
    /// Reads from the start to wherever the file then ends, but no more than `limit` bytes.
    Result<SharedBytes> read_to_end(std::uint64_t limit) const;

private:
    static void close(std::intptr_t handle);

    explicit File(std::intptr_t handle) : handle_(handle) {}
    Result<std::size_t> read_some(std::uint64_t offset, std::span<std::uint8_t> bytes) const;

    Owned<std::intptr_t, close, -1> handle_;
};

Result<Buffer> read_file(const Path& path);

/// Creates a folder and those above it, as far as they are missing.
Result<> create_folders(const Path& path);

/// Writes a file that must not exist yet.
Result<> write_new_file(const Path& path, ByteView bytes);

} // namespace qwk::platform
