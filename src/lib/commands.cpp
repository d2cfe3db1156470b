#include "lib/commands.h"

#include "assets/shell.h"
#include "security/link_policy.h"
#include "window_shell/link_opener.h"
#include "window_shell/page.h"

namespace qwk {
namespace {

Result<Json> qwk_open_external(App& app, const Arguments& arguments) {
    const std::string text = TRY(arguments.required<json::string>("url"));
    const Url url = TRY(validate_external_url(text, app.state().read<Shell>().config.allowedExternalHosts));
    TRY(app.state().read<LinkOpener>().open(url.text()));
    return nullptr;
}

Json qwk_pak_list(App& app) {
    const Shell& shell = app.state().read<Shell>();
    return shell.pak ? list_entries(*shell.pak) : std::vector<std::string>();
}

} // namespace

bool invoke_handler(const AppHandle& app, const PageCommand& command) {
    if (command.name == "qwk_open_external")
        command.answer.send(qwk_open_external(*app, command.arguments));
    else if (command.name == "qwk_pak_list")
        command.answer.send(qwk_pak_list(*app));
    else
        return false;
    return true;
}

} // namespace qwk
