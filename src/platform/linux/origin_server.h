#pragma once

#include "base/http_message.h"
#include "base/result.h"
#include "platform/linux/glib.h"
#include "platform/linux/socks.h"

#include <libsoup/soup.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qwk::platform {

/// Gives pages true "http://" origins. WebKitGTK lets nobody handle that scheme, but it will send it through a proxy:
/// this is that proxy, on loopback, with the HTTP server behind it. It serves only those who know its secret, which
/// is why it speaks SOCKS: WebKitGTK mishandles the credentials of an HTTP proxy.
class OriginServer : public std::enable_shared_from_this<OriginServer> {
public:
    using Handler = std::function<void(Request, Responder)>;

    /// The handler is called on the main thread, and so must its responder be.
    static Result<std::shared_ptr<OriginServer>> start(std::vector<std::string> origins, Handler handler);
    ~OriginServer();

    /// Holds the secret.
    std::string proxy_url() const;

private:
    OriginServer(std::vector<std::string> origins, Handler handler);
    Result<> listen();
    gboolean on_incoming(GSocketConnection* incoming, GObject* source);
    void take_over(GSocketConnection* connection);
    void on_request(SoupServerMessage* message);

    SocksPolicy policy_;
    Handler handler_;
    GObjectPtr<GSocketService> listener_;
    GObjectPtr<SoupServer> http_;
    std::uint16_t port_ = 0;
};

} // namespace qwk::platform
