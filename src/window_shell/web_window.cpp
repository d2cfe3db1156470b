#include "window_shell/web_window.h"

#include "platform/console.h"
#include "platform/event_loop.h"
#include "platform/folders.h"
#include "window_shell/bridge.h"
#include "window_shell/commands/commands.h"

namespace qwk {
namespace {

constexpr std::uint16_t MISDIRECTED_REQUEST = 421;

std::string absolute_address(const StartAddress& address) {
    if (const auto* const url = std::get_if<Url>(&address))
        return url->text();
    return fmt::format("{}/{}", origin_of_scheme(APP_SCHEME), std::get<AppPath>(address).path);
}

Result<Path> default_data_directory(const AppContext& context) {
    auto folder = platform::known_folder(platform::KnownFolder::local_data);
    if (!folder)
        folder = platform::known_folder(platform::KnownFolder::temp);
    return TRY(folder) / context.config.identifier;
}

} // namespace

WebWindow::WebWindow(App& app, WindowDescription description) : app_(app), description_(std::move(description)) {
    if (!description_.window.icon)
        description_.window.icon = app.context().default_window_icon;
    document_replaced();
}

Result<std::unique_ptr<WebWindow>> WebWindow::create(App& app, WindowDescription description) {
    std::unique_ptr<WebWindow> self(new WebWindow(app, std::move(description)));
    const platform::WebViewSettings settings = TRY(self->web_view_settings());
    self->window_ = TRY(platform::create_window(self->description_.window, platform::quit_event_loop));
    self->web_view_ = TRY(platform::create_web_view(*self->window_, settings, *self));
    return self;
}

Result<platform::WebViewSettings> WebWindow::web_view_settings() const {
    platform::WebViewSettings settings{
        .start_url = absolute_address(description_.start_address),
        .startup_scripts = {bridge_script()},
        .developer_tools = description_.developer_tools,
    };
    for (const std::string& script : app_.hooks().startup_scripts)
        settings.startup_scripts.push_back(script);
    settings.startup_scripts.push_back(description_.startup_script);
    for (const auto& [scheme, handler] : app_.hooks().schemes)
        settings.served_origins.push_back(origin_of_scheme(scheme));
    settings.data_directory =
        description_.data_directory ? *description_.data_directory : TRY(default_data_directory(app_.context()));
    return settings;
}

void WebWindow::toggle_maximized() {
    if (const platform::WindowFacts facts = window_->facts(); facts.maximizable && !facts.fullscreen)
        window_->set_maximized(!facts.maximized);
}

bool WebWindow::allows_navigation(std::string_view url) {
    const auto parsed = Url::parse(url);
    return parsed && description_.navigation_handler(*parsed);
}

platform::NewWindowAnswer WebWindow::new_window_requested(std::string_view url,
                                                          const platform::WindowFeatures& features) {
    const auto parsed = Url::parse(url.empty() ? "about:blank" : url);
    return parsed ? description_.new_window_handler(*parsed, features) : platform::NewWindowAnswer::refuse;
}

void WebWindow::document_replaced() {
    page_ = std::make_shared<Page>([this](std::string_view script) { evaluate(script); });
}

void WebWindow::message_received(std::string_view sender, std::string_view text) {
    const auto message = parse_bridge_message(text);
    if (!message)
        return;
    const Answer answer(page_, message->id);
    if (const auto dispatched = dispatch(sender, *message, answer); !dispatched)
        answer.send(fail(dispatched.error()));
}

Result<> WebWindow::dispatch(std::string_view sender, const BridgeMessage& message, const Answer& answer) {
    TRY(check_permission(app_.context().permissions, message.command,
                         {.window_label = label(), .is_local = scheme_at(sender) != nullptr}));
    const Arguments arguments = TRY(message.arguments());

    if (const Command command = find_command(message.command))
        answer.send(command({app_, *this, arguments}));
    else if (!app_.hooks().invoke_handler(app_.shared_from_this(), {message.command, arguments, answer}))
        return fail("Command {} not found", message.command);
    return {};
}

const SchemeHandler* WebWindow::scheme_at(std::string_view url) const {
    for (const auto& [scheme, handler] : app_.hooks().schemes)
        if (has_origin(url, origin_of_scheme(scheme)))
            return &handler;
    return nullptr;
}

void WebWindow::serve(Request request, Responder respond) {
    if (const SchemeHandler* const handler = scheme_at(request.uri))
        (*handler)(app_.shared_from_this(), std::move(request), std::move(respond));
    else
        respond({.status = MISDIRECTED_REQUEST});
}

bool WebWindow::key_pressed(const platform::KeyPress& press) {
    return app_.desktop().press(*this, press);
}

void WebWindow::fullscreen_element_changed(bool present) {
    window_->set_fullscreen(present || description_.window.fullscreen);
}

void WebWindow::close_requested() {
    platform::quit_event_loop();
}

void WebWindow::page_crashed(std::string_view url) {
    document_replaced();
    fullscreen_element_changed(false);
    crashes_.add(CrashStreak::Clock::now());
    if (crashes_.is_hopeless())
        give_up("the page keeps crashing");
    else if (web_view_)
        web_view_->navigate(scheme_at(url) ? std::string(url) : absolute_address(description_.start_address));
}

void WebWindow::engine_crashed() {
    give_up("the web view's browser process has ended");
}

void WebWindow::give_up(std::string_view line) {
    if (std::exchange(has_given_up_, true))
        return;
    platform::post_to_main_thread([this, line = std::string(line)] {
        app_.desktop().remove_all_trays();
        window_->show_fatal_error(fmt::format("The game has to close, because {}.\n\nPlease start it again.", line));
        platform::stop(line);
    });
}

} // namespace qwk
