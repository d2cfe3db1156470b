#include "assets/pak.h"
#include "support/pack_writer.h"
#include "support/temp_folder.h"

#include <cassert>

namespace {

using namespace qwk;

/// What opens lists only entries that can be read in full, even if they then fail to authenticate.
void open_and_read(const Path& folder, const PackConfig& config) {
    const auto pak = open_pak(folder, config);
    if (!pak)
        return;
    for (const auto& [name, entry] : (*pak)->entries) {
        const auto content = read_entry(**pak, name);
        assert(content ? content->size() == entry.raw_len : content.error().kind == PakError::Kind::AuthFailed);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const test::TempFolder folder;
    const std::string_view input = text_of({data, size});

    folder.write("qwk.pak", input);
    open_and_read(folder.path(), {PackLayout::single});

    // No mutation gets past the tag, so the input is also sealed as the manifest of a pack.
    const std::string filler(1000, 'x');
    folder.write("qwk.pak.001", test::seal_manifest(input) + filler);
    folder.write("qwk.pak.002", filler);
    open_and_read(folder.path(), {PackLayout::multi, 2});
    return 0;
}
