#pragma once

#include "platform/windows/event_loop.h"
#include "platform/windows/webview2.h"

#include <memory>
#include <optional>

namespace qwk::platform::webview2 {

template <class Handler, class Function, class Signature = decltype(&Handler::Invoke)>
class FunctionHandler;

template <class Handler, class Function, class First, class Second>
class FunctionHandler<Handler, Function, HRESULT (IHandler<First, Second>::*)(First, Second)> final
    : public ComObject<Handler> {
public:
    explicit FunctionHandler(Function function) : function_(std::move(function)) {}

    HRESULT STDMETHODCALLTYPE Invoke(First first, Second second) noexcept override {
        function_(first, second);
        return S_OK;
    }

private:
    Function function_;
};

template <class Handler, class Function>
ComPtr<Handler> make_handler(Function function) {
    return ComPtr<Handler>(new FunctionHandler<Handler, Function>(std::move(function)));
}

/// Calls `function` with the arguments of each such event, until the controller is closed. It must not run a message
/// loop: the runtime's callbacks cannot nest.
template <class Source, class Handler, class Function>
ComResult<> listen(Source& source, HRESULT (Source::*add)(Handler*, EventRegistrationToken*), Function function) {
    const auto handler = make_handler<Handler>([function](auto* /*sender*/, auto* args) { function(args); });
    EventRegistrationToken token;
    return check((source.*add)(handler.get(), &token));
}

/// Calls `start` with a completion handler, and handles messages until that has been invoked. Yields the object that
/// was made, if `Made` names one. Fails with E_ABORT if the event loop is told to quit first.
template <class Handler, class Made = IUnknown, class Start>
ComResult<ComPtr<Made>> await(Start start) {
    // Shared, because the handler outlives a wait that is given up.
    const auto outcome = std::make_shared<std::optional<std::pair<HRESULT, ComPtr<Made>>>>();
    const auto handler = make_handler<Handler>([outcome]<class Value>(HRESULT status, Value value) {
        if constexpr (std::is_same_v<Value, Made*>)
            outcome->emplace(SUCCEEDED(status) && !value ? E_POINTER : status, retain(value));
        else
            outcome->emplace(status, ComPtr<Made>());
        wake_event_loop();
    });
    TRY(check(start(handler.get())));
    if (!handle_messages_until([&] { return outcome->has_value(); }))
        return fail(E_ABORT);
    TRY(check((*outcome)->first));
    return std::move((*outcome)->second);
}

} // namespace qwk::platform::webview2
