/*
 * Implements path conversion, file kinds and the reading and creating of files on POSIX calls. A
 * File keeps its descriptor in handle_ and reads at explicit offsets, so reads share no file
 * position. Failed calls become results that carry the system's error.
 */
#include "platform/file.h"

#include "base/utf8.h"
#include "platform/linux/posix.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace qwk::platform {

Path path_from_text(std::string_view text) {
    return text;
}

std::string path_to_text(const Path& path) {
    return to_valid_utf8(path.native());
}

FileKind file_kind(const Path& path) {
    struct stat status{};
    // This follows symbolic links: a link counts as what it points to, and a broken one is
    // unreachable.
    if (::stat(path.c_str(), &status) != 0)
        return FileKind::unreachable;
    if (S_ISREG(status.st_mode))
        return FileKind::regular;
    return S_ISDIR(status.st_mode) ? FileKind::directory : FileKind::special;
}

Result<Path> canonical_path(const Path& path) {
    std::error_code error;
    Path canonical = std::filesystem::canonical(path, error);
    if (error)
        return fail(os_error(error.value()));
    return canonical;
}

Result<File> File::open(const Path& path) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return fail(os_error());
    return File(descriptor);
}

void File::close(std::intptr_t handle) {
    ::close(static_cast<int>(handle));
}

Result<std::uint64_t> File::size() const {
    struct stat status{};
    if (::fstat(static_cast<int>(handle_.get()), &status) != 0)
        return fail(os_error());
    return status.st_size;
}

Result<std::size_t> File::read_some(std::uint64_t offset, std::span<std::uint8_t> bytes) const {
    const int descriptor = static_cast<int>(handle_.get());
    // A read that a signal interrupts is repeated. The count may be smaller than the span, and 0
    // means the end of the file.
    const ssize_t count =
        TEMP_FAILURE_RETRY(::pread(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset)));
    if (count < 0)
        return fail(os_error());
    return count;
}

Result<> write_new_file(const Path& path, ByteView bytes) {
    // O_EXCL makes this fail if the name is taken, even by a dangling link, so no existing file is
    // overwritten. The process's umask narrows the mode.
    const FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file || !write_all(file.get(), text_of(bytes)))
        return fail(os_error());
    return {};
}

} // namespace qwk::platform
