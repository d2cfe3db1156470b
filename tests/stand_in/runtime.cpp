// The entry points of the loader and of the runtime's client library, both in one DLL.

#include "platform/file.h"
#include "stand_in/browser.h"
#include "stand_in/requests.h"

namespace qwk::test {
namespace {

Browser* browser = nullptr;

Path mailbox() {
    return _wgetenv(platform::to_utf16(MAILBOX_VARIABLE).c_str());
}

/// A test chooses a quirk by making a file of that name.
bool has_quirk(const char* name) {
    return std::filesystem::exists(mailbox() / "quirks" / name);
}

bool take_quirk(const char* name) {
    return std::filesystem::remove(mailbox() / "quirks" / name);
}

void CALLBACK take_commands(HWND, UINT, UINT_PTR, DWORD) {
    using Listing = std::filesystem::directory_iterator;
    for (const Path& file : std::set<Path>(Listing(mailbox() / "commands"), Listing())) {
        const Buffer bytes = platform::read_file(file).take();
        std::filesystem::remove(file);
        std::string_view text = text_of(bytes.view());
        while (auto command = take_record(text))
            later([command = *std::move(command)] {
                if (!browser->is_closed())
                    browser->obey(command);
            });
    }
}

void create_controller(HWND parent, IUnknown* handler) {
    const HostObject done(handler, "6c4819f3-c9b7-4260-8127-c9f5bde7f68c");
    if (!IsWindow(parent))
        violation("the controller's parent is not a window");
    report({"creating controller"});
    if (has_quirk("stalls"))
        return;
    later([=] {
        if (has_quirk("always fails") || take_quirk("fails once"))
            return done.complete(E_FAIL, nullptr);
        browser = new Browser(parent, {.is_old = has_quirk("old"), .page_crashes = has_quirk("page crashes")});
        Object* controller = browser->create_controller();
        done.complete(S_OK, controller);
        controller->release();
        SetTimer(nullptr, 0, USER_TIMER_MINIMUM, take_commands);
    });
}

std::string read_option(const HostObject& options, std::size_t slot) {
    LPWSTR text = nullptr;
    if (FAILED(options.call(slot, &text)))
        violation("an option cannot be read");
    return take_over(text);
}

HRESULT create_environment(const std::string& way, PCWSTR data_folder, IUnknown* lent_options, IUnknown* handler) {
    adopt_thread();
    if (has_quirk("missing"))
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    const HostObject options(lent_options, "2fde08a8-1e9a-4766-8c05-95a9ceb9d1c5");
    const HostObject done(handler, "4e8a3389-c9d8-4bd2-b6b5-124fee6cc14d");
    later([=, folder = platform::to_utf8(data_folder ? data_folder : L"")] {
        BOOL single_sign_on = TRUE;
        options.call(9, &single_sign_on);
        if (single_sign_on || !read_option(options, 5).empty() || split(read_option(options, 7), '.').size() != 4)
            violation("the options have single sign-on, a language, or no version of four parts");
        report({"environment", way, folder, read_option(options, 3)});

        Object* environment = Object::create("the environment")->on(3, create_controller);
        environment->on(4, [](IStream* body, int status, LPCWSTR reason, LPCWSTR headers, Object** out) {
            *out = create_response(body, status, reason, headers);
        });
        done.complete(S_OK, environment);
        environment->release();
    });
    return S_OK;
}

} // namespace

extern "C" {

__declspec(dllexport) HRESULT CreateCoreWebView2EnvironmentWithOptions(PCWSTR runtime_folder, PCWSTR data_folder,
                                                                       IUnknown* options, IUnknown* handler) {
    return create_environment(runtime_folder ? "loader with a folder" : "loader", data_folder, options, handler);
}

__declspec(dllexport) HRESULT CreateWebViewEnvironmentWithOptionsInternal(bool always_true, int kind,
                                                                          PCWSTR data_folder, IUnknown* options,
                                                                          IUnknown* handler) {
    if (!always_true)
        return E_INVALIDARG;
    return create_environment(kind == 0 ? "installed" : "fixed", data_folder, options, handler);
}

BOOL DllMain(HINSTANCE, DWORD reason, void*) {
    // An update ends the process without any tidying, so only an orderly end is held to account.
    if (reason == DLL_PROCESS_DETACH && browser && browser->is_closed())
        report_leaks();
    return TRUE;
}
}

} // namespace qwk::test
