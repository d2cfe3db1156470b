// The file that players get, as Windows reads it.

#include "base/text.h"
#include "platform/file.h"
#include "platform/windows/win32.h"
#include "support/results.h"

#include <gtest/gtest.h>

#include <set>

namespace qwk::platform {
namespace {

class ProgramFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(module_) << os_error(); }

    template <class T>
    const T* at(DWORD offset) const {
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(module_.get()) + offset);
    }

    const IMAGE_NT_HEADERS64& headers() const { return *at<IMAGE_NT_HEADERS64>(at<IMAGE_DOS_HEADER>(0)->e_lfanew); }

    ByteView resource(LPCWSTR type, WORD id) const {
        const HRSRC found =
            FindResourceExW(module_.get(), type, MAKEINTRESOURCEW(id), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        if (!found)
            throw std::runtime_error(fmt::format("no resource {}", id));
        return {static_cast<const std::uint8_t*>(LoadResource(module_.get(), found)),
                SizeofResource(module_.get(), found)};
    }

    const Path path_ = std::filesystem::absolute(QWK_PROGRAM).make_preferred();

private:
    Owned<HMODULE, FreeLibrary> module_{LoadLibraryExW(path_.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES)};
};

TEST_F(ProgramFile, IsASmallWindowedProgramWithAslrAndDep) {
    EXPECT_LE(std::filesystem::file_size(path_), 4'000'000);
    EXPECT_EQ(headers().FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
    EXPECT_EQ(headers().FileHeader.NumberOfSymbols, 0);
    const IMAGE_OPTIONAL_HEADER64& image = headers().OptionalHeader;
    EXPECT_EQ(image.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
    constexpr WORD protections = IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE | IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA |
                                 IMAGE_DLLCHARACTERISTICS_NX_COMPAT;
    EXPECT_EQ(image.DllCharacteristics & protections, protections);
    EXPECT_GT(image.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size, 0) << "it cannot be moved";
}

TEST_F(ProgramFile, ImportsOnlyWhatComesWithWindows) {
    const std::set<std::string> system = {
        "advapi32.dll", "bcrypt.dll", "comctl32.dll", "gdi32.dll",  "kernel32.dll", "msvcrt.dll", "normaliz.dll",
        "ole32.dll",    "shcore.dll", "shell32.dll",  "user32.dll", "winhttp.dll",  "ws2_32.dll",
    };
    const DWORD imports = headers().OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    ASSERT_NE(at<IMAGE_IMPORT_DESCRIPTOR>(imports)->Name, 0);
    for (const auto* library = at<IMAGE_IMPORT_DESCRIPTOR>(imports); library->Name != 0; ++library)
        EXPECT_TRUE(system.contains(to_ascii_lower(at<char>(library->Name)))) << at<char>(library->Name);
}

TEST_F(ProgramFile, NamesTheShellInItsVersionBlock) {
    resource(RT_VERSION, 1);
    Bytes block(GetFileVersionInfoSizeW(path_.c_str(), nullptr));
    ASSERT_TRUE(GetFileVersionInfoW(path_.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
    const auto value = [&](const std::string& name) {
        void* found = nullptr;
        if (UINT size = 0; !VerQueryValueW(block.data(), to_utf16(name).c_str(), &found, &size))
            throw std::runtime_error("no value " + name);
        return found;
    };

    const auto& fixed = *static_cast<VS_FIXEDFILEINFO*>(value("\\"));
    EXPECT_EQ(
        std::tuple(fixed.dwFileVersionMS, fixed.dwFileVersionLS, fixed.dwProductVersionMS, fixed.dwProductVersionLS),
        std::tuple(1, 0, 1, 0));
    EXPECT_EQ(std::tuple(fixed.dwFileFlagsMask, fixed.dwFileFlags, fixed.dwFileOS, fixed.dwFileType),
              std::tuple(0x3f, 0, 0x40004, 1));
    EXPECT_EQ(*static_cast<LONG*>(value(R"(\VarFileInfo\Translation)")), MAKELONG(0, 1200));
    const std::pair<std::string, std::string> strings[] = {
        {"CompanyName", "Quenwick"},       {"FileDescription", "Quenwick Shell"}, {"FileVersion", "0.1.0"},
        {"ProductName", "Quenwick Shell"}, {"ProductVersion", "0.1.0"},
    };
    for (const auto& [name, text] : strings)
        EXPECT_EQ(to_utf8(static_cast<wchar_t*>(value(R"(\StringFileInfo\000004b0\)" + name))), text);
}

TEST_F(ProgramFile, HasAManifestThatSelectsCommonControls6) {
    resource(RT_MANIFEST, 1);
    const ACTCTXW source{.cbSize = sizeof source,
                         .dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID,
                         .lpSource = path_.c_str(),
                         .lpResourceName = MAKEINTRESOURCEW(1)};
    const HANDLE context = CreateActCtxW(&source);
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << os_error();
    ULONG_PTR cookie = 0;
    ASSERT_TRUE(ActivateActCtx(context, &cookie));
    ACTCTX_SECTION_KEYED_DATA redirection{.cbSize = sizeof redirection};
    EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                         &redirection));
    DeactivateActCtx(0, cookie);
    ReleaseActCtx(context);
}

TEST_F(ProgramFile, HasItsIconInSixSizes) {
    const ByteView group = resource(RT_GROUP_ICON, 32512);
    ASSERT_EQ(load_little_endian<WORD>(group, 4), 6);
    const std::pair<int, std::size_t> images[] = {{16, 1128}, {24, 2440},  {32, 4264},
                                                  {48, 9640}, {64, 16936}, {0, resource(RT_ICON, 6).size()}};
    for (WORD id = 1; const auto& [side, bytes] : images) {
        const ByteView entry = group.subspan(6 + 14 * (id - 1), 14);
        // Width, height, colour count, planes, bits per pixel, bytes and identifier.
        EXPECT_EQ(std::tuple(entry[0], entry[1], entry[2], load_little_endian<WORD>(entry, 4),
                             load_little_endian<WORD>(entry, 6), load_little_endian<DWORD>(entry, 8),
                             load_little_endian<WORD>(entry, 12)),
                  std::tuple(side, side, 0, 1, 32, bytes, id));
        EXPECT_EQ(resource(RT_ICON, id++).size(), bytes);
    }
    using namespace std::string_view_literals;
    EXPECT_EQ(text_of(resource(RT_ICON, 6)).substr(12, 14), "IHDR\0\0\1\0\0\0\1\0\x08\x06"sv) << "not 256 by 256, RGBA";
}

} // namespace
} // namespace qwk::platform
