/*
 * Follows an update package through its stages: the signature is checked, the installer is
 * unpacked, its command line is built and the result of the launch is read. Most packages come
 * from `made`, and small edits to them give many of the failing cases. Outcomes are mostly
 * compared as text, so a change to the wording of an error must be made here too.
 */
#include "updater/package.h"

#include "base/text.h"
#include "support/temp_folder.h"
#include "updater/installer.h"
#include "updater/minisign.h"
#include "updater/packages.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

using platform::path_from_text;
using platform::path_to_text;

const Version RELEASED = {1, 4, 0};

// Signatures

constexpr const char* FAILED = "The signature verification failed";
constexpr const char* INVALID = "Invalid encoding in minisign data";

TEST(Minisign, ChecksMessageAndTrustedComment) {
    const std::string text = made("text");
    const std::string key = made("game.pub");
    const std::string legacy = made("legacy.minisig");
    const std::string prehashed = made("versioned.minisig");
    const std::string comment = "timestamp:1\tversion:vv1.4.0\tfile:text";
    // Both cut just before the line break that leads to the trusted comment, so `head` plus `tail`
    // of one file gives the file again. Joining halves of two files pairs a valid signature with a
    // comment that belongs to another.
    const auto head = [](const std::string& file) { return file.substr(0, file.find("\ntrusted")); };
    const auto tail = [](const std::string& file) { return file.substr(file.find("\ntrusted")); };

    // The second line of a file starts with its algorithm: "RW" stands for "Ed", and "RU" for "ED".
    const struct {
        const char* name;
        std::string message, key, signature, expected;
    } cases[] = {
        {"prehashed", text, key, prehashed, comment},
        {"legacy", text, key, legacy, "in the legacy form"},
        {"CRLF", text, replace_all(key, "\n", "\r\n"), replace_all(prehashed, "\n", "\r\n"), comment},
        {"prehashed, altered", text + "!", key, prehashed, FAILED},
        {"legacy, altered", text + "!", key, legacy, FAILED},
        {"comment altered", text, key, replace_all(prehashed, "1.4.0", "9.4.0"), FAILED},
        {"comment of another signature", text, key, head(prehashed) + tail(legacy), FAILED},
        {"no comment", text, key, head(prehashed), INVALID},
        {"cut short", text, key, prehashed.substr(0, prehashed.size() - 5), INVALID},
        {"key and signature swapped", text, prehashed, key, INVALID},
        {"other key", text, made("stranger.pub"), prehashed,
         "The signature was created with a different key than the one provided"},
        {"key's algorithm", text, replace_all(key, "\nRW", "\nRU"), prehashed, "Unexpected signature algorithm"},
        {"signature's algorithm", text, key, replace_all(prehashed, "\nRU", "\nXU"),
         "This signature algorithm is not supported by this implementation"},
    };
    // Success yields the trusted comment itself, so the accepted rows expect that comment and the
    // others an error, all in one column.
    for (const auto& row : cases) {
        const auto verified = verify_minisign(bytes_of(row.message), row.key, row.signature);
        EXPECT_EQ(verified ? *verified : verified.error(), row.expected) << row.name;
    }
}

// The text and the key stay the same throughout. Only the signature and the announced version
// vary, so a refusal comes from one of those two.
TEST(Package, MustNotBeSignedForAnotherVersion) {
    const auto verify = [](const std::string& signature, std::string_view version) {
        return outcome_of(
            verify_package(bytes_of(made("text")), made("game.pubkey"), signature, must(Version::parse(version))));
    };
    EXPECT_EQ(verify(made("versioned.sig"), "1.4.0"), "ok");
    EXPECT_EQ(verify(made("text.sig"), "2.0.0"), "ok");
    // The same signature passed for 1.4.0 above, so it is the announced version alone that makes
    // it fail here.
    EXPECT_EQ(verify(made("versioned.sig"), "2.0.0"),
              "The update was signed for version 1.4.0 but the update endpoint announced version 2.0.0. The endpoint "
              "response may have been tampered with to force installing a different release.");
    // Base64 comes in groups of four characters, so these two lack their padding. The signature in
    // the next check is padded in full and has to fail with a different error, which quotes it.
    EXPECT_EQ(verify("Zg", "1.4.0"), "Invalid padding");
    EXPECT_EQ(verify("/w==", "1.4.0"), R"(The signature "/w==" cannot be decoded as Base64 text)");
}

// Unpacking

TEST(Package, YieldsItsInstaller) {
    // A bare installer is named after the app and the version, while one from an archive keeps the
    // name of its entry. Characters that Windows forbids in file names become "_", one for one:
    // the eight after the "x" in the third row give eight underscores. The two marker rows put
    // four bytes before an archive, which must still unpack.
    const struct {
        std::string package, app_name, file_name, content;
    } cases[] = {
        {made("setup.exe"), "Café", "Café-1.4.0-installer.exe", "setup.exe"},
        {made("setup.msi"), "Half: Life", "Half_ Life-1.4.0-installer.msi", "setup.msi"},
        {made("setup.exe"), "..\\x/<>\"|?*\t", ".._x________-1.4.0-installer.exe", "setup.exe"},
        {made("deflated.zip"), "deflated", "setup.exe", "setup.exe"},
        {made("stored.zip"), "stored", "setup.msi", "setup.msi"},
        {made("streamed.zip"), "streamed", "setup.exe", "setup.exe"},
        {"PK\7\10" + made("stored.zip"), "split marker", "setup.msi", "setup.msi"},
        {"PK00" + made("stored.zip"), "unsplit marker", "setup.msi", "setup.msi"},
    };
    for (const auto& row : cases) {
        // Each row gets a new folder, so a file left by one row cannot satisfy the next.
        const TempFolder folder;
        const Path installer = must(unpack_installer(bytes_of(row.package), folder.path(), row.app_name, RELEASED));
        EXPECT_EQ(path_to_text(installer), path_to_text(folder / row.file_name)) << row.app_name;
        // Comparing inside `EXPECT_TRUE` keeps the whole binary content out of the message when
        // this fails.
        EXPECT_TRUE(folder.read(row.file_name) == made(row.content)) << row.app_name;
    }
}

// The archive also holds an executable in a subfolder. It must arrive under its own path, and the
// test above expects `setup.exe` to be chosen from the same archive.
TEST(Package, BringsTheInstallersOtherFilesAlong) {
    const TempFolder folder;
    must(unpack_installer(bytes_of(made("deflated.zip")), folder.path(), "Game", RELEASED));
    EXPECT_TRUE(folder.read("text") == made("text"));
    EXPECT_TRUE(folder.read("data/nested.exe") == made("setup.exe"));
}

/// The archive with one byte changed in the last entry of its central directory.
std::string with_entry_changed(std::string archive, std::size_t offset, int difference) {
    // The search runs from the end, because each entry of the central directory starts with these
    // four bytes and the last one is wanted. The offset counts from the first of them. The archive
    // must have an entry, or nothing is found.
    char& byte = archive[archive.rfind("PK\1\2") + offset];
    byte = static_cast<char>(byte + difference);
    return archive;
}

TEST(Package, FailsWithoutWritingOutsideItsFolder) {
    const std::string stored = made("stored.zip");
    const std::string deflated = made("deflated.zip");
    // The new names have four characters like "note", so the lengths and offsets recorded in the
    // archive stay true and only the name can be at fault. "a few worms" likewise keeps the length
    // and spoils just the checksum.
    const auto renamed = [&](std::string_view name) { return replace_all(stored, "note", name); };
    // Places of the CRC-32 and the unpacked size in an entry of the central directory. Both are
    // little-endian, so the changed byte is the lowest one and a difference of 1 changes the size
    // by one byte unless that byte wraps.
    constexpr std::size_t checksum = 16, size = 24;

    // "PK\5\6" with 18 zeros is the end record of an archive without entries: it is a valid
    // archive, and so fails only for want of an installer.
    const std::pair<std::string, std::string_view> cases[] = {
        {made("text"), "invalid updater binary format"},
        {"", "invalid updater binary format"},
        {made("no-installer.zip"), "binary for the current target not found in the archive"},
        {"PK\5\6" + std::string(18, '\0'), "binary for the current target not found in the archive"},
        {renamed("../x"), R"("../x" is no name within the archive's folder)"},
        {renamed("..\\x"), R"("../x" is no name within the archive's folder)"},
        {renamed("x/.."), R"("x/.." is no name within the archive's folder)"},
        {renamed(".. /"), R"(".. /" is no name within the archive's folder)"},
        {renamed("/x/y"), R"("/x/y" is no name within the archive's folder)"},
        {renamed("C:xy"), R"("C:xy" is no name within the archive's folder)"},
        {replace_all(stored, "a few words", "a few worms"), R"("note" does not match its checksum)"},
        {with_entry_changed(deflated, checksum, 1), R"("setup.exe" does not match its checksum)"},
        {with_entry_changed(deflated, size, 1), R"("setup.exe" does not unpack to its size)"},
        {with_entry_changed(deflated, size, -1), R"("setup.exe" does not unpack to its size)"},
        {with_entry_changed(stored, size, 1), R"("setup.msi" does not unpack to its size)"},
        {stored.substr(0, stored.size() - 1), "it has no central directory"},
        {made("encrypted.zip"), R"("setup.exe" is encrypted)"},
        {made("bzip2.zip"), R"("setup.exe" is neither stored nor deflated)"},
        {made("zip64.zip"), "ZIP64 is not supported"},
    };
    for (const auto& [package, error] : cases) {
        const TempFolder outer;
        // The target lies one level down, so that a name such as "../x" would land in `outer`,
        // where the count below can see it.
        must(platform::create_folders(outer / "inner"));
        const std::string outcome = outcome_of(unpack_installer(bytes_of(package), outer / "inner", "Game", RELEASED));
        // Only the end is compared, which leaves room for words in front of the reason.
        EXPECT_TRUE(outcome.ends_with(error)) << outcome << " instead of " << error;
        // `inner` must still be the only entry. What was unpacked inside it before the failure
        // does not matter here.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outer.path()), {}), 1) << error;
    }
}

// Starting

const std::string ARGUMENTS[] = {R"(a\b\)", "two words", "", R"(say \"hi")", R"(C:\my games\)", "/D=x"};

// An argument is quoted if it is empty or has a space, and "/D=x" is quoted too. Within quotes,
// backslashes are doubled before a quotation mark, the closing one included: `C:\my games\` ends
// in two, while the unquoted `a\b\` keeps its one.
TEST(InstallerCommand, HandsTheArgumentsToAnExecutable) {
    const auto command = installer_command("setup.exe", ARGUMENTS, R"(C:\Windows)");
    EXPECT_EQ(path_to_text(command.program), "setup.exe");
    EXPECT_EQ(command.parameters, R"(/P /UPDATE /R /ARGS a\b\ "two words" "" "say \\\"hi\"" "C:\my games\\" "/D=x")");
    // Without arguments the `/ARGS` switch still ends the line.
    EXPECT_EQ(installer_command("setup.exe", {}, std::nullopt).parameters, "/P /UPDATE /R /ARGS");
}

// All the arguments share one quoted property, so each quotation mark inside it is doubled. The
// empty argument becomes four marks, and the fifth closes the property.
TEST(InstallerCommand, HandsTheArgumentsToWindowsInstaller) {
    const auto command = installer_command(path_from_text("é b.msi"), std::span(ARGUMENTS).first(3), R"(C:\Windows)");
    EXPECT_EQ(path_to_text(command.program), R"(C:\Windows\System32\msiexec.exe)");
    EXPECT_EQ(command.parameters,
              R"(/i "é b.msi" /passive /promptrestart AUTOLAUNCHAPP=True LAUNCHAPPARGS="a\b\ ""two words"" """"")");
    // Without a Windows folder the bare program name is used.
    EXPECT_EQ(path_to_text(installer_command("a.msi", {}, std::nullopt).program), "msiexec.exe");
}

// `ShellExecuteW` reports success with a value above 32, so 32 and 33 are the two sides of the
// limit. Code 12 stands for those without a text of their own. For code 5 only the ending is
// compared, not the message before it.
TEST(LaunchOutcome, IsSuccessOnlyAbove32) {
    EXPECT_EQ(outcome_of(launch_outcome(33)), "ok");
    EXPECT_EQ(outcome_of(launch_outcome(32)), "the specified DLL was not found");
    EXPECT_EQ(outcome_of(launch_outcome(0)), "the system is out of memory or resources");
    EXPECT_EQ(outcome_of(launch_outcome(12)), "ShellExecuteW failed with code 12");
    EXPECT_TRUE(outcome_of(launch_outcome(5)).ends_with("(os error 5)"));
}

} // namespace
} // namespace qwk::test
