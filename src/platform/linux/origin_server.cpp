#include "platform/linux/origin_server.h"

#include "platform/event_loop.h"
#include "platform/random.h"

#include <netinet/in.h>
#include <netinet/tcp.h>

namespace qwk::platform {
namespace {

constexpr guint HANDSHAKE_TIMEOUT_SECONDS = 30;
constexpr int BACKLOG = 128;

Request to_request(SoupServerMessage* message) {
    Request request{soup_server_message_get_method(message),
                    GCharPtr(g_uri_to_string(soup_server_message_get_uri(message))).get()};
    const auto add = [](const char* name, const char* value, gpointer headers) {
        static_cast<Headers*>(headers)->push_back({name, value});
    };
    soup_message_headers_foreach(soup_server_message_get_request_headers(message), add, &request.headers);
    return request;
}

/// The message shares the bytes; they are not copied.
void append_body(SoupServerMessage* message, const SharedBytes& body) {
    const auto release = [](gpointer owner) { delete static_cast<SharedBytes*>(owner); };
    const Owned<GBytes*, g_bytes_unref> bytes(
        g_bytes_new_with_free_func(body.view().data(), body.size(), release, new SharedBytes(body)));
    soup_message_body_append_bytes(soup_server_message_get_response_body(message), bytes.get());
}

/// A request that waits for its response. The client may hang up meanwhile.
class PausedMessage {
public:
    explicit PausedMessage(SoupServerMessage* message) : message_(g_object_ref(message)) {
        connect<&PausedMessage::on_finished>(message, "finished", this);
        soup_server_message_pause(message);
    }

    ~PausedMessage() { g_signal_handlers_disconnect_by_data(message_.get(), this); }

    void respond(const Response& response) {
        if (finished_)
            return;
        SoupServerMessage* const message = message_.get();
        // libsoup would apply the range to a whole response on its own.
        soup_message_headers_remove(soup_server_message_get_request_headers(message), "Range");
        soup_server_message_set_status(message, response.status, nullptr);
        for (const auto& [name, value] : response.headers)
            soup_message_headers_append(soup_server_message_get_response_headers(message), name.c_str(), value.c_str());
        if (response.body.size() > 0)
            append_body(message, response.body);
        soup_server_message_unpause(message);
    }

private:
    void on_finished() { finished_ = true; }

    GObjectPtr<SoupServerMessage> message_;
    bool finished_ = false;
};

} // namespace

Result<std::shared_ptr<OriginServer>> OriginServer::start(std::vector<std::string> origins, Handler handler) {
    std::shared_ptr<OriginServer> server(new OriginServer(std::move(origins), std::move(handler)));
    TRY(server->listen());
    return server;
}

OriginServer::OriginServer(std::vector<std::string> origins, Handler handler)
    : policy_{random_token(), std::move(origins)},
      handler_(std::move(handler)),
      listener_(g_socket_service_new()),
      http_(soup_server_new("raw-paths", TRUE, nullptr)) {
    const auto handle = [](SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer self) {
        static_cast<OriginServer*>(self)->on_request(message);
    };
    soup_server_add_handler(http_.get(), nullptr, handle, this, nullptr);
    connect<&OriginServer::on_incoming>(listener_.get(), "incoming", this);
}

OriginServer::~OriginServer() {
    g_socket_service_stop(listener_.get());
    g_socket_listener_close(G_SOCKET_LISTENER(listener_.get()));
    soup_server_disconnect(http_.get());
}

Result<> OriginServer::listen() {
    auto* const listener = G_SOCKET_LISTENER(listener_.get());
    const GObjectPtr<GSocketAddress> any_port(g_inet_socket_address_new_from_string("127.0.0.1", 0));
    GObjectPtr<GSocketAddress> bound;
    GErrorPtr error;
    g_socket_listener_set_backlog(listener, BACKLOG);
    if (!g_socket_listener_add_address(listener, any_port.get(), G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr,
                                       bound.put(), error.put()))
        return fail("cannot listen on loopback: {}", error->message);
    port_ = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound.get()));
    return {};
}

std::string OriginServer::proxy_url() const {
    return fmt::format("socks5://shell:{}@127.0.0.1:{}", policy_.secret, port_);
}

gboolean OriginServer::on_incoming(GSocketConnection* incoming, GObject*) {
    GObjectPtr<GSocketConnection> connection(g_object_ref(incoming));
    g_socket_set_timeout(g_socket_connection_get_socket(incoming), HANDSHAKE_TIMEOUT_SECONDS);
    // Without a thread the connection is closed, which is all that could be done for it.
    (void)spawn_thread([server = weak_from_this(), policy = policy_, connection = std::move(connection)]() mutable {
        if (!accept_socks_client(G_IO_STREAM(connection.get()), policy))
            return;
        post_to_main_thread([server, connection = std::move(connection)] {
            if (const auto self = server.lock())
                self->take_over(connection.get());
        });
    });
    return TRUE;
}

void OriginServer::take_over(GSocketConnection* connection) {
    GSocket* const socket = g_socket_connection_get_socket(connection);
    g_socket_set_timeout(socket, 0);
    // Headers and body are written separately; the body must not wait for the headers' acknowledgement.
    g_socket_set_option(socket, IPPROTO_TCP, TCP_NODELAY, TRUE, nullptr);
    const GObjectPtr<GSocketAddress> local(g_socket_get_local_address(socket, nullptr));
    const GObjectPtr<GSocketAddress> remote(g_socket_get_remote_address(socket, nullptr));
    if (local && remote)
        soup_server_accept_iostream(http_.get(), G_IO_STREAM(connection), local.get(), remote.get(), nullptr);
}

void OriginServer::on_request(SoupServerMessage* message) {
    handler_(to_request(message), [paused = std::make_unique<PausedMessage>(message)](const Response& response) {
        paused->respond(response);
    });
}

} // namespace qwk::platform
