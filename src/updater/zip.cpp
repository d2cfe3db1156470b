#include "updater/zip.h"

#include "base/owned.h"
#include "base/quote.h"
#include "base/text.h"
#include "base/utf8.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>

namespace qwk {
namespace {

/// The part of a record that is always there.
struct RecordKind {
    std::string_view magic;
    std::size_t length;
};

constexpr RecordKind LOCAL_HEADER = {"PK\3\4", 30};
constexpr RecordKind DIRECTORY_ENTRY = {"PK\1\2", 46};
constexpr RecordKind DIRECTORY_END = {"PK\5\6", 22};

constexpr std::uint16_t ENCRYPTED = 1;
constexpr std::uint16_t STORED = 0;
constexpr std::uint16_t DEFLATED = 8;
constexpr std::uint64_t BEST_DEFLATE_RATIO = 1032;

constexpr auto u16_at = load_little_endian<std::uint16_t>;
constexpr auto u32_at = load_little_endian<std::uint32_t>;

auto invalid_archive(std::string_view why) {
    return fail("invalid ZIP archive: {}", why);
}

auto invalid_member(std::string_view name, std::string_view why) {
    return invalid_archive(fmt::format("{} {}", quote(name), why));
}

Result<ByteView> take_bytes(ByteView& bytes, std::size_t length) {
    if (length > bytes.size())
        return invalid_archive("it ends early");
    return std::exchange(bytes, bytes.subspan(length)).first(length);
}

Result<ByteView> take_record(ByteView& bytes, RecordKind kind) {
    if (!text_of(bytes).starts_with(kind.magic))
        return invalid_archive("a record is not where it should be");
    return take_bytes(bytes, kind.length);
}

struct Directory {
    ByteView entries;
    /// What the entries' offsets count in.
    ByteView members;
};

Result<Directory> find_directory(ByteView archive) {
    const std::size_t last_possible = archive.size() - std::min(archive.size(), DIRECTORY_END.length);
    const std::size_t end = text_of(archive).rfind(DIRECTORY_END.magic, last_possible);
    if (end == std::string_view::npos)
        return invalid_archive("it has no central directory");
    ByteView tail = archive.subspan(end);
    const ByteView record = TRY(take_record(tail, DIRECTORY_END));

    constexpr std::size_t zip64_locator_length = 20;
    if (end >= zip64_locator_length && text_of(archive).substr(end - zip64_locator_length).starts_with("PK\6\7"))
        return invalid_archive("ZIP64 is not supported");

    // Measured from the end, since the offsets may or may not count a marker at the start of the archive.
    const std::size_t length = u32_at(record, 12);
    const std::size_t offset = u32_at(record, 16);
    if (offset + length > end)
        return invalid_archive("its central directory is out of bounds");
    return Directory{.entries = archive.subspan(end - length, length),
                     .members = archive.subspan(end - length - offset, offset)};
}

/// Windows ignores dots and spaces at the end of a name, so that more than ".." can lead upwards.
bool may_lead_upwards(std::string_view step) {
    return step.starts_with("..") && step.find_first_not_of(". ") == std::string_view::npos;
}

Result<std::string> confined_name(ByteView stored) {
    std::string name = replace_all(to_valid_utf8(text_of(stored)), "\\", "/");
    if (name.empty() || name.starts_with('/') || name.contains(':') || name.contains('\0') ||
        std::ranges::any_of(split(name, '/'), may_lead_upwards))
        return invalid_member(name, "is no name within the archive's folder");
    return name;
}

Result<ByteView> find_packed(ByteView members, std::size_t offset, std::size_t length) {
    TRY(take_bytes(members, offset));
    const ByteView header = TRY(take_record(members, LOCAL_HEADER));
    const std::size_t name_and_extras = u16_at(header, 26) + u16_at(header, 28);
    TRY(take_bytes(members, name_and_extras));
    return take_bytes(members, length);
}

Result<ZipMember> take_member(Directory& directory) {
    const ByteView entry = TRY(take_record(directory.entries, DIRECTORY_ENTRY));
    const ByteView stored_name = TRY(take_bytes(directory.entries, u16_at(entry, 28)));
    const std::size_t extras_and_comment = u16_at(entry, 30) + u16_at(entry, 32);
    TRY(take_bytes(directory.entries, extras_and_comment));

    std::string name = TRY(confined_name(stored_name));
    if (u16_at(entry, 8) & ENCRYPTED)
        return invalid_member(name, "is encrypted");
    const ByteView packed = TRY(find_packed(directory.members, u32_at(entry, 42), u32_at(entry, 20)));
    return ZipMember{.name = std::move(name),
                     .method = u16_at(entry, 10),
                     .crc32 = u32_at(entry, 16),
                     .size = u32_at(entry, 24),
                     .packed = packed};
}

// Both say whether the packed bytes filled the content exactly.

bool copy_into(std::span<std::uint8_t> content, ByteView packed) {
    if (packed.size() != content.size())
        return false;
    std::ranges::copy(packed, content.begin());
    return true;
}

bool inflate_into(std::span<std::uint8_t> content, ByteView packed) {
    z_stream stream{.next_in = packed.data(),
                    .avail_in = static_cast<uInt>(packed.size()),
                    .next_out = content.data(),
                    .avail_out = static_cast<uInt>(content.size())};
    constexpr int without_header = -MAX_WBITS;
    if (inflateInit2(&stream, without_header) != Z_OK)
        return false;
    const Owned<z_stream*, inflateEnd> started(&stream);
    return inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_out == 0;
}

} // namespace

bool is_zip(ByteView bytes) {
    const std::string_view starts[] = {LOCAL_HEADER.magic, DIRECTORY_END.magic, "PK\7\10", "PK00PK\3\4"};
    return std::ranges::any_of(starts, [&](std::string_view start) { return text_of(bytes).starts_with(start); });
}

Result<std::vector<ZipMember>> list_zip(ByteView archive) {
    Directory directory = TRY(find_directory(archive));
    std::vector<ZipMember> files;
    while (!directory.entries.empty()) {
        ZipMember member = TRY(take_member(directory));
        if (!member.name.ends_with('/'))
            files.push_back(std::move(member));
    }
    return files;
}

Result<Buffer> unpack_member(const ZipMember& member) {
    if (member.method != STORED && member.method != DEFLATED)
        return invalid_member(member.name, "is neither stored nor deflated");
    if (member.size > BEST_DEFLATE_RATIO * member.packed.size())
        return invalid_member(member.name, "does not unpack to its size");

    Buffer content = TRY(Buffer::allocate(member.size));
    if (!(member.method == STORED ? copy_into : inflate_into)(content.span(), member.packed))
        return invalid_member(member.name, "does not unpack to its size");
    if (crc32(0, content.view().data(), member.size) != member.crc32)
        return invalid_member(member.name, "does not match its checksum");
    return content;
}

} // namespace qwk
