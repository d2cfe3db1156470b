#include "platform/file.h"

namespace qwk::platform {

// Compared as text, since std::filesystem does not understand the prefix that Windows puts before a canonical path.
bool lies_inside(const Path& path, const Path& folder) {
    Path::string_type prefix = folder.native();
    if (!prefix.ends_with(Path::preferred_separator))
        prefix += Path::preferred_separator;
    return path.native().starts_with(prefix);
}

Result<Buffer> File::read_at(std::uint64_t offset, std::uint64_t length) const {
    Buffer buffer = TRY(Buffer::allocate(length));
    TRY(read_into(offset, buffer.span()));
    return buffer;
}

Result<> File::read_into(std::uint64_t offset, std::span<std::uint8_t> bytes) const {
    while (!bytes.empty()) {
        const std::size_t count = TRY(read_some(offset, bytes));
        if (count == 0)
            return fail("failed to fill whole buffer");
        offset += count;
        bytes = bytes.subspan(count);
    }
    return {};
}

Result<SharedBytes> File::read_to_end(std::uint64_t limit) const {
    std::uint64_t offset = 0;
    return read_at_most(limit, TRY(size()), [&](std::span<std::uint8_t> bytes) {
        auto count = read_some(offset, bytes);
        offset += count.value_or(0);
        return count;
    });
}

Result<Buffer> read_file(const Path& path) {
    const File file = TRY(File::open(path));
    return file.read_at(0, TRY(file.size()));
}

Result<> create_folders(const Path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        return fail(error.message());
    return {};
}

} // namespace qwk::platform
