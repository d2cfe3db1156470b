#pragma once

#include "base/json.h"
#include "base/result.h"
#include "window_shell/arguments.h"
#include "window_shell/events.h"
#include "window_shell/resources.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace qwk {

struct Listener {
    std::string event;
    /// The bridge's id of the page's function.
    std::string callback;
    /// Deaf to what pages emit.
    bool application_only = false;
};

/// The shell's side of one document. Its listeners, resources and pending answers end with it. Main thread only.
class Page {
public:
    using Evaluate = std::function<void(std::string_view script)>;

    explicit Page(Evaluate evaluate) : evaluate_(std::move(evaluate)) {}

    void evaluate(std::string_view script) const { evaluate_(script); }

    std::uint32_t add_listener(Listener listener);
    Result<> remove_listener(std::uint32_t id);
    void deliver(const Event& event) const;

    ResourceTable& resources() { return resources_; }

private:
    Evaluate evaluate_;
    std::map<std::uint32_t, Listener> listeners_;
    std::uint32_t last_listener_id_ = 0;
    ResourceTable resources_;
};

/// The way back to the caller of one command. It leads nowhere once that page has been left.
class Answer {
public:
    Answer(std::weak_ptr<const Page> page, std::string call_id)
        : page_(std::move(page)), call_id_(std::move(call_id)) {}

    /// Callable from any thread.
    void send(const Result<Json>& answer) const;

private:
    std::weak_ptr<const Page> page_;
    std::string call_id_;
};

/// A call of one of the application's own commands. Only `answer` may be kept beyond the handler's return.
struct PageCommand {
    std::string_view name;
    Arguments arguments;
    Answer answer;
};

} // namespace qwk
