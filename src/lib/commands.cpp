#include "lib/commands.h"

#include "assets/shell.h"
#include "lib/updates.h"
#include "security/link_policy.h"
#include "window_shell/link_opener.h"
#include "window_shell/page.h"

namespace qwk {
namespace {

Result<Url> approved_link(App& app, const Arguments& arguments) {
    const std::string text = TRY(arguments.required<json::string>("url"));
    return validate_external_url(text, app.state().read<Shell>().config.allowedExternalHosts);
}

void qwk_open_external(App& app, const Arguments& arguments, const Answer& answer) {
    const auto reply = [answer](const Result<>& opened) {
        answer.send(opened ? Result<Json>(nullptr) : fail(opened.error()));
    };
    if (const auto url = approved_link(app, arguments))
        open_link(app, url->text(), reply);
    else
        reply(fail(url.error()));
}

Json qwk_pak_list(App& app) {
    const Shell& shell = app.state().read<Shell>();
    return shell.pak ? list_entries(*shell.pak) : std::vector<std::string>();
}

Result<> qwk_check_update(const AppHandle& app, const Answer& answer) {
    const UpdateInfo info = TRY(check_update_info(app));
    Json object = Json::object({{"configured", info.configured}, {"available", info.available}});
    if (info.version)
        object.add("version", info.version);
    if (info.notes)
        object.add("notes", info.notes);
    answer.send(std::move(object));
    return {};
}

/// Success gets no answer: the program is about to end.
Result<> qwk_install_update(const AppHandle& app, const Answer&) {
    return install_update(app);
}

/// The command answers with its own result. Any failure is answered for it.
void run_as_task(App& app, Result<> (*command)(const AppHandle&, const Answer&), const Answer& answer) {
    app.spawn([=](const AppHandle& handle) { return command(handle, answer); },
              [answer](const std::string& error) { answer.send(fail(error)); });
}

} // namespace

bool invoke_handler(const AppHandle& app, const PageCommand& command) {
    if (command.name == "qwk_open_external")
        qwk_open_external(*app, command.arguments, command.answer);
    else if (command.name == "qwk_pak_list")
        command.answer.send(qwk_pak_list(*app));
    else if (command.name == "qwk_check_update")
        run_as_task(*app, qwk_check_update, command.answer);
    else if (command.name == "qwk_install_update")
        run_as_task(*app, qwk_install_update, command.answer);
    else
        return false;
    return true;
}

} // namespace qwk
