/*
 * Builds an app and reads back the process environment variable from which WebView2 takes its
 * runtime folder. The case without a folder runs first, before the other has set the variable.
 */
#include "window_shell/builder.h"

#include "platform/process.h"
#include "platform/windows/win32.h"
#include "support/results.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

/// As the runtime's loader reads it.
Path runtime_folder_after_building(std::optional<std::string_view> fixed_folder) {
    must(AppBuilder().build(
        {.config = {.web_view_runtime = {.fixed_folder = fixed_folder}}, .assets = EmbeddedAssetTable()}));
    return platform::read_growing([](wchar_t* text, DWORD room) {
        return GetEnvironmentVariableW(L"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", text, room);
    });
}

TEST(AppBuilder, HandsTheRuntimeAFixedFolderOnlyIfOneIsNamed) {
    EXPECT_EQ(runtime_folder_after_building(std::nullopt), Path());
    // A relative folder is resolved against the executable's own folder and comes out with
    // backslashes.
    EXPECT_EQ(runtime_folder_after_building("runtimes/é"),
              must(platform::executable_path()).parent_path() / L"runtimes\\é");
}

} // namespace
} // namespace qwk::test
