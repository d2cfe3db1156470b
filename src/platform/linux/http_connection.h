#pragma once

#include "base/http_message.h"
#include "platform/linux/glib.h"

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>

namespace qwk::platform {

/// Called on the main thread. The responder writes to the client from whichever thread calls it.
using RequestHandler = std::function<void(Request, Responder)>;

/// Has the event loop play the server's side of HTTP/1.1, as much of it as the web view needs, until the client hangs
/// up or the handler is gone. libsoup's server would do, but it cannot keep a connection alive that it did not accept
/// itself. Callable from any thread.
void serve_http(GObjectPtr<GSocketConnection> client, std::string origin, std::weak_ptr<const RequestHandler> handler);

} // namespace qwk::platform
