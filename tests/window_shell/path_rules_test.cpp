/*
 * Checks path handling under POSIX and Windows rules, working on text alone with a given current
 * folder. Tables pair each input with its expected results, and many inputs go through both rule
 * sets to show where they part: over backslashes, drives and network shares.
 */
#include "window_shell/path_rules.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

constexpr PathRules POSIX(platform::PathStyle::posix);
constexpr PathRules WINDOWS(platform::PathStyle::windows);

TEST(PathRules, Normalizes) {
    const struct {
        // In the third case two of the three later ".." cancel "é" and "a", and the last one stays
        // beside the leading "..". A trailing slash is kept. On Windows, ".." cannot climb above a
        // drive or share, and a "C:" that moves to the front gets ".\" so that it isn't read as a
        // drive.
        std::string_view path, posix, windows;
    } cases[] = {
        {"", ".", "."},
        {"a/../", "./", R"(.\)"},
        {"../a/./é//../../../b/", "../../b/", R"(..\..\b\)"},
        {"///../a/...", "/a/...", R"(\a\...)"},
        {R"(a\..\b)", R"(a\..\b)", "b"},
        {"C:/a/../..", ".", R"(C:\)"},
        {"C:a/../..", "..", "C:.."},
        {"C:./", "C:./", "C:"},
        {"a/../C:/b", "C:/b", R"(.\C:\b)"},
        {"//server/share/../a", "/server/a", R"(\\server\share\a)"},
        {"//server/share", "/server/share", R"(\\server\share)"},
        {"//?/C:/../a", "/?/a", R"(\\?\C:\a)"},
        {"//?/UNC/server/share/../../a", "/?/UNC/a", R"(\\?\UNC\server\share\a)"},
    };
    for (const auto& [path, posix, windows] : cases) {
        EXPECT_EQ(POSIX.normalize(path), posix) << path;
        EXPECT_EQ(WINDOWS.normalize(path), windows) << path;
    }
}

TEST(PathRules, JoinsAndResolves) {
    const struct {
        // Has to be a reference, because the loop tells the two styles apart by address.
        const PathRules& rules;
        std::vector<std::string> paths;
        // Joining only strings the parts together, while resolving starts again at an absolute
        // part: "a", "/b", "c" give "a/b/c" but "/b/c". On Windows "/b" restarts at the root of
        // the current drive or share, not at the drive letter's loss.
        std::string_view joined, resolved;
    } cases[] = {
        {POSIX, {}, ".", "/home/me"},
        {POSIX, {"", "a", "../b/", ""}, "b/", "/home/me/b"},
        {POSIX, {"a", "/b", "c"}, "a/b/c", "/b/c"},
        {POSIX, {"/", "..", "/"}, "/", "/"},
        {WINDOWS, {"a", "..", "../b"}, R"(..\b)", R"(C:\Users\b)"},
        {WINDOWS, {"/", "/server", "share"}, R"(\server\share)", R"(C:\server\share)"},
        {WINDOWS, {"c:", "a"}, R"(c:\a)", R"(C:\Users\me\a)"},
        {WINDOWS, {"D:a", "b"}, R"(D:a\b)", R"(D:\a\b)"},
        {WINDOWS, {"a", "D:/"}, R"(a\D:\)", R"(D:\)"},
        {WINDOWS, {"//server/share/a", "/b"}, R"(\\server\share\a\b)", R"(\\server\share\b)"},
        {WINDOWS, {R"(\\?\D:\a)", "../../b"}, R"(\\?\D:\b)", R"(\\?\D:\b)"},
    };
    for (const auto& [rules, paths, joined, resolved] : cases) {
        EXPECT_EQ(rules.join(paths), joined);
        EXPECT_EQ(rules.resolve(&rules == &POSIX ? "/home/me" : R"(C:\Users\me)", paths), resolved);
    }
}

TEST(PathRules, TakesAPathApart) {
    const struct {
        const PathRules& rules;
        // A leading dot starts no extension, as in ".profile", but a final dot is one by itself.
        // The folder keeps the slashes it was written with, and a bare root is its own folder with
        // an empty name.
        std::string_view path, dirname, basename, extname;
        bool is_absolute;
    } cases[] = {
        {POSIX, "", ".", "", "", false},
        {POSIX, "//", "/", "", "", true},
        {POSIX, "/.profile", "/", ".profile", "", true},
        {POSIX, "a.b//save.tar.gz//", "a.b", "save.tar.gz", ".gz", false},
        {POSIX, "a.b/..", "a.b", "..", "", false},
        {POSIX, R"(C:\a.)", ".", R"(C:\a.)", ".", false},
        {WINDOWS, R"(C:\a/b\c.txt)", R"(C:\a/b)", "c.txt", ".txt", true},
        {WINDOWS, "C:/", "C:/", "", "", true},
        {WINDOWS, "C:a.b", "C:", "a.b", ".b", false},
        {WINDOWS, R"(\a)", R"(\)", "a", "", false},
        {WINDOWS, R"(\\server\share.x)", R"(\\server\share.x)", "", "", true},
        {WINDOWS, R"(\\?\C:\a)", R"(\\?\C:\)", "a", "", true},
    };
    for (const auto& [rules, path, dirname, basename, extname, is_absolute] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(rules.dirname(path), dirname);
        EXPECT_EQ(rules.basename(path), basename);
        EXPECT_EQ(rules.extname(path), extname);
        EXPECT_EQ(rules.is_absolute(path), is_absolute);
    }
    // The trailing slash goes before the suffix is compared. A suffix that makes up the whole name
    // stays, so the result isn't empty.
    EXPECT_EQ(POSIX.basename("a/b.txt/", ".txt"), "b");
    EXPECT_EQ(POSIX.basename("a/.txt", ".txt"), ".txt");
}

TEST(PathRules, NamesAProgramsFile) {
    EXPECT_EQ(POSIX.program_file("tool"), "tool");
    // Having some extension isn't enough: ".2" still gets ".exe" added, whereas ".EXE" counts as
    // present despite its case.
    EXPECT_EQ(WINDOWS.program_file("tool-1.2"), "tool-1.2.exe");
    EXPECT_EQ(WINDOWS.program_file("tool.EXE"), "tool.EXE");
}

} // namespace
} // namespace qwk::test
