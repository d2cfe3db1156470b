#pragma once

#include "base/bytes.h"
#include "base/result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qwk {

/// A file of a ZIP archive, still packed. It points into the archive's bytes.
struct ZipMember {
    /// UTF-8 with "/" between folders, and sure to stay below whatever folder it is joined to.
    std::string name;
    std::uint16_t method;
    std::uint32_t crc32;
    std::uint32_t size;
    ByteView packed;
};

/// Judged by the first bytes alone.
bool is_zip(ByteView bytes);

/// The archive's files, without its folders.
Result<std::vector<ZipMember>> list_zip(ByteView archive);

/// The content of a stored or deflated member, checked against its size and checksum.
Result<Buffer> unpack_member(const ZipMember& member);

} // namespace qwk
