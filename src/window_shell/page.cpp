#include "window_shell/page.h"

#include "platform/event_loop.h"
#include "window_shell/bridge.h"

namespace qwk {

std::uint32_t Page::add_listener(Listener listener) {
    listeners_.emplace(++last_listener_id_, std::move(listener));
    return last_listener_id_;
}

Result<> Page::remove_listener(std::uint32_t id) {
    const auto removed = listeners_.extract(id);
    if (!removed)
        return fail("listener {} is unknown or removed", id);
    evaluate_(release_script(removed.mapped().callback));
    return {};
}

void Page::deliver(const Event& event) const {
    for (const auto& [id, listener] : listeners_) {
        if (listener.event != event.name || (listener.application_only && event.source == Event::Source::page))
            continue;
        evaluate_(callback_script(listener.callback,
                                  Json::object({{"event", event.name}, {"id", id}, {"payload", event.payload}})));
    }
}

void Answer::send(const Result<Json>& answer) const {
    // The script can be large, so it is made here, where a task survives running out of memory.
    platform::post_to_main_thread([weak = page_, script = answer_script(call_id_, answer)] {
        if (const auto page = weak.lock())
            page->evaluate(script);
    });
}

} // namespace qwk
