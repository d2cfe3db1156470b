/*
 * Answers each request on its own thread, with status 503 as long as the app's state holds no
 * `Shell`.
 */
#include "assets/scheme_handler.h"

#include "assets/server.h"
#include "platform/console.h"
#include "window_shell/app.h"

namespace qwk {
namespace {

void serve_asset_request(const AppHandle& app, const Request& request, Responder respond) {
    if (const Shell* const shell = app->state().find<Shell>())
        respond(answer_asset_request(*shell, request));
    else
        respond({.status = 503, .body = SharedBytes("starting")});
}

} // namespace

void asset_scheme_handler(const AppHandle& app, Request request, Responder respond) {
    // The closure owns all it needs, because this function returns without waiting for the thread.
    // It is `mutable` so that `respond` can be moved out.
    const auto started =
        platform::spawn_thread([app, request = std::move(request), respond = std::move(respond)]() mutable {
            serve_asset_request(app, request, std::move(respond));
        });
    if (!started)
        platform::stop("failed to spawn thread: " + started.error());
}

} // namespace qwk
