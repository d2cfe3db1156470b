/*
 * Lets a page listen for events and send them. Listeners belong to the calling page, while an
 * emitted event is queued by App::emit, so the command's answer does not wait for its delivery.
 */
#include "window_shell/commands/commands.h"

namespace qwk {
namespace {

// The flag, kept with the listener, is the only difference between `event.listen` and
// `app.register_listener`.
template <bool application_only>
Result<Json> listen(const Call& call) {
    std::string event = TRY(call.args.required<json::string>("event"));
    std::string callback = TRY(call.args.required<json::string>("handler"));
    TRY(validate_event_name(event));
    return call.caller.page().add_listener({std::move(event), std::move(callback), application_only});
}

Result<Json> unlisten(const Call& call) {
    TRY(call.caller.page().remove_listener(TRY(call.args.required<json::u32>("id"))));
    return nullptr;
}

Result<Json> emit_event(const Call& call, std::optional<std::string> target) {
    std::string name = TRY(call.args.required<json::string>("event"));
    // Passed on as the page wrote it, without decoding. An absent payload and a null one both
    // become "null".
    const std::string_view payload = TRY(call.args.optional<json::verbatim>("payload")).value_or("null");
    TRY(call.app.emit({std::move(name), Json::from_text(payload), Event::Source::page, std::move(target)}));
    return nullptr;
}

Result<Json> emit(const Call& call) {
    return emit_event(call, std::nullopt);
}

Result<Json> emit_to(const Call& call) {
    // Compared with the window labels at delivery; a target that matches none is no error.
    return emit_event(call, TRY(call.args.required<json::string>("target")));
}

constexpr NamedCommand COMMANDS[] = {
    {"event.listen", listen<false>},
    {"event.unlisten", unlisten},
    {"event.emit", emit},
    {"event.emit_to", emit_to},
    {"app.register_listener", listen<true>},
    {"app.remove_listener", unlisten},
};

} // namespace

Commands event_commands() {
    return COMMANDS;
}

} // namespace qwk
