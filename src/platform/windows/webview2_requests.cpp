/*
 * Answers the web view's requests for the served origins without holding up its event handler. The
 * handler copies each request into plain data, parks the event and its deferral in a map under a
 * number, and gives the client a callback that knows only that number. The callback posts the
 * response to the main thread, where the entry is taken out, given its response and completed.
 * Filters have to be registered before the listener can receive anything.
 */
#include "platform/windows/webview2_requests.h"

#include "platform/windows/byte_stream.h"
#include "platform/windows/webview2_handlers.h"

#include <algorithm>

namespace qwk::platform::webview2 {
namespace {

ComResult<> add_filter(ICore& core, const std::string& origin) {
    // The slash ends the host, so that "http://name.localhost.example.com/" does not match.
    const std::wstring pattern = to_utf16(origin + "/*");
    if (const auto newer = query<ICore22>(core))
        return check(newer->AddWebResourceRequestedFilterWithRequestSourceKinds(
            pattern.c_str(), WebResourceContext::all, WebResourceRequestSourceKinds::all));
    // Older runtimes do not report the requests of shared and service workers.
    return check(core.AddWebResourceRequestedFilter(pattern.c_str(), WebResourceContext::all));
}

ComResult<Headers> read_headers(IWebResourceRequest& request) {
    const auto collection = TRY(get_object(request, &IWebResourceRequest::get_Headers));
    const auto iterator = TRY(get_object(*collection.get(), &IHttpRequestHeaders::GetIterator));
    Headers headers;
    BOOL more = FALSE;
    // Asked before the loop, since a collection without headers has no current one to read; after
    // that `MoveNext` keeps `more` up to date.
    TRY(check(iterator->get_HasCurrentHeader(&more)));
    while (more) {
        ComString name;
        ComString value;
        TRY(check(iterator->GetCurrentHeader(name.put(), value.put())));
        headers.push_back({to_utf8(name), to_utf8(value)});
        TRY(check(iterator->MoveNext(&more)));
    }
    return headers;
}

ComResult<Request> read_request(IWebResourceRequestedEventArgs& event) {
    const auto source = TRY(get_object(event, &IWebResourceRequestedEventArgs::get_Request));
    Request request;
    request.method = TRY(get_text(*source.get(), &IWebResourceRequest::get_Method));
    request.uri = TRY(get_text(*source.get(), &IWebResourceRequest::get_Uri));
    request.headers = TRY(read_headers(*source.get()));
    return request;
}

std::wstring header_lines(const Headers& headers) {
    std::string lines;
    for (const auto& [name, value] : headers) {
        std::string line = fmt::format("{}: {}", name, value);
        // A line break inside a name or value would begin another header, and a NUL would end the
        // whole text at `c_str()`. So "a\r\nb" becomes "a", two spaces, "b".
        std::ranges::replace_if(line, [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
        lines += lines.empty() ? line : '\n' + line;
    }
    return to_utf16(lines);
}

/// Stands in for an answer that could not be given. A request left without one would go on to the network.
Response failure() {
    return {.status = 500};
}

} // namespace

ComResult<> RequestServer::intercept(ICore& core) {
    for (const std::string& origin : origins_)
        TRY(add_filter(core, origin));
    // What can fail in `accept` comes before the entry is stored, so the failure response put here
    // never competes with a later `answer`.
    return listen(core, &ICore::add_WebResourceRequested, [this](IWebResourceRequestedEventArgs* event) {
        if (!accept(*event))
            (void)put_response(*event, failure());
    });
}

ComResult<> RequestServer::accept(IWebResourceRequestedEventArgs& event) {
    Request request = TRY(read_request(event));
    // A request outside the origins is left without a response and takes its normal course.
    if (std::ranges::none_of(origins_, [&](const std::string& origin) { return has_origin(request.uri, origin); }))
        return {};

    auto deferral = TRY(get_object(event, &IWebResourceRequestedEventArgs::GetDeferral));
    const std::uint64_t id = next_id_++;
    // The event is retained because it is used again after this handler has returned.
    waiting_.emplace(id, Waiting{retain(&event), std::move(deferral)});
    // The object must be owned by a `shared_ptr`, or the weak pointer is empty and no answer
    // arrives. An answer that comes after the server is gone is dropped.
    client_.serve(std::move(request), [weak = weak_from_this(), id](Response response) {
        post_to_main_thread([weak, id, response = std::move(response)] {
            if (const auto server = weak.lock())
                server->answer(id, response);
        });
    });
    return {};
}

void RequestServer::answer(std::uint64_t id, const Response& response) {
    // Taking the entry out makes a second answer to the same request find nothing.
    const auto entry = waiting_.extract(id);
    if (!entry)
        return;
    const auto& [event, deferral] = entry.mapped();
    if (!put_response(*event.get(), response))
        (void)put_response(*event.get(), failure());
    // Completed even if both responses failed, as the request would otherwise stay pending.
    deferral->Complete();
}

ComResult<> RequestServer::put_response(IWebResourceRequestedEventArgs& event, const Response& response) {
    const ComPtr<IStream> body = response.body.size() > 0 ? make_byte_stream(response.body) : ComPtr<IStream>();
    const std::wstring reason = to_utf16(reason_phrase(response.status).value_or("Unknown"));
    ComPtr<IWebResourceResponse> made;
    TRY(check(environment_->CreateWebResourceResponse(body.get(), response.status, reason.c_str(),
                                                      header_lines(response.headers).c_str(), made.put())));
    return check(event.put_Response(made.get()));
}

} // namespace qwk::platform::webview2
