/*
 * Declares enough of WebView2's COM interfaces to call the runtime and to be called back by it.
 * Where the runtime implements an interface, the methods here are plain wrappers that pass a slot
 * number to call(), which fetches the function from the object's table. Where the host implements
 * one, the methods are virtual, because the runtime looks them up in a table that our compiler
 * lays out. IUnknown fills slots 0 to 2, so an interface's own methods start at 3. The iid names
 * an interface when an object is queried for it.
 */
#pragma once

#include "platform/windows/com.h"

/// As much of WebView2's binary interface as we use. The names are the documented ones, less "CoreWebView2"; `ICore`
/// is `ICoreWebView2` itself. Whatever is added here gets a row in webview2_test.cpp, which checks it.
namespace qwk::platform::webview2 {

/// Calls a method by its place in the object's table, which spares us declaring the hundreds that we never call.
template <std::size_t slot, class... Args>
HRESULT call(IUnknown* object, Args... args) {
    using Method = HRESULT STDMETHODCALLTYPE(IUnknown*, Args...);
    // A COM object begins with a pointer to its table of functions. This reads that pointer and
    // takes the entry at `slot`; call<5> takes the sixth. Nothing checks the slot or the argument
    // types, which are deduced from what the wrapper passes, so both must match the real interface
    // exactly. The object must not be null.
    return (*reinterpret_cast<Method* const* const*>(object))[slot](object, args...);
}

// The enumerations are fixed at 32 bits, the size in which the runtime passes them. Only the
// values in use are named.
enum class MoveFocusReason : std::uint32_t { programmatic = 0 };
enum class WebResourceContext : std::uint32_t { all = 0 };
// All bits are set, so this covers every kind of source.
enum class WebResourceRequestSourceKinds : std::uint32_t { all = 0xffffffff };
// The runtime also delivers values without a name here, such as those for releasing a key. The
// fixed underlying type can hold them, so comparing is well defined.
enum class KeyEventKind : std::uint32_t { key_down = 0, system_key_down = 2 };
enum class ProcessFailedKind : std::uint32_t { browser_process_exited = 0, render_process_exited = 1 };

// The add_ methods write it to identify a registration.
struct EventRegistrationToken {
    std::int64_t value = 0;
};

// Requests and responses.

struct IHttpHeadersCollectionIterator : IUnknown {
    // Parsed at compile time. With a wrong digit, a query would find no such interface.
    static constexpr IID iid = parse_iid("0702fc30-f43b-47bb-ab52-a42cb552ad9f");
    // As with the other LPWSTR* results here, the runtime allocates the text and the caller frees
    // it with CoTaskMemFree.
    HRESULT GetCurrentHeader(LPWSTR* name, LPWSTR* value) { return call<3>(this, name, value); }
    HRESULT get_HasCurrentHeader(BOOL* value) { return call<4>(this, value); }
    // Tells through has_next whether GetCurrentHeader() may be called again; for the first header,
    // get_HasCurrentHeader() tells.
    HRESULT MoveNext(BOOL* has_next) { return call<5>(this, has_next); }
};

struct IHttpRequestHeaders : IUnknown {
    static constexpr IID iid = parse_iid("e86cac0e-5523-465c-b536-8fb9fc8c8c60");
    HRESULT GetIterator(IHttpHeadersCollectionIterator** iterator) { return call<8>(this, iterator); }
};

struct IWebResourceRequest : IUnknown {
    static constexpr IID iid = parse_iid("97055cd4-512c-4264-8b5f-e3f446cea6a5");
    // A property that can be written takes two slots, one to get and one to put, which is why the
    // method below is at 5 and not at 4.
    HRESULT get_Uri(LPWSTR* value) { return call<3>(this, value); }
    HRESULT get_Method(LPWSTR* value) { return call<5>(this, value); }
    HRESULT get_Headers(IHttpRequestHeaders** value) { return call<9>(this, value); }
};

// Needs no methods: CreateWebResourceResponse() makes it and put_Response() hands it back.
struct IWebResourceResponse : IUnknown {
    static constexpr IID iid = parse_iid("aafcc94f-fa27-48fd-97df-830ef75aaec9");
};

struct IDeferral : IUnknown {
    static constexpr IID iid = parse_iid("c10e7f7b-b585-46f0-a623-8befbf3e4ee0");
    // The request waits until this is called, so whoever takes a deferral must complete it, even
    // after a failure.
    HRESULT Complete() { return call<3>(this); }
};

// What events carry.

struct INavigationStartingEventArgs : IUnknown {
    static constexpr IID iid = parse_iid("5b495469-e119-438a-9b18-7604f25f2e49");
    HRESULT get_Uri(LPWSTR* value) { return call<3>(this, value); }
    HRESULT put_Cancel(BOOL value) { return call<8>(this, value); }
};

struct IWindowFeatures : IUnknown {
    static constexpr IID iid = parse_iid("5eaf559f-b46e-4397-8860-e422f287ff1e");
    // Left and top have a meaning only if this yields true, and the same goes for get_HasSize()
    // with height and width.
    HRESULT get_HasPosition(BOOL* value) { return call<3>(this, value); }
    HRESULT get_HasSize(BOOL* value) { return call<4>(this, value); }
    HRESULT get_Left(UINT32* value) { return call<5>(this, value); }
    HRESULT get_Top(UINT32* value) { return call<6>(this, value); }
    // Height comes before width in the table. If the two slots were swapped, the code would still
    // compile and windows would get their sides exchanged.
    HRESULT get_Height(UINT32* value) { return call<7>(this, value); }
    HRESULT get_Width(UINT32* value) { return call<8>(this, value); }
};

struct INewWindowRequestedEventArgs : IUnknown {
    static constexpr IID iid = parse_iid("34acb11c-fc37-4418-9132-f9c21d1eafb9");
    HRESULT get_Uri(LPWSTR* value) { return call<3>(this, value); }
    // Here the put method comes before the get method in the table, so the slot cannot be worked
    // out from the order used elsewhere.
    HRESULT put_Handled(BOOL value) { return call<6>(this, value); }
    HRESULT get_WindowFeatures(IWindowFeatures** value) { return call<10>(this, value); }
};

// Has no methods because the listener ignores the argument; the type is there for the handler's
// signature.
struct IContentLoadingEventArgs : IUnknown {
    static constexpr IID iid = parse_iid("0c8a1275-9b6b-4901-87ad-70df25bafa6e");
};

struct IWebMessageReceivedEventArgs : IUnknown {
    static constexpr IID iid = parse_iid("0f99a40c-e962-4207-9e92-e3d542eff849");
    HRESULT get_Source(LPWSTR* value) { return call<3>(this, value); }
    // Fails if the page posted something other than a string.
    HRESULT TryGetWebMessageAsString(LPWSTR* value) { return call<5>(this, value); }
};

struct IWebResourceRequestedEventArgs : IUnknown {
    static constexpr IID iid = parse_iid("453e667f-12c7-49d4-be6d-ddbe7956f57a");
    HRESULT get_Request(IWebResourceRequest** value) { return call<3>(this, value); }
    HRESULT put_Response(IWebResourceResponse* value) { return call<5>(this, value); }
    // Must be called before the event handler returns if the response is to be put later.
    HRESULT GetDeferral(IDeferral** deferral) { return call<6>(this, deferral); }
};

struct IProcessFailedEventArgs : IUnknown {
    static constexpr IID iid = parse_iid("8155a9a4-1474-4a86-8cae-151b0fa6b8ca");
    HRESULT get_ProcessFailedKind(ProcessFailedKind* value) { return call<3>(this, value); }
};

struct IAcceleratorKeyPressedEventArgs : IUnknown {
    static constexpr IID iid = parse_iid("9f760f8a-fb79-42be-9990-7b56900fa9c7");
    HRESULT get_KeyEventKind(KeyEventKind* value) { return call<3>(this, value); }
    HRESULT get_VirtualKey(UINT* value) { return call<4>(this, value); }
    HRESULT put_Handled(BOOL value) { return call<8>(this, value); }
};

// What the host implements.

struct ICore;
// Declared ahead because the two depend on each other: the handlers take pointers to these types,
// and these types' methods take the handlers.
struct IController;
struct IEnvironment;

/// Takes an event's sender and arguments, or an operation's status and result.
template <class First, class Second>
struct IHandler : IUnknown {
    // Must stay the first and only virtual method, so that it lands in slot 3, where the runtime
    // calls it. A virtual destructor would add entries to the table as well. Interface pointers
    // passed in are borrowed for the call; to keep one, the handler must add a reference.
    virtual HRESULT STDMETHODCALLTYPE Invoke(First first, Second second) = 0;
};

struct INavigationStartingEventHandler : IHandler<ICore*, INavigationStartingEventArgs*> {
    static constexpr IID iid = parse_iid("9adbe429-f36d-432b-9ddc-f8881fbd76e3");
};

struct INewWindowRequestedEventHandler : IHandler<ICore*, INewWindowRequestedEventArgs*> {
    static constexpr IID iid = parse_iid("d4c185fe-c81c-4989-97af-2d3fa7ab5651");
};

struct IContentLoadingEventHandler : IHandler<ICore*, IContentLoadingEventArgs*> {
    static constexpr IID iid = parse_iid("364471e7-f2be-4910-bdba-d72077d51c4b");
};

struct IWebMessageReceivedEventHandler : IHandler<ICore*, IWebMessageReceivedEventArgs*> {
    static constexpr IID iid = parse_iid("57213f19-00e6-49fa-8e07-898ea01ecbd2");
};

struct IWebResourceRequestedEventHandler : IHandler<ICore*, IWebResourceRequestedEventArgs*> {
    static constexpr IID iid = parse_iid("ab00b74c-15f1-4646-80e8-e76341d25d71");
};

struct IProcessFailedEventHandler : IHandler<ICore*, IProcessFailedEventArgs*> {
    static constexpr IID iid = parse_iid("79e0aea4-990b-42d9-aa1d-0fcc2e5bc7f1");
};

// The second argument carries no data, so the new state has to be read with
// get_ContainsFullScreenElement().
struct IContainsFullScreenElementChangedEventHandler : IHandler<ICore*, IUnknown*> {
    static constexpr IID iid = parse_iid("e45d98b1-afef-45be-8baf-6c7728867f73");
};

struct IWindowCloseRequestedEventHandler : IHandler<ICore*, IUnknown*> {
    static constexpr IID iid = parse_iid("5c19e9e0-092f-486b-affa-ca8231913039");
};

// The sender is the controller, not the core, because keys are reported there.
struct IAcceleratorKeyPressedEventHandler : IHandler<IController*, IAcceleratorKeyPressedEventArgs*> {
    static constexpr IID iid = parse_iid("b29c7e28-fa79-41a8-8e44-65811c76dcb2");
};

// The first argument is the operation's status; the environment may be used only if that is a
// success.
struct ICreateEnvironmentCompletedHandler : IHandler<HRESULT, IEnvironment*> {
    static constexpr IID iid = parse_iid("4e8a3389-c9d8-4bd2-b6b5-124fee6cc14d");
};

struct ICreateControllerCompletedHandler : IHandler<HRESULT, IController*> {
    static constexpr IID iid = parse_iid("6c4819f3-c9b7-4260-8127-c9f5bde7f68c");
};

// The text identifies the added script, and it is valid only during the call.
struct IAddScriptToExecuteOnDocumentCreatedCompletedHandler : IHandler<HRESULT, LPCWSTR> {
    static constexpr IID iid = parse_iid("b99369f3-9b11-47b5-bc6f-8e7895fcea17");
};

struct IExecuteScriptCompletedHandler : IHandler<HRESULT, LPCWSTR> {
    static constexpr IID iid = parse_iid("49511172-cc67-4bca-9923-137112f4c4cc");
};

// Implemented by the host and read by the runtime. All eight methods must stay, in this order,
// including those for options that are not used: they fill slots 3 to 10, and leaving one out
// would shift those after it.
struct IEnvironmentOptions : IUnknown {
    static constexpr IID iid = parse_iid("2fde08a8-1e9a-4766-8c05-95a9ceb9d1c5");
    // The runtime frees the text that it gets from here, so an implementation must return a copy
    // from CoTaskMemAlloc.
    virtual HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL value) = 0;
};

// The web view and what makes it.

struct ISettings : IUnknown {
    static constexpr IID iid = parse_iid("e562e4f0-d7fa-43ac-8d71-c05150499f00");
    // Get and put alternate from slot 3 on, so the put methods have even numbers: the first
    // property is put at 4, the second at 6.
    HRESULT put_IsScriptEnabled(BOOL value) { return call<4>(this, value); }
    HRESULT put_IsWebMessageEnabled(BOOL value) { return call<6>(this, value); }
    HRESULT put_IsStatusBarEnabled(BOOL value) { return call<10>(this, value); }
    HRESULT put_AreDevToolsEnabled(BOOL value) { return call<12>(this, value); }
    HRESULT put_AreHostObjectsAllowed(BOOL value) { return call<16>(this, value); }
    HRESULT put_IsZoomControlEnabled(BOOL value) { return call<18>(this, value); }
};

// Its table repeats those of the older settings interfaces before its own methods, hence slot 30.
// It must come from a query, because an ISettings pointer does not promise a table that long.
struct ISettings5 : IUnknown {
    static constexpr IID iid = parse_iid("183e7052-1d03-43a0-ab99-98e043b66b39");
    HRESULT put_IsPinchZoomEnabled(BOOL value) { return call<30>(this, value); }
};

struct ICore : IUnknown {
    static constexpr IID iid = parse_iid("76eceacb-0462-4d94-ac83-423a6793775e");
    HRESULT get_Settings(ISettings** value) { return call<3>(this, value); }
    HRESULT get_Source(LPWSTR* value) { return call<4>(this, value); }
    HRESULT Navigate(LPCWSTR uri) { return call<5>(this, uri); }
    // The slot after each add_ method holds the matching remove_ method, so the next event here is
    // at 9.
    HRESULT add_NavigationStarting(INavigationStartingEventHandler* handler, EventRegistrationToken* token) {
        return call<7>(this, handler, token);
    }
    HRESULT add_ContentLoading(IContentLoadingEventHandler* handler, EventRegistrationToken* token) {
        return call<9>(this, handler, token);
    }
    HRESULT add_ProcessFailed(IProcessFailedEventHandler* handler, EventRegistrationToken* token) {
        return call<25>(this, handler, token);
    }
    // Returns before the script is in place; the handler hears when it is.
    HRESULT AddScriptToExecuteOnDocumentCreated(LPCWSTR script,
                                                IAddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) {
        return call<27>(this, script, handler);
    }
    HRESULT ExecuteScript(LPCWSTR script, IExecuteScriptCompletedHandler* handler) {
        return call<29>(this, script, handler);
    }
    HRESULT add_WebMessageReceived(IWebMessageReceivedEventHandler* handler, EventRegistrationToken* token) {
        return call<34>(this, handler, token);
    }
    HRESULT add_NewWindowRequested(INewWindowRequestedEventHandler* handler, EventRegistrationToken* token) {
        return call<44>(this, handler, token);
    }
    HRESULT add_ContainsFullScreenElementChanged(IContainsFullScreenElementChangedEventHandler* handler,
                                                 EventRegistrationToken* token) {
        return call<52>(this, handler, token);
    }
    HRESULT get_ContainsFullScreenElement(BOOL* value) { return call<54>(this, value); }
    HRESULT add_WebResourceRequested(IWebResourceRequestedEventHandler* handler, EventRegistrationToken* token) {
        return call<55>(this, handler, token);
    }
    // The event for requests is raised only for addresses that match a filter, so
    // add_WebResourceRequested() alone has no effect.
    HRESULT AddWebResourceRequestedFilter(LPCWSTR pattern, WebResourceContext context) {
        return call<57>(this, pattern, context);
    }
    HRESULT add_WindowCloseRequested(IWindowCloseRequestedEventHandler* handler, EventRegistrationToken* token) {
        return call<59>(this, handler, token);
    }
};

// Obtained by a query, which older runtimes refuse. Slot 123 counts the methods of all the core
// interfaces before it.
struct ICore22 : IUnknown {
    static constexpr IID iid = parse_iid("db75dfc7-a857-4632-a398-6969dde26c0a");
    HRESULT AddWebResourceRequestedFilterWithRequestSourceKinds(LPCWSTR pattern, WebResourceContext context,
                                                                WebResourceRequestSourceKinds sources) {
        return call<123>(this, pattern, context, sources);
    }
};

struct IController : IUnknown {
    static constexpr IID iid = parse_iid("4d00c0d1-9434-4eb6-8078-8697a560334f");
    HRESULT put_IsVisible(BOOL value) { return call<4>(this, value); }
    // The rectangle goes by value, as the interface takes it, and is measured in the parent
    // window's client area.
    HRESULT put_Bounds(RECT value) { return call<6>(this, value); }
    HRESULT MoveFocus(MoveFocusReason reason) { return call<12>(this, reason); }
    HRESULT add_AcceleratorKeyPressed(IAcceleratorKeyPressedEventHandler* handler, EventRegistrationToken* token) {
        return call<19>(this, handler, token);
    }
    // Lets the runtime place popups such as drop-down lists correctly after the parent window has
    // moved.
    HRESULT NotifyParentWindowPositionChanged() { return call<23>(this); }
    HRESULT Close() { return call<24>(this); }
    // The caller receives a reference of its own and must release it.
    HRESULT get_CoreWebView2(ICore** value) { return call<25>(this, value); }
};

struct IEnvironment : IUnknown {
    static constexpr IID iid = parse_iid("b96d755e-0319-4e92-a296-23436f46a1fc");
    // The return value tells only whether the request was accepted; the controller, or the reason
    // for its failure, reaches the handler later.
    HRESULT CreateCoreWebView2Controller(HWND parent, ICreateControllerCompletedHandler* handler) {
        return call<3>(this, parent, handler);
    }
    // The headers are one text, with a line break between one header and the next. The new
    // response does nothing until it is given to put_Response().
    HRESULT CreateWebResourceResponse(IStream* body, int status, LPCWSTR reason, LPCWSTR headers,
                                      IWebResourceResponse** response) {
        return call<4>(this, body, status, reason, headers, response);
    }
};

} // namespace qwk::platform::webview2
