/*
 * Creates the WebView2 environment in one of two ways. If the loader library lies beside the
 * executable, its documented function does the work; otherwise the runtime's client library is
 * located through an environment variable or the registry, and its own export is called. Both ways
 * pass the same options object and wait in `await`, which handles messages until the completion
 * handler has been invoked.
 */
#include "platform/windows/webview2_runtime.h"

#include "platform/process.h"
#include "platform/web_view.h"
#include "platform/windows/webview2_handlers.h"

#include <algorithm>

namespace qwk::platform::webview2 {
namespace {

using Completion = ICreateEnvironmentCompletedHandler;

/// The first stable runtime: whatever came later is asked for by `query` and done without if it is not there.
constexpr std::wstring_view OLDEST_RUNTIME = L"86.0.616.0";

// The copy comes from the COM allocator because the caller releases it with `CoTaskMemFree`. The
// extra character is for the terminator, and on failure `*copy` is null.
HRESULT hand_out(std::wstring_view text, LPWSTR* copy) {
    *copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (!*copy)
        return E_OUTOFMEMORY;
    *std::ranges::copy(text, *copy).out = L'\0';
    return S_OK;
}

// The runtime reads its settings from this object through the getters. The strings are copies, so
// the view given to the constructor need not outlive it.
class EnvironmentOptions final : public ComObject<IEnvironmentOptions> {
public:
    explicit EnvironmentOptions(std::wstring_view arguments) : arguments_(arguments) {}

    STDMETHODIMP get_AdditionalBrowserArguments(LPWSTR* value) override { return hand_out(arguments_, value); }
    STDMETHODIMP put_AdditionalBrowserArguments(LPCWSTR value) override { return store(arguments_, value); }
    STDMETHODIMP get_Language(LPWSTR* value) override {
        *value = nullptr;
        // An unset language is reported as success with a null string, not as an empty string.
        return language_.empty() ? S_OK : hand_out(language_, value);
    }
    STDMETHODIMP put_Language(LPCWSTR value) override { return store(language_, value); }
    STDMETHODIMP get_TargetCompatibleBrowserVersion(LPWSTR* value) override { return hand_out(version_, value); }
    STDMETHODIMP put_TargetCompatibleBrowserVersion(LPCWSTR value) override { return store(version_, value); }
    STDMETHODIMP get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* value) override {
        *value = single_sign_on_;
        return S_OK;
    }
    STDMETHODIMP put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL value) override {
        single_sign_on_ = value;
        return S_OK;
    }

private:
    // Null is stored as an empty string, so the getters never have to deal with a null field.
    static HRESULT store(std::wstring& field, LPCWSTR value) {
        field = value ? value : L"";
        return S_OK;
    }

    std::wstring arguments_;
    std::wstring language_;
    std::wstring version_{OLDEST_RUNTIME};
    BOOL single_sign_on_ = FALSE;
};

/// The library stays loaded for good, as the runtime's threads outlive its objects.
template <class Function>
ComResult<Function*> load_function(const Path& library_path, const char* name) {
    // Checked first, so that an absent library is reported as a missing runtime and not as some
    // other load error.
    if (file_kind(library_path) != FileKind::regular)
        return fail(RUNTIME_MISSING);
    // These flags want a full path with backslashes. `Path` cannot make one: it does not know network shares.
    const std::wstring full_path = read_growing(
        [&](wchar_t* text, DWORD room) { return GetFullPathNameW(library_path.c_str(), room, text, nullptr); });
    // Dependencies are looked for only in the library's own folder and in System32, not in the
    // current directory or along PATH.
    const HMODULE library =
        LoadLibraryExW(full_path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Without a library the lookup is skipped, which leaves the error of `LoadLibraryExW` in place
    // for the line below. Otherwise the error is that of the failed lookup.
    Function* function = library ? find_function<Function>(library, name) : nullptr;
    if (!function)
        return fail(HRESULT_FROM_WIN32(GetLastError()));
    return function;
}

// Reads one string from the updater's entry for the runtime, in the 32-bit view of the registry. A
// missing key or value gives an empty string.
std::wstring updater_value(HKEY hive, const std::wstring& section, const wchar_t* name) {
    const std::wstring path =
        LR"(SOFTWARE\Microsoft\EdgeUpdate\)" + section + LR"(\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5})";
    Owned<HKEY, RegCloseKey> key;
    if (RegOpenKeyExW(hive, path.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, key.put()) != ERROR_SUCCESS)
        return {};
    // `read_growing` counts characters and the registry counts bytes: a room of 260 is passed on
    // as 520 bytes. If that is too small, returning `room` makes the buffer double to 520
    // characters; any other error returns 0 and ends with an empty text.
    return read_growing([&](wchar_t* text, DWORD room) -> DWORD {
        DWORD size = room * sizeof(wchar_t);
        const LSTATUS status = RegGetValueW(key.get(), nullptr, name, RRF_RT_REG_SZ, nullptr, text, &size);
        if (status == ERROR_SUCCESS)
            return lstrlenW(text);
        return status == ERROR_MORE_DATA ? room : 0;
    });
}

Path client_library_in(const Path& runtime_folder) {
    return runtime_folder / L"EBWebView" / L"x64" / L"EmbeddedBrowserWebView.dll";
}

// The number is passed to the client library's export, so the values and the underlying type are
// part of that call.
enum class RuntimeKind : int { installed = 0, fixed = 1 };

struct Runtime {
    Path client_library;
    RuntimeKind kind;
};

// Looks at the installation for the whole machine first, then at the user's own. A hive without a
// usable version or without the library file is passed over, and the search fails only when
// neither will do.
ComResult<Runtime> find_installed_runtime() {
    for (const HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        // An installation that was removed can leave the version 0.0.0.0 behind.
        const std::wstring version = updater_value(hive, L"Clients", L"pv");
        if (version.empty() || version == L"0.0.0.0")
            continue;
        const Path library = client_library_in(updater_value(hive, L"ClientState", L"EBWebView"));
        // If the registry named no folder, the joined path is relative. The check keeps it from
        // being looked up in the current directory.
        if (library.is_absolute() && file_kind(library) == FileKind::regular)
            return Runtime{library, RuntimeKind::installed};
    }
    return fail(RUNTIME_MISSING);
}

// A folder named by the environment variable takes precedence. Once it is set, an unusable value
// does not lead back to the installed runtime.
ComResult<Runtime> find_runtime(const Path& program_folder) {
    const std::string fixed = environment_value(FIXED_RUNTIME_VARIABLE).value_or("");
    if (fixed.empty())
        return find_installed_runtime();
    // The loader does not take the Edge browser for a runtime either.
    if (to_ascii_lower(fixed).contains(R"(\edge\application\)"))
        return fail(HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
    const Path folder = to_utf16(fixed);
    const bool is_on_share = fixed.starts_with(R"(\\)");
    // A network path is taken as it stands. Anything else is joined to the program's folder, so
    // that "runtime" means a folder beside the executable, whatever the current directory is.
    return Runtime{client_library_in(is_on_share ? folder : program_folder / folder), RuntimeKind::fixed};
}

/// The documented way.
ComResult<ComPtr<IEnvironment>> start_through_loader(const Path& loader, PCWSTR data_folder,
                                                     IEnvironmentOptions* options) {
    using Create = HRESULT WINAPI(PCWSTR runtime_folder, PCWSTR data_folder, IEnvironmentOptions*, Completion*);
    Create* create = TRY(load_function<Create>(loader, "CreateCoreWebView2EnvironmentWithOptions"));
    // Null for the runtime folder leaves the search for a runtime to the loader.
    return await<Completion, IEnvironment>(
        [&](Completion* done) { return create(nullptr, data_folder, options, done); });
}

/// What the loader would do. This entry point is not documented, and nothing promises that it stays.
ComResult<ComPtr<IEnvironment>> start_directly(const Runtime& runtime, PCWSTR data_folder,
                                               IEnvironmentOptions* options) {
    using Create = HRESULT WINAPI(bool, RuntimeKind, PCWSTR data_folder, IUnknown* options, Completion*);
    Create* create = TRY(load_function<Create>(runtime.client_library, "CreateWebViewEnvironmentWithOptionsInternal"));
    return await<Completion, IEnvironment>(
        [&](Completion* done) { return create(true, runtime.kind, data_folder, options, done); });
}

} // namespace

ComResult<ComPtr<IEnvironment>> create_environment(const Path& data_directory, std::wstring_view browser_arguments) {
    const auto program = executable_path();
    if (!program)
        return fail(E_UNEXPECTED);
    // The options and the data folder's text both stay alive for the whole wait, since `await`
    // returns only when it is over.
    const ComPtr<IEnvironmentOptions> options(new EnvironmentOptions(browser_arguments));
    const PCWSTR data_folder = data_directory.c_str();

    const Path loader = program->parent_path() / L"WebView2Loader.dll";
    // The presence of the loader decides. If it then fails, its error is returned and the direct
    // way is not tried.
    if (file_kind(loader) == FileKind::regular)
        return start_through_loader(loader, data_folder, options.get());
    const Runtime runtime = TRY(find_runtime(program->parent_path()));
    return start_directly(runtime, data_folder, options.get());
}

} // namespace qwk::platform::webview2
