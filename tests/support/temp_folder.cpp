/*
 * Gives a test a randomly named folder of its own below the system's temporary folder, and deletes
 * it on destruction. `write_sparse` builds on `write`, and names are resolved through `operator/`.
 */
#include "support/temp_folder.h"

#include "platform/folders.h"
#include "platform/random.h"
#include "support/results.h"

#include <fstream>

namespace qwk::test {

TempFolder::TempFolder()
    : path_(must(platform::known_folder(platform::KnownFolder::temp)) / ("qwk-test-" + platform::random_token())) {
    std::filesystem::create_directory(path_);
}

TempFolder::~TempFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Path TempFolder::operator/(std::string_view name) const {
    return path_ / platform::path_from_text(name);
}

Path TempFolder::write(std::string_view name, std::string_view content) const {
    Path file = *this / name;
    // The draft lies in the same folder tree, so that a rename can put it in place whole.
    const Path draft = path_ / platform::random_token();
    std::filesystem::create_directories(file.parent_path());
    must(platform::write_new_file(draft, bytes_of(content)));
    std::filesystem::rename(draft, file);
    return file;
}

void TempFolder::write_sparse(std::string_view name, std::string_view start, std::uint64_t size) const {
    std::fstream file(write(name, start), std::ios::in | std::ios::out | std::ios::binary);
    // For size 10 this writes byte 9. The size must exceed the length of `start`, or the zero
    // lands elsewhere.
    file.seekp(static_cast<std::streamoff>(size - 1)).put('\0');
}

std::string TempFolder::read(std::string_view name) const {
    const auto bytes = platform::read_file(*this / name);
    return bytes ? std::string(text_of(bytes->view())) : std::string();
}

} // namespace qwk::test
