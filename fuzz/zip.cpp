/*
 * Lists arbitrary bytes as a zip archive and checks each member's path and unpacked size.
 */
#include "updater/zip.h"
#include "platform/file.h"

#include <cassert>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto members = qwk::list_zip({data, size});
    if (!members)
        return 0;
    for (const qwk::ZipMember& member : *members) {
        // A name such as a/../../x would normalise to /x and fail here.
        assert((qwk::Path("/folder") / member.name).lexically_normal().native().starts_with("/folder/"));
        const auto content = qwk::unpack_member(member);
        assert(!content || content->size() == member.size);
    }
    return 0;
}
