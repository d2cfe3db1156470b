/*
 * Performs GET requests with libsoup, each in a session and a GLib context of its own. http_get
 * takes a place in a process-wide count, gives it to a new SoupAnswer and sends the request;
 * status, headers and body are then read from that answer, which holds the place until it is
 * destroyed. One cancellable serves both to refuse a redirect away from https and to close the
 * body early.
 */
#include "platform/http.h"

#include "platform/linux/glib.h"
#include "platform/linux/posix.h"

#include <libsoup/soup.h>
#include <sys/resource.h>

#include <atomic>

namespace qwk::platform {
namespace {

void leave_place(std::atomic<rlim_t>* taken) {
    --*taken;
}

using Place = Owned<std::atomic<rlim_t>*, leave_place>;

/// GLib aborts when it cannot open a file, and each request needs up to four. Together they get half of what there is.
Result<Place> take_place_among_requests() {
    static std::atomic<rlim_t> taken = 0;
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    // Half of the limit at four files a request is an eighth: a limit of 1024 allows 128 requests.
    // Counting before comparing keeps two threads from both taking the last place.
    const bool has_room = ++taken <= files.rlim_cur / 8;
    // Made before the check, so that a refusal also lowers the count again.
    Place place(&taken);
    if (!has_room)
        return fail(os_error(EMFILE));
    return place;
}

// GLib keeps a stack of contexts for each thread, so an answer must be destroyed on the thread
// that created it.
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
    explicit SoupAnswer(Place place) : place_(std::move(place)) {
        // Without a context of its own, the session would leave work to the thread that runs the event loop.
        g_main_context_push_thread_default(context_.get());
        session_.reset(soup_session_new());
        // With the decoder, libsoup would unpack compressed bodies. Without it, the caller gets
        // the bytes as they were sent.
        soup_session_remove_feature_by_type(session_.get(), SOUP_TYPE_CONTENT_DECODER);
    }

    ~SoupAnswer() override {
        // Otherwise closing the body reads it to its end, which it may not have.
        g_cancellable_cancel(cancelled_.get());
        if (body_)
            g_input_stream_close(body_.get(), cancelled_.get(), nullptr);
    }

    Result<> send(const std::string& url, const Headers& headers) {
        message_.reset(soup_message_new("GET", url.c_str()));
        if (!message_)
            return fail("the URL is not one for HTTP");
        for (const auto& [name, value] : headers)
            soup_message_headers_append(soup_message_get_request_headers(message_.get()), name.c_str(), value.c_str());
        // The signal comes when the message already has its new URL but has not been sent again. A
        // request that starts as plain http may be redirected freely.
        if (is_secure(message_.get()))
            g_signal_connect(message_.get(), "restarted", G_CALLBACK(cancel_unless_secure), cancelled_.get());

        GErrorPtr error;
        body_.reset(soup_session_send(session_.get(), message_.get(), cancelled_.get(), error.put()));
        // Only cancel_unless_secure can have cancelled by now, so this can name the reason in
        // place of libsoup's general error.
        if (g_cancellable_is_cancelled(cancelled_.get()))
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

    // Members are destroyed in reverse order, so the stream, message and session go before the
    // context they work in, and the place is given up last.
    Place place_;
    Owned<GMainContext*, leave_context> context_{g_main_context_new()};
    GObjectPtr<GCancellable> cancelled_{g_cancellable_new()};
    GObjectPtr<SoupSession> session_;
    GObjectPtr<SoupMessage> message_;
    GObjectPtr<GInputStream> body_;
};

} // namespace

Result<std::unique_ptr<HttpAnswer>> http_get(const std::string& url, const Headers& headers) {
    auto answer = std::make_unique<SoupAnswer>(TRY(take_place_among_requests()));
    TRY(answer->send(url, headers));
    return answer;
}

} // namespace qwk::platform
