#include "window_shell/page.h"

#include "platform/event_loop.h"
#include "window_shell/bridge.h"

namespace qwk {

void Page::answer(std::string_view call_id, const Result<Json>& answer) const {
    evaluate_(answer_script(call_id, answer));
}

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

void Answer::send(Result<Json> answer) const {
    platform::post_to_main_thread([self = *this, answer = std::move(answer)] {
        if (const auto page = self.page_.lock())
            page->answer(self.call_id_, answer);
    });
}

} // namespace qwk
