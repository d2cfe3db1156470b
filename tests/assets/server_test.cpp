#include "assets/server.h"

#include "assets/byte_range.h"
#include "assets/mime.h"
#include "assets/request_path.h"
#include "support/pack_writer.h"
#include "support/results.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <new>

namespace {
std::size_t largest_buffer = SIZE_MAX;
}

// Every `Buffer` is allocated here, so a test can run out of memory without exhausting the machine.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return size > largest_buffer ? nullptr : operator new[](size);
}

namespace qwk::test {
namespace {

constexpr std::uint64_t GIB = 1024 * 1024 * 1024;

TEST(ParseRangeHeader, ServesOneWellFormedRangeAndIgnoresTheRest) {
    const std::tuple<std::string_view, std::uint64_t, RangeOutcome> cases[] = {
        {"bytes=0-0", 10, Span{0, 0}},
        {"bytes=9-", 10, Span{9, 9}},
        {"bytes=2-18446744073709551615", 10, Span{2, 9}},
        {"bytes=-3", 10, Span{7, 9}},
        {"bytes=-30", 10, Span{0, 9}},
        {" bytes= 2 -\t4 ", 10, Span{2, 4}},
        {"bytes=5000000000-", 6'000'000'000, Span{5'000'000'000, 5'999'999'999}},
        {"bytes=10-", 10, NotSatisfiable{}},
        {"bytes=10-x", 10, NotSatisfiable{}},
        {"bytes=-0", 10, NotSatisfiable{}},
        {"bytes=x-y", 0, NotSatisfiable{}},
        {"bytes=5", 0, Whole{}},
        {"bytes=3-1", 10, Whole{}},
        {"bytes=-", 10, Whole{}},
        {"bytes=1-2-3", 10, Whole{}},
        {"bytes=+1-2", 10, Whole{}},
        {"bytes=10-11,4-5", 10, Whole{}},
        {"Bytes=0-1", 10, Whole{}},
        {"bytes=18446744073709551616-", 10, Whole{}},
    };
    for (const auto& [value, total, expected] : cases)
        EXPECT_TRUE(parse_range_header(value, total) == expected) << value;
}

TEST(MimeForExtension, GoesByWhatFollowsTheLastDot) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"index.HTML", "text/html; charset=utf-8"},
        {"a.b/main.min.cjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {"png", "application/octet-stream"},
        {"a.png.", "application/octet-stream"},
        {"a.png/file", "application/octet-stream"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(mime_for_extension(name), expected) << name;
}

TEST(MapRequestPath, DecodesOnceAndThenAppliesTheNameRule) {
    const std::pair<std::string_view, std::string_view> accepted[] = {
        {"/", "start.html"},   {"%2F", "start.html"},  {"/levels/", "levels/index.html"},
        {"/a%2fb+c", "a/b+c"}, {"/caf%C3%a9", "café"}, {"/%252e%252e", "%2e%2e"},
    };
    for (const auto& [path, name] : accepted)
        EXPECT_EQ(map_request_path(path, "start.html").value_or("refused"), name) << path;
    for (const std::string_view path :
         {"", "ab", "//", "/a/../b", "/%2e%2E/a", "/a%5Cb", "/C%3A", "/a%00", "/%FF", "/%zz", "/%+1", "/a%4", "/a%"})
        EXPECT_FALSE(map_request_path(path, "start.html")) << path;
}

TEST(ShellState, RecordsWhatIsThereAndWhatIsMissing) {
    const TempFolder folder;
    folder.write("www/game/file", "");
    const auto root_for = [&](std::string app_dir) {
        return build_shell_state({.appDir = std::move(app_dir)}, folder.path()).app_root;
    };
    EXPECT_EQ(root_for("."), must(platform::canonical_path(folder.path())));
    EXPECT_EQ(root_for("www/game"), must(platform::canonical_path(folder / "www/game")));
    EXPECT_FALSE(root_for("www/game/file"));
    EXPECT_FALSE(root_for("app"));

    const Shell plain =
        build_shell_state({.allowedApiHosts = {"api"}, .allowedExternalHosts = {"shop"}}, folder.path());
    EXPECT_FALSE(plain.pak || plain.pak_error);
    EXPECT_TRUE(plain.csp.contains("https://api") && !plain.csp.contains("shop")) << plain.csp;

    const Shell broken = build_shell_state({.pack = {PackLayout::single}}, folder.path());
    EXPECT_FALSE(broken.pak);
    EXPECT_EQ(broken.pak_error, platform::path_to_text(folder / "qwk.pak") + " is missing");
}

std::string text_of_headers(const Response& response) {
    std::string text;
    for (const auto& [name, value] : response.headers)
        text += fmt::format("{}: {}\n", name, value);
    return text;
}

class AssetServer : public testing::Test {
protected:
    AssetServer() {
        folder.write("app/loose.txt", "0123456789");
        folder.write("app/both", "loose");
        folder.write("app/sub/é.js", "nested");
        const PackConfig pack = write_pack(folder.path(), {{"start.html", "start"},
                                                           {"packed.txt", "0123456789", "text/x-own"},
                                                           {"odd \"mime\"", "odd", "text/plain\r\nset-cookie: a"},
                                                           {"both", "packed"}});
        shell = build_shell_state({.entry = "start.html", .pack = pack}, folder.path());
        shell.csp = "policy";
    }

    ~AssetServer() override { largest_buffer = SIZE_MAX; }

    Response ask(std::string method, std::string_view path, Headers headers = {}) {
        return answer_asset_request(
            shell, {std::move(method), fmt::format("http://qwkasset.localhost{}", path), std::move(headers)});
    }

    /// The status and the body, and then whatever was written to standard error.
    std::string get(std::string_view path, Headers headers = {}) {
        testing::internal::CaptureStderr();
        const Response response = ask("GET", path, std::move(headers));
        const std::string errors = testing::internal::GetCapturedStderr();
        return fmt::format("{} {}{}{}", response.status, text_of(response.body.view()), errors.empty() ? "" : " | ",
                           errors);
    }

    TempFolder folder;
    Shell shell;
};

const std::string BASE_HEADERS = "cache-control: no-cache\n"
                                 "x-content-type-options: nosniff\n"
                                 "content-security-policy: policy\n"
                                 "cross-origin-opener-policy: same-origin\n"
                                 "vary: Origin\n";

TEST_F(AssetServer, LooksInThePackAndThenInTheFolder) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "200 start"},
        {"/?v=3", "200 start"},
        {"/both", "200 packed"},
        {"/sub/%C3%A9.js", "200 nested"},
        {"/sub", "404 not found"},
        {"/qwk.pak", "404 not found"},
        {"/%2e%2e/qwk.pak", "400 bad path"},
        {"/__qwk__/manifest.json", R"(200 ["both","odd \"mime\"","packed.txt","start.html"])"},
        {"/__qwk__/manifest%2Ejson", "404 not found"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(get(path), expected) << path;
}

TEST_F(AssetServer, ServesLooseFilesWhenThePackDoesNotOpen) {
    shell = build_shell_state({.pack = {PackLayout::multi, 2}}, folder.path());
    EXPECT_EQ(get("/both"), "200 loose");
    EXPECT_EQ(get("/packed.txt"), "503 asset pack unavailable");
    EXPECT_EQ(get("/__qwk__/manifest.json", {{"Range", "bytes=0-0"}}), "200 []");
}

TEST_F(AssetServer, AnswersRangesAndHeadAlikeFromPackAndFolder) {
    for (const auto& [path, type] :
         {std::pair{"/packed.txt", "text/x-own"}, {"/loose.txt", "text/plain; charset=utf-8"}}) {
        const std::string asset = fmt::format("content-type: {}\naccept-ranges: bytes\n", type);
        const std::tuple<Headers, int, std::string, std::string_view> cases[] = {
            {{}, 200, asset + "content-length: 10\n", "0123456789"},
            {{{"Range", "bytes=2-4"}, {"Range", "bytes=0-0"}},
             206,
             asset + "content-length: 3\ncontent-range: bytes 2-4/10\n",
             "234"},
            {{{"range", "bytes=10-"}}, 416, "content-range: bytes */10\n", ""},
            {{{"Range", "bytes=2-4\u00A0"}}, 200, asset + "content-length: 10\n", "0123456789"},
        };
        for (const auto& [headers, status, own_headers, body] : cases) {
            for (const std::string method : {"GET", "HEAD"}) {
                SCOPED_TRACE(fmt::format("{} {} {}", method, path, status));
                const Response response = ask(method, path, headers);
                EXPECT_EQ(response.status, status);
                EXPECT_EQ(text_of_headers(response), BASE_HEADERS + own_headers);
                EXPECT_EQ(text_of(response.body.view()), method == "GET" ? body : "");
            }
        }
    }
}

TEST_F(AssetServer, AnswersOtherMethodsWithoutLookingAtThePath) {
    const Response options = ask("OPTIONS", "/%");
    EXPECT_EQ(options.status, 204);
    EXPECT_EQ(text_of_headers(options), BASE_HEADERS + "access-control-allow-methods: GET, HEAD, OPTIONS\n"
                                                       "access-control-allow-headers: Range\n"
                                                       "access-control-max-age: 600\n");
    const Response post = ask("POST", "/__qwk__/manifest.json");
    EXPECT_EQ(post.status, 405);
    EXPECT_EQ(text_of_headers(post), BASE_HEADERS + "content-type: text/plain; charset=utf-8\n");
    EXPECT_EQ(text_of(post.body.view()), "method not allowed");
}

TEST_F(AssetServer, LetsOnlyInternalOriginsReadAcrossOrigins) {
    const auto headers_for = [&](std::string origin) {
        return text_of_headers(ask("GET", "/missing", {{"Origin", std::move(origin)}}));
    };
    const std::string type = "content-type: text/plain; charset=utf-8\n";
    EXPECT_EQ(headers_for("http://qwkapp.localhost"),
              BASE_HEADERS +
                  "access-control-allow-origin: http://qwkapp.localhost\n"
                  "access-control-expose-headers: Content-Length, Content-Range, Accept-Ranges, Content-Type\n" +
                  type);
    for (const char* origin : {"https://example.com", "null", "http://qwkasset.localhost/"})
        EXPECT_EQ(headers_for(origin), BASE_HEADERS + type) << origin;
}

TEST_F(AssetServer, ReportsAnEntryThatCannotBeServedAndGoesOn) {
    std::filesystem::resize_file(folder / "qwk.pak", shell.pak->entries.at("both").part_offset);
    EXPECT_EQ(get("/both"),
              "500 asset read failed | [qwkasset] both: qwk.pak I/O error: failed to fill whole buffer\n");
    EXPECT_EQ(get("/odd%20%22mime%22"),
              "500 asset read failed | [qwkasset] odd \"mime\": qwk.pak: bad manifest: bad mime for odd \"mime\"\n");
    EXPECT_EQ(get("/"), "200 start");
}

TEST_F(AssetServer, SurvivesABodyThatCannotBeAllocated) {
    largest_buffer = 4;
    EXPECT_EQ(get("/packed.txt"),
              "500 asset read failed | [qwkasset] packed.txt: qwk.pak I/O error: out of memory for 26 bytes\n");
    EXPECT_EQ(get("/loose.txt", {{"Range", "bytes=1-"}}),
              "500 file read failed | [qwkasset] loose.txt: out of memory for 9 bytes\n");
    EXPECT_EQ(get("/loose.txt", {{"Range", "bytes=-4"}}), "206 6789");
}

TEST_F(AssetServer, ServesAFileOverOneGibibyteOnlyInRanges) {
    folder.write_sparse("app/largest", "", GIB);
    folder.write_sparse("app/larger", "start", GIB + 1);
    EXPECT_EQ(get("/larger"),
              "500 file read failed | [qwkasset] larger: file too large for a full read; use Range requests\n");
    EXPECT_EQ(get("/larger", {{"Range", "bytes=1-3"}}), "206 tar");

    // Running out of memory shows that the read was let through, without the cost of making it.
    largest_buffer = 1024;
    EXPECT_EQ(get("/largest"), "500 file read failed | [qwkasset] largest: out of memory for 1073741824 bytes\n");
}

TEST_F(AssetServer, ReadsALooseFileToItsEndWhateverItsSizeWas) {
    // The kernel's files have a size of 0 or of a page, whatever they hold.
    const std::pair<std::string, std::string> files[] = {{"/proc", "version"}, {"/sys/devices/system/cpu", "online"}};
    for (const auto& [kernel_folder, name] : files) {
        std::string line;
        ASSERT_TRUE(std::getline(std::ifstream(kernel_folder + "/" + name), line));
        shell.app_root = must(platform::canonical_path(kernel_folder));
        EXPECT_EQ(get("/" + name), "200 " + line + "\n");
    }
}

TEST_F(AssetServer, NeverLeavesTheFolder) {
    const Path game = platform::path_from_text(LINKED_GAME);
    const std::string_view escapes[] = {"file-out", "folder-out/secret", "sibling/secret",      "device", "NUL",
                                        "CON",      "nul.txt",           "..%20/outside/secret"};
    for (const char* app_dir : {"app", "link-to-app"}) {
        shell = build_shell_state({.appDir = app_dir}, game);
        EXPECT_EQ(get("/file-in"), "200 public");
        for (const std::string_view name : escapes)
            EXPECT_EQ(get(fmt::format("/{}", name)), "404 not found") << name;
    }

    // The links do work, and are followed once their targets are inside.
    shell = build_shell_state({.appDir = "."}, game);
    for (const char* path : {"/app/file-out", "/app/folder-out/secret", "/app/sibling/secret"})
        EXPECT_EQ(get(path), "200 secret") << path;
}

TEST(LiesInside, ComparesWholeComponents) {
    const std::tuple<std::string_view, std::string_view, bool> cases[] = {
        {"/a", "/", true},
        {"//?/C:/a", "//?/C:/", true},
        {"//?/D:/app/a", "//?/C:/app", false},
        {"//?/UNC/host/share/a", "//?/UNC/host/share", true},
        {"//?/UNC/host/share2/a", "//?/UNC/host/share", false},
    };
    for (const auto& [path, folder, expected] : cases)
        EXPECT_EQ(platform::lies_inside(platform::path_from_text(path), platform::path_from_text(folder)), expected)
            << path;
}

} // namespace
} // namespace qwk::test
