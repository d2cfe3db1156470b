#include "window_shell/commands/commands.h"

#include "platform/monitor.h"

#include <algorithm>

namespace qwk {
namespace {

using platform::Monitor;
using platform::WindowFacts;

Json to_json(platform::Point point) {
    return Json::object({{"x", point.x}, {"y", point.y}});
}

Json to_json(platform::Size size) {
    return Json::object({{"width", size.width}, {"height", size.height}});
}

Json to_json(const Monitor& monitor) {
    const auto& [work_position, work_size] = monitor.work_area;
    return Json::object({
        {"name", monitor.name},
        {"position", to_json(monitor.bounds.position)},
        {"size", to_json(monitor.bounds.size)},
        {"work_area", Json::object({{"position", to_json(work_position)}, {"size", to_json(work_size)}})},
        {"scale_factor", monitor.scale_factor},
    });
}

Result<WindowFacts> facts_of(const Call& call) {
    return TRY(window_argument(call))->window().facts();
}

template <auto member>
Result<Json> fact(const Call& call) {
    return TRY(facts_of(call)).*member;
}

template <auto rect>
Result<Json> position_of(const Call& call) {
    return to_json((TRY(facts_of(call)).*rect).position);
}

template <auto rect>
Result<Json> size_of(const Call& call) {
    return to_json((TRY(facts_of(call)).*rect).size);
}

Result<Json> list(const Call& call) {
    std::vector<std::string> labels;
    for (const auto& window : call.app.windows())
        labels.push_back(window->label());
    return labels;
}

Result<Json> theme(const Call& call) {
    return TRY(facts_of(call)).dark_theme ? "dark" : "light";
}

Result<Json> current_monitor(const Call& call) {
    const auto monitor = TRY(facts_of(call)).monitor;
    return monitor ? to_json(*monitor) : nullptr;
}

Json first_monitor(auto is_wanted) {
    const auto monitors = platform::available_monitors();
    const auto monitor = std::ranges::find_if(monitors, is_wanted);
    return monitor == monitors.end() ? nullptr : to_json(*monitor);
}

Result<Json> primary_monitor(const Call&) {
    return first_monitor(&Monitor::primary);
}

Result<Json> monitor_at_point(const Call& call) {
    const double x = TRY(call.args.required<json::f64>("x"));
    const double y = TRY(call.args.required<json::f64>("y"));
    return first_monitor([&](const Monitor& monitor) {
        const auto [corner, size] = monitor.bounds;
        return x >= corner.x && x < corner.x + size.width && y >= corner.y && y < corner.y + size.height;
    });
}

Result<Json> available_monitors(const Call&) {
    std::vector<Json> monitors;
    for (const Monitor& monitor : platform::available_monitors())
        monitors.push_back(to_json(monitor));
    return monitors;
}

Result<Json> cursor_position(const Call&) {
    return to_json(TRY(platform::cursor_position()));
}

Result<Json> toggle_maximize(const Call& call) {
    TRY(window_argument(call))->toggle_maximized();
    return nullptr;
}

Result<Json> web_view_position(const Call& call) {
    TRY(window_argument(call));
    return to_json(platform::Point{0, 0});
}

constexpr NamedCommand COMMANDS[] = {
    {"window.list", list},
    {"window.title", fact<&WindowFacts::title>},
    {"window.theme", theme},
    {"window.scale_factor", fact<&WindowFacts::scale_factor>},
    {"window.inner_position", position_of<&WindowFacts::inner>},
    {"window.outer_position", position_of<&WindowFacts::outer>},
    {"window.inner_size", size_of<&WindowFacts::inner>},
    {"window.outer_size", size_of<&WindowFacts::outer>},
    {"window.is_fullscreen", fact<&WindowFacts::fullscreen>},
    {"window.is_minimized", fact<&WindowFacts::minimized>},
    {"window.is_maximized", fact<&WindowFacts::maximized>},
    {"window.is_focused", fact<&WindowFacts::focused>},
    {"window.is_decorated", fact<&WindowFacts::decorated>},
    {"window.is_resizable", fact<&WindowFacts::resizable>},
    {"window.is_maximizable", fact<&WindowFacts::maximizable>},
    {"window.is_minimizable", fact<&WindowFacts::minimizable>},
    {"window.is_closable", fact<&WindowFacts::closable>},
    {"window.is_visible", fact<&WindowFacts::visible>},
    {"window.is_enabled", fact<&WindowFacts::enabled>},
    {"window.is_always_on_top", fact<&WindowFacts::always_on_top>},
    {"window.current_monitor", current_monitor},
    {"window.primary_monitor", primary_monitor},
    {"window.monitor_at_point", monitor_at_point},
    {"window.available_monitors", available_monitors},
    {"window.cursor_position", cursor_position},
    {"window.activity_name", answer_null},
    {"window.scene_identifier", answer_null},
    {"window.internal_toggle_maximize", toggle_maximize},

    // A web view fills its window and shares its label.
    {"webview.list", list},
    {"webview.position", web_view_position},
    {"webview.size", size_of<&WindowFacts::inner>},
    {"webview.internal_toggle_devtools", answer_null},
};

} // namespace

Commands window_commands() {
    return COMMANDS;
}

} // namespace qwk
