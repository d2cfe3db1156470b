/*
 * Serves HTTP/1.1 to one client from the default main context. serve_http ties a Connection to a
 * source on its socket; whenever input arrives, receive gathers bytes until a head is complete,
 * parses it, discards the body and passes the request to the handler with a responder that writes
 * the answer. An error, or a handler that is gone, removes the source, which deletes the
 * Connection.
 */
#include "platform/linux/http_connection.h"

#include "base/text.h"

namespace qwk::platform {
namespace {

constexpr std::string_view END_OF_HEAD = "\r\n\r\n";
constexpr unsigned NO_CONTENT = 204;

Result<Request> parse_head(std::string_view head, const std::string& origin) {
    const auto lines = split(head, '\n');
    const auto words = split(lines.front(), ' ');
    if (words.size() != 3 || !words[1].starts_with('/'))
        return fail("a malformed request");
    Request request{std::string(words[0]), origin + std::string(words[1])};
    // Each line is cut at its first colon, so a value such as "host:80" keeps its own. Lines
    // without a colon are passed over.
    for (const std::string_view line : std::span(lines).subspan(1))
        if (const auto colon = line.find(':'); colon != std::string_view::npos)
            request.headers.push_back({std::string(line.substr(0, colon)), std::string(trim(line.substr(colon + 1)))});
    return request;
}

Result<std::uint64_t> body_length(const Request& request) {
    // A request without a content-length has no body. A chunked one is refused, because its end
    // would not be found and its rest would be taken for the next request.
    const auto length = parse_decimal(find_header(request.headers, "content-length").value_or("0"));
    if (!length || find_header(request.headers, "transfer-encoding"))
        return fail("a body of unknown length");
    return *length;
}

std::string head_of(const Response& response) {
    std::string head = fmt::format("HTTP/1.1 {} {}\r\n", response.status, reason_phrase(response.status).value_or(""));
    for (const auto& [name, value] : response.headers)
        head += fmt::format("{}: {}\r\n", name, value);
    // HTTP forbids the length on a 204. Other responses need it, or the client could not tell
    // where the body ends on a connection that stays open. For HEAD it is still the size of the
    // body that is left out.
    if (response.status != NO_CONTENT && !find_header(response.headers, "content-length"))
        head += fmt::format("content-length: {}\r\n", response.body.size());
    return head + "\r\n";
}

/// A client that has hung up is owed nothing, so errors do not matter.
void send_response(GSocket* socket, const Response& response, bool with_body) {
    const std::string text = head_of(response);
    ByteView head = bytes_of(text);
    ByteView body = with_body ? response.body.view() : ByteView();
    while (!head.empty() || !body.empty()) {
        GOutputVector pieces[] = {{head.data(), head.size()}, {body.data(), body.size()}};
        const gssize sent = g_socket_send_message(socket, nullptr, pieces, 2, nullptr, 0, 0, nullptr, nullptr);
        if (sent <= 0)
            return;
        // One send may take only a part. If 150 bytes go out and the head has 100, the head is
        // done and 50 come off the body.
        const auto of_head = std::min<std::size_t>(sent, head.size());
        head = head.subspan(of_head);
        body = body.subspan(sent - of_head);
    }
}

/// The client waits for each response before it sends its next request, so two are never written at once.
class Connection {
public:
    Connection(GObjectPtr<GSocketConnection> client, std::string origin, std::weak_ptr<const RequestHandler> handler)
        : client_(std::move(client)), origin_(std::move(origin)), handler_(std::move(handler)) {}

    GSocket* socket() const { return g_socket_connection_get_socket(client_.get()); }

    /// An error ends the connection.
    Result<> receive() {
        char bytes[16 * 1024];
        const gssize count = g_socket_receive(socket(), bytes, sizeof bytes, nullptr, nullptr);
        if (count <= 0)
            return fail("the client hung up");
        received_.append(bytes, count);

        // The whole buffer is searched, as the blank line may be split between two reads.
        const auto head_length = received_.find(END_OF_HEAD);
        // While request_ is set, the bytes belong to its body, where a blank line means nothing.
        if (!request_ && head_length != std::string::npos) {
            request_ = TRY(parse_head(received_.substr(0, head_length), origin_));
            body_left_ = TRY(body_length(*request_));
            received_.erase(0, head_length + END_OF_HEAD.size());
        }
        return request_ ? skip_body() : Result<>();
    }

private:
    /// No handler reads a body, but the next request lies behind it.
    Result<> skip_body() {
        // With 10 bytes left and 4 arrived, 6 remain and the request waits for more input. Without
        // a body, it is dispatched at once.
        const std::size_t arrived = std::min(body_left_, received_.size());
        received_.erase(0, arrived);
        body_left_ -= arrived;
        return body_left_ == 0 ? dispatch(*std::exchange(request_, std::nullopt)) : Result<>();
    }

    Result<> dispatch(Request request) {
        // The strong reference keeps the handler alive until the call returns.
        const auto handle = handler_.lock();
        if (!handle)
            return fail("the server has ended");
        // Worked out now, because the request is moved into the handler.
        const bool with_body = request.method != "HEAD";
        // The connection closes its socket when it ends, which must not happen during a write.
        GObjectPtr<GSocketConnection> client(g_object_ref(client_.get()));
        (*handle)(std::move(request), [client = std::move(client), with_body](const Response& response) {
            send_response(g_socket_connection_get_socket(client.get()), response, with_body);
        });
        return {};
    }

    GObjectPtr<GSocketConnection> client_;
    std::string origin_;
    std::weak_ptr<const RequestHandler> handler_;
    std::string received_;
    /// One whose body is still arriving.
    std::optional<Request> request_;
    std::uint64_t body_left_ = 0;
};

} // namespace

void serve_http(GObjectPtr<GSocketConnection> client, std::string origin, std::weak_ptr<const RequestHandler> handler) {
    auto* const connection = new Connection(std::move(client), std::move(origin), std::move(handler));
    const GSocketSourceFunc on_input = [](GSocket*, GIOCondition, gpointer self) -> gboolean {
        return static_cast<Connection*>(self)->receive() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    };
    const Owned<GSource*, g_source_unref> source(g_socket_create_source(connection->socket(), G_IO_IN, nullptr));
    g_source_set_callback(source.get(), G_SOURCE_FUNC(on_input), connection,
                          [](gpointer self) { delete static_cast<Connection*>(self); });
    // The null context is the default one, so input is handled by the main loop whichever thread
    // calls this.
    g_source_attach(source.get(), nullptr);
}

} // namespace qwk::platform
