#include "platform/file.h"

#include "platform/windows/win32.h"

#include <algorithm>

namespace qwk::platform {
namespace {

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// Opens a file or a folder, following links, only to ask about it.
KernelHandle open_for_query(const Path& path) {
    return own_file(
        CreateFileW(path.c_str(), 0, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

HANDLE as_handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

Path path_from_text(std::string_view text) {
    return Path(to_utf16(text)).make_preferred();
}

std::string path_to_text(const Path& path) {
    return to_utf8(path.native());
}

FileKind file_kind(const Path& path) {
    const KernelHandle file = open_for_query(path);
    if (!file)
        return FileKind::unreachable;
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return FileKind::special;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.get(), &information))
        return FileKind::unreachable;
    return information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::directory : FileKind::regular;
}

// MinGW's std::filesystem::canonical leaves links as they are.
Result<Path> canonical_path(const Path& path) {
    const KernelHandle file = open_for_query(path);
    if (!file)
        return fail(os_error());
    std::wstring canonical = read_growing([&](wchar_t* text, DWORD room) {
        return GetFinalPathNameByHandleW(file.get(), text, room, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    });
    if (canonical.empty())
        return fail(os_error());
    return Path(std::move(canonical));
}

Result<File> File::open(const Path& path) {
    KernelHandle file =
        own_file(CreateFileW(path.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return fail(os_error());
    return File(reinterpret_cast<std::intptr_t>(file.leak()));
}

void File::close(std::intptr_t handle) {
    CloseHandle(as_handle(handle));
}

Result<std::uint64_t> File::size() const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(as_handle(handle_.get()), &size))
        return fail(os_error());
    return size.QuadPart;
}

Result<std::size_t> File::read_some(std::uint64_t offset, std::span<std::uint8_t> bytes) const {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
    DWORD count = 0;
    if (!ReadFile(as_handle(handle_.get()), bytes.data(), wanted, &count, &position) &&
        GetLastError() != ERROR_HANDLE_EOF)
        return fail(os_error());
    return count;
}

Result<> write_new_file(const Path& path, ByteView bytes) {
    const KernelHandle file = own_file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    if (!file || !write_all(file.get(), text_of(bytes)))
        return fail(os_error());
    return {};
}

} // namespace qwk::platform
