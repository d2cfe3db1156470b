#include "platform/linux/origin_server.h"

#include "platform/random.h"
#include "platform/thread.h"

#include <netinet/in.h>
#include <netinet/tcp.h>

namespace qwk::platform {
namespace {

constexpr guint HANDSHAKE_TIMEOUT_SECONDS = 30;
constexpr int BACKLOG = 128;

void admit(GObjectPtr<GSocketConnection> client, const SocksPolicy& policy,
           std::weak_ptr<const RequestHandler> handler) {
    GSocket* const socket = g_socket_connection_get_socket(client.get());
    g_socket_set_timeout(socket, HANDSHAKE_TIMEOUT_SECONDS);
    auto origin = accept_socks_client(G_IO_STREAM(client.get()), policy);
    if (!origin)
        return;
    g_socket_set_timeout(socket, 0);
    // The end of a body must not wait for the acknowledgement of what came before it.
    g_socket_set_option(socket, IPPROTO_TCP, TCP_NODELAY, TRUE, nullptr);
    serve_http(std::move(client), *std::move(origin), std::move(handler));
}

} // namespace

Result<std::unique_ptr<OriginServer>> OriginServer::start(std::vector<std::string> origins, RequestHandler handler) {
    std::unique_ptr<OriginServer> server(new OriginServer(std::move(origins), std::move(handler)));
    TRY(server->listen());
    return server;
}

OriginServer::OriginServer(std::vector<std::string> origins, RequestHandler handler)
    : policy_{random_token(), std::move(origins)},
      handler_(std::make_shared<const RequestHandler>(std::move(handler))),
      listener_(g_socket_service_new()) {
    connect<&OriginServer::on_incoming>(listener_.get(), "incoming", this);
}

OriginServer::~OriginServer() {
    g_signal_handlers_disconnect_by_data(listener_.get(), this);
    g_socket_service_stop(listener_.get());
    g_socket_listener_close(G_SOCKET_LISTENER(listener_.get()));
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
    // Without a thread the connection is closed, which is all that could be done for it.
    (void)spawn_thread([client = GObjectPtr<GSocketConnection>(g_object_ref(incoming)), policy = policy_,
                        handler = std::weak_ptr(handler_)]() mutable { admit(std::move(client), policy, handler); });
    return TRUE;
}

} // namespace qwk::platform
