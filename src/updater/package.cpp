/*
 * Checks a downloaded package and puts its installer on disk. verify_package decodes the key and
 * signature, verifies the package and then looks at the version in the signed comment.
 * unpack_installer goes by the package's content: an archive is unpacked and searched, anything
 * else is written as a single file. It verifies nothing itself, so verify_package must have
 * succeeded on the same bytes first.
 */
#include "updater/package.h"

#include "base/base64.h"
#include "base/quote.h"
#include "base/text.h"
#include "base/utf8.h"
#include "updater/minisign.h"
#include "updater/zip.h"

#include <algorithm>

namespace qwk {
namespace {

Result<std::string> decode_file(std::string_view base64, std::string_view what) {
    const Bytes bytes = TRY(decode_base64(base64));
    if (!is_valid_utf8(text_of(bytes)))
        return fail("The {} {} cannot be decoded as Base64 text", what, quote(base64));
    return std::string(text_of(bytes));
}

/// The release itself is not signed, so only this keeps a server from passing off an old package as a new one.
Result<> check_signed_version(std::string_view trusted_comment, const Version& announced) {
    // The fields are parted by tabs, and each one that starts with "version:" has to match.
    // "version:v1.4.0" matches an announced 1.4.0.
    for (std::string_view field : split(trusted_comment, '\t')) {
        if (!take_prefix(field, "version:"))
            continue;
        // A version has only one spelling, so the texts are equal exactly if the versions are.
        if (const std::string_view version = strip_leading(field, 'v'); version != announced.text())
            return fail("The update was signed for version {} but the update endpoint announced version {}. The "
                        "endpoint response may have been tampered with to force installing a different release.",
                        version, announced.text());
    }
    return {};
}

bool is_barred_from_file_names(char c) {
    // Where char is signed, the bytes of non-ASCII UTF-8 are negative. Without the cast they would
    // count as control characters.
    return static_cast<unsigned char>(c) < ' ' || std::string_view(R"(<>:"/\|?*)").contains(c);
}

Result<std::string_view> installer_extension(ByteView package) {
    if (text_of(package).starts_with("MZ"))
        return ".exe";
    if (text_of(package).starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return ".msi";
    return fail("invalid updater binary format");
}

Result<> unpack_archive(ByteView archive, const Path& folder) {
    // The first failure stops the loop and leaves the files written so far.
    // Updater::download_and_install removes them with the folder.
    for (const ZipMember& member : TRY(list_zip(archive))) {
        const Buffer content = TRY(unpack_member(member));
        const Path file = folder / platform::path_from_text(member.name);
        TRY(platform::create_folders(file.parent_path()));
        TRY(platform::write_new_file(file, content.view()));
    }
    return {};
}

Result<Path> find_installer(const Path& folder) {
    std::error_code error;
    // Only the top level is searched, in no particular order. After an error the iterator equals
    // the end, so the loop stops, and the return below tells a read error from a missing
    // installer.
    for (std::filesystem::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        const Path& path = entry->path();
        if ((path.extension() == ".exe" || path.extension() == ".msi") &&
            platform::file_kind(path) == platform::FileKind::regular)
            return path;
    }
    return fail(error ? error.message() : "binary for the current target not found in the archive");
}

} // namespace

Result<> verify_package(ByteView package, std::string_view pubkey, std::string_view signature,
                        const Version& announced) {
    const std::string key_file = TRY(decode_file(pubkey, "public key"));
    const std::string signature_file = TRY(decode_file(signature, "signature"));
    const std::string trusted_comment = TRY(verify_minisign(package, key_file, signature_file));
    // The comment may be relied on only now, since its own signature has been verified.
    return check_signed_version(trusted_comment, announced);
}

Result<Path> unpack_installer(ByteView package, const Path& folder, std::string_view app_name, const Version& version) {
    if (is_zip(package)) {
        TRY(unpack_archive(package, folder));
        return find_installer(folder);
    }
    std::string name = fmt::format("{}-{}-installer{}", app_name, version.text(), TRY(installer_extension(package)));
    // Runs over the finished name, so an app name of "a/b" gives a file "a_b-1.2.0-installer.exe"
    // and not a subfolder.
    std::ranges::replace_if(name, is_barred_from_file_names, '_');
    Path installer = folder / platform::path_from_text(name);
    TRY(platform::write_new_file(installer, package));
    return installer;
}

} // namespace qwk
