#pragma once

#include "base/result.h"
#include "platform/linux/http_connection.h"
#include "platform/linux/socks.h"

#include <memory>
#include <string>
#include <vector>

namespace qwk::platform {

/// Gives pages true "http://" origins. WebKitGTK lets nobody handle that scheme, but it will send it through a proxy:
/// this is that proxy, on loopback, with the HTTP server behind it. It serves only those who know its secret, which
/// is why it speaks SOCKS: WebKitGTK mishandles the credentials of an HTTP proxy.
class OriginServer {
public:
    static Result<std::unique_ptr<OriginServer>> start(std::vector<std::string> origins, RequestHandler handler);
    ~OriginServer();

    /// Holds the secret.
    std::string proxy_url() const;

private:
    OriginServer(std::vector<std::string> origins, RequestHandler handler);
    Result<> listen();
    gboolean on_incoming(GSocketConnection* incoming, GObject* source);

    SocksPolicy policy_;
    /// Connections outlive the server, and so hold this only weakly.
    std::shared_ptr<const RequestHandler> handler_;
    GObjectPtr<GSocketService> listener_;
    std::uint16_t port_ = 0;
};

} // namespace qwk::platform
