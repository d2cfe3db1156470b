#include "platform/http.h"

#include "platform/linux/glib.h"

#include <libsoup/soup.h>

namespace qwk::platform {
namespace {

void leave_context(GMainContext* context) {
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
}

bool is_secure(SoupMessage* message) {
    return std::string_view(g_uri_get_scheme(soup_message_get_uri(message))) == "https";
}

void cancel_unless_secure(SoupMessage* message, GCancellable* cancellable) {
    if (!is_secure(message))
        g_cancellable_cancel(cancellable);
}

class SoupAnswer final : public HttpAnswer {
public:
    SoupAnswer() {
        // Without a context of its own, the session would leave work to the thread that runs the event loop.
        g_main_context_push_thread_default(context_.get());
        session_.reset(soup_session_new());
        soup_session_remove_feature_by_type(session_.get(), SOUP_TYPE_CONTENT_DECODER);
    }

    Result<> send(const std::string& url, const Headers& headers) {
        message_.reset(soup_message_new("GET", url.c_str()));
        if (!message_)
            return fail("the URL is not one for HTTP");
        for (const auto& [name, value] : headers)
            soup_message_headers_append(soup_message_get_request_headers(message_.get()), name.c_str(), value.c_str());
        if (is_secure(message_.get()))
            g_signal_connect(message_.get(), "restarted", G_CALLBACK(cancel_unless_secure), downgraded_.get());

        GErrorPtr error;
        body_.reset(soup_session_send(session_.get(), message_.get(), downgraded_.get(), error.put()));
        if (g_cancellable_is_cancelled(downgraded_.get()))
            return fail("refused a redirect away from https");
        if (!body_)
            return fail("{}", error->message);
        return {};
    }

    unsigned status() const override { return soup_message_get_status(message_.get()); }

private:
    std::optional<std::string> header(const char* name) const override {
        if (const char* value = soup_message_headers_get_one(soup_message_get_response_headers(message_.get()), name))
            return value;
        return std::nullopt;
    }

    Result<std::size_t> read_some(std::span<std::uint8_t> bytes) override {
        GErrorPtr error;
        const gssize count = g_input_stream_read(body_.get(), bytes.data(), bytes.size(), nullptr, error.put());
        if (count < 0)
            return fail("{}", error->message);
        return count;
    }

    Owned<GMainContext*, leave_context> context_{g_main_context_new()};
    GObjectPtr<GCancellable> downgraded_{g_cancellable_new()};
    GObjectPtr<SoupSession> session_;
    GObjectPtr<SoupMessage> message_;
    GObjectPtr<GInputStream> body_;
};

} // namespace

Result<std::unique_ptr<HttpAnswer>> http_get(const std::string& url, const Headers& headers) {
    auto answer = std::make_unique<SoupAnswer>();
    TRY(answer->send(url, headers));
    return answer;
}

} // namespace qwk::platform
