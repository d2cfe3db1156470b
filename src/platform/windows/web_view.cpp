/*
 * Hosts a WebView2 browser in a native window and reports what happens in the page to a
 * WebViewClient. create_web_view() runs start(), which makes the environment and controller, takes
 * the core from the controller, then adds settings, listeners, request handling and startup
 * scripts. Navigation comes last, so that the first document meets all of these. The first step
 * that fails ends the start. Later, window messages resize and focus the view, while runtime
 * events become calls on the client.
 */
#include "platform/web_view.h"

#include "platform/windows/keyboard.h"
#include "platform/windows/message_hook.h"
#include "platform/windows/webview2_handlers.h"
#include "platform/windows/webview2_requests.h"
#include "platform/windows/webview2_runtime.h"
#include "platform/windows/window.h"

namespace qwk::platform {
namespace {

using namespace webview2;

// The autoplay policy lets the page play sound before the player has clicked or pressed a key.
constexpr std::wstring_view BROWSER_ARGUMENTS = L"--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection"
                                                L" --autoplay-policy=no-user-gesture-required";

// Counts the first attempt too, so there are at most two retries.
constexpr int CONTROLLER_ATTEMPTS = 3;

/// The browser process can fail to come up, for instance during an update; a new environment may then succeed.
bool is_worth_retrying(HRESULT error) {
    // An invalid state means that the data folder is in use with other options; a new environment
    // would ask for the same ones again.
    return error != E_ABORT && error != HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
}

// Must run before Navigate(), because a changed setting takes effect with the next navigation.
ComResult<> apply_settings(ICore& core, const WebViewSettings& wanted) {
    const auto settings = TRY(get_object(core, &ICore::get_Settings));
    TRY(check(settings->put_IsScriptEnabled(TRUE)));
    TRY(check(settings->put_IsWebMessageEnabled(TRUE)));
    TRY(check(settings->put_AreHostObjectsAllowed(FALSE)));
    TRY(check(settings->put_IsStatusBarEnabled(FALSE)));
    TRY(check(settings->put_IsZoomControlEnabled(FALSE)));
    TRY(check(settings->put_AreDevToolsEnabled(wanted.developer_tools)));
    // An older runtime lacks this interface. The query then yields null and the start goes on
    // without the setting.
    if (const auto newer = query<ISettings5>(*settings.get()))
        TRY(check(newer->put_IsPinchZoomEnabled(FALSE)));
    return {};
}

/// Only a script whose addition has completed is sure to run in the next document.
ComResult<> add_startup_script(ICore& core, std::string_view script) {
    // The runtime would run it in every frame, but passes on messages from the main frame only.
    const std::wstring guarded = to_utf16(fmt::format("if (window === window.top) {{\n{}\n}}", script));
    TRY(await<IAddScriptToExecuteOnDocumentCreatedCompletedHandler>(
        [&](auto* done) { return core.AddScriptToExecuteOnDocumentCreated(guarded.c_str(), done); }));
    return {};
}

ComResult<WindowFeatures> read_features(INewWindowRequestedEventArgs& event) {
    const auto wishes = TRY(get_object(event, &INewWindowRequestedEventArgs::get_WindowFeatures));
    // Value is deduced from the getter, so one helper reads both BOOL and UINT32. The cast brings
    // back negative coordinates: 4294967196 becomes -100.
    const auto read = [&]<class Value>(HRESULT (IWindowFeatures::*getter)(Value*)) -> ComResult<std::int32_t> {
        Value value = 0;
        TRY(check((wishes.get()->*getter)(&value)));
        return static_cast<std::int32_t>(value);
    };
    // A position or size that the page did not ask for keeps its default. One failed read fails
    // the whole function, and on_new_window() then falls back to the defaults.
    WindowFeatures features;
    if (TRY(read(&IWindowFeatures::get_HasPosition)))
        features.position = {TRY(read(&IWindowFeatures::get_Left)), TRY(read(&IWindowFeatures::get_Top))};
    if (TRY(read(&IWindowFeatures::get_HasSize)))
        features.size = {TRY(read(&IWindowFeatures::get_Width)), TRY(read(&IWindowFeatures::get_Height))};
    return features;
}

// The listeners and the window hook capture `this`, so the object must stay at one address;
// create_web_view() keeps it behind a unique_ptr. The window and the client are borrowed and must
// outlive it.
class EdgeWebView final : public WebView {
public:
    EdgeWebView(HWND window, WebViewClient& client) : window_(window), client_(client) {}

    ~EdgeWebView() override {
        // The hook's callback uses the controller, so it goes before the controller is closed.
        window_hook_.reset();
        // Null if start() failed before a controller was made.
        if (controller_)
            controller_->Close();
    }

    ComResult<> start(const WebViewSettings& settings) {
        auto environment = TRY(create_controller(settings.data_directory));
        core_ = TRY(get_object(*controller_.get(), &IController::get_CoreWebView2));
        TRY(apply_settings(*core_.get(), settings));
        TRY(listen_to_page());
        // The server takes over the environment, which the steps after this do not need.
        requests_ = std::make_shared<RequestServer>(std::move(environment), settings.served_origins, client_);
        TRY(requests_->intercept(*core_.get()));
        for (const std::string& script : settings.startup_scripts)
            TRY(add_startup_script(*core_.get(), script));
        // Needs the controller, because it sets the bounds and the focus at once.
        follow_window();
        // Success means that the navigation was accepted, not that the page has loaded.
        return check(core_->Navigate(to_utf16(settings.start_url).c_str()));
    }

    void navigate(const std::string& url) override {
        // There is no core if the start broke off early, and create_web_view() still hands out
        // such a view while the program is quitting. The call then does nothing.
        if (core_)
            core_->Navigate(to_utf16(url).c_str());
    }

    void evaluate(std::string_view script) override {
        // The script's result is not wanted, so one handler that ignores it serves every call.
        if (core_)
            core_->ExecuteScript(to_utf16(script).c_str(), drop_result_.get());
    }

private:
    /// Yields the environment that the controller came from.
    ComResult<ComPtr<IEnvironment>> create_controller(const Path& data_directory) {
        for (int attempt = 1;; ++attempt) {
            // Made anew on each attempt. If this step itself fails, TRY returns at once without a
            // retry.
            auto environment = TRY(create_environment(data_directory, BROWSER_ARGUMENTS));
            auto controller = await<ICreateControllerCompletedHandler, IController>(
                [&](auto* done) { return environment->CreateCoreWebView2Controller(window_, done); });
            if (controller) {
                controller_ = std::move(controller).take();
                return environment;
            }
            // On the third failure, or after an error that a retry cannot cure, the caller gets
            // the error of the last attempt.
            if (attempt == CONTROLLER_ATTEMPTS || !is_worth_retrying(controller.error()))
                return fail(controller.error());
        }
    }

    ComResult<> listen_to_page() {
        ICore& core = *core_.get();
        // If any registration fails, the start fails with it, so a running view has all of these
        // listeners.
        TRY(listen(core, &ICore::add_NavigationStarting, [this](auto* event) { on_navigation(*event); }));
        TRY(listen(core, &ICore::add_NewWindowRequested, [this](auto* event) { on_new_window(*event); }));
        TRY(listen(core, &ICore::add_ContentLoading, [this](auto*) { client_.document_replaced(); }));
        TRY(listen(core, &ICore::add_WebMessageReceived, [this](auto* event) { on_message(*event); }));
        TRY(listen(core, &ICore::add_ContainsFullScreenElementChanged, [this](auto*) { on_fullscreen_change(); }));
        TRY(listen(core, &ICore::add_WindowCloseRequested, [this](auto*) { client_.close_requested(); }));
        TRY(listen(*controller_.get(), &IController::add_AcceleratorKeyPressed,
                   [this](auto* event) { on_key(*event); }));
        return listen(core, &ICore::add_ProcessFailed, [this](auto* event) { on_process_failure(*event); });
    }

    void on_navigation(INavigationStartingEventArgs& event) {
        const auto url = get_text(event, &INavigationStartingEventArgs::get_Uri);
        // An address that cannot be read is refused, just as one that the client does not allow.
        if (!url || !client_.allows_navigation(*url))
            event.put_Cancel(TRUE);
    }

    void on_new_window(INewWindowRequestedEventArgs& event) {
        const auto url = get_text(event, &INewWindowRequestedEventArgs::get_Uri);
        const WindowFeatures features = read_features(event).value_or(WindowFeatures());
        // The runtime opens the window unless the request counts as handled.
        event.put_Handled(!url || client_.new_window_requested(*url, features) == NewWindowAnswer::refuse);
    }

    void on_message(IWebMessageReceivedEventArgs& event) {
        const auto sender = get_text(event, &IWebMessageReceivedEventArgs::get_Source);
        // This fails for a message that is not a string, and such a message is dropped. The
        // sender's address goes along, so that the client can judge where the message came from.
        const auto message = get_text(event, &IWebMessageReceivedEventArgs::TryGetWebMessageAsString);
        if (sender && message)
            client_.message_received(*sender, *message);
    }

    void on_key(IAcceleratorKeyPressedEventArgs& event) {
        KeyEventKind kind{};
        UINT virtual_key = 0;
        if (FAILED(event.get_KeyEventKind(&kind)) || FAILED(event.get_VirtualKey(&virtual_key)))
            return;
        // Releases of keys arrive here as well and are ignored. The system kind is a key pressed
        // together with Alt.
        if (kind != KeyEventKind::key_down && kind != KeyEventKind::system_key_down)
            return;
        // A key that the client does not take is left unhandled, and the browser then acts on it
        // as usual.
        if (const auto press = to_key_press(virtual_key); press && client_.key_pressed(*press))
            event.put_Handled(TRUE);
    }

    void on_fullscreen_change() {
        // The event carries no state of its own, so the current one is asked for.
        if (BOOL present = FALSE; SUCCEEDED(core_->get_ContainsFullScreenElement(&present)))
            client_.fullscreen_element_changed(present);
    }

    /// The runtime restarts its other processes by itself.
    void on_process_failure(IProcessFailedEventArgs& event) {
        ProcessFailedKind kind{};
        if (FAILED(event.get_ProcessFailedKind(&kind)))
            return;
        // Losing the browser process ends the whole engine, whereas losing a renderer costs the
        // page alone. The client is told that page's address, or an empty text if it cannot be
        // read.
        if (kind == ProcessFailedKind::browser_process_exited)
            client_.engine_crashed();
        else if (kind == ProcessFailedKind::render_process_exited)
            client_.page_crashed(get_text(*core_.get(), &ICore::get_Source).value_or(""));
    }

    void follow_window() {
        window_hook_.emplace(window_, [this](const WindowMessage& message) {
            switch (message.id) {
            case WM_SIZE: fill_window(); break;
            case WM_MOVE: controller_->NotifyParentWindowPositionChanged(); break;
            case WM_SETFOCUS: take_focus(); break;
            default: break;
            }
            // No result is given, so the window still handles these messages itself.
            return std::nullopt;
        });
        // The window may already have its size and the focus, in which case no message would come
        // to report them.
        fill_window();
        take_focus();
    }

    /// A minimised window has no content area; the page keeps its size and is told that it is hidden.
    void fill_window() {
        const bool shown = !IsIconic(window_);
        // The bounds are left alone while the window is minimised, but the visibility below is set
        // either way.
        if (RECT content; shown && GetClientRect(window_, &content))
            controller_->put_Bounds(content);
        controller_->put_IsVisible(shown);
    }

    void take_focus() { controller_->MoveFocus(MoveFocusReason::programmatic); }

    HWND window_;
    WebViewClient& client_;
    std::shared_ptr<RequestServer> requests_;
    ComPtr<IController> controller_;
    ComPtr<ICore> core_;
    ComPtr<IExecuteScriptCompletedHandler> drop_result_ =
        make_handler<IExecuteScriptCompletedHandler>([](HRESULT, LPCWSTR) {});
    // Empty until follow_window(), which start() reaches only once the controller exists.
    std::optional<MessageHook> window_hook_;
};

std::string advice_for(HRESULT error) {
    if (error == RUNTIME_MISSING)
        return "This game needs the Microsoft Edge WebView2 Runtime, which is not installed.\n\n"
               "Install it from https://developer.microsoft.com/microsoft-edge/webview2/ and start the game again.";
    return "The Microsoft Edge WebView2 Runtime, which this game needs, could not be started.\n\n" + os_error(error);
}

} // namespace

std::string_view message_sender_script() {
    // Evaluates to a function. Without bind, postMessage would lose its `this` when called on its
    // own.
    return "window.chrome.webview.postMessage.bind(window.chrome.webview)";
}

Result<std::unique_ptr<WebView>> create_web_view(Window& window, const WebViewSettings& settings,
                                                 WebViewClient& client) {
    auto view = std::make_unique<EdgeWebView>(handle_of(window), client);
    const ComResult<> started = view->start(settings);
    // A player who closes the window early has met no error: the view stays empty for the moment that is left.
    if (started || is_quitting())
        return view;

    // Removes the hook and closes the controller before the error is shown. The error itself lives
    // on in `started`.
    view.reset();
    window.show_fatal_error(advice_for(started.error()));
    if (started.error() == RUNTIME_MISSING)
        return fail("the WebView2 runtime is not installed");
    return fail("WebView2 could not be started: {}", os_error(started.error()));
}

} // namespace qwk::platform
