#include "lib/init_script.h"

#include "base/json.h"
#include "base/text.h"
#include "embedded/lockdown.js.h"
#include "embedded/page_bridge.js.h"
#include "embedded/shell_info.js.h"

namespace qwk {

std::string init_script(const RuntimeConfig& config, std::string_view shell_version) {
    const Json info = Json::object({
        {"shell", shell_version},
        {"release", true},
        {"lockdown", config.lockdown},
        {"name", config.name},
        {"version", config.version},
        {"identifier", config.identifier},
    });
    const std::string shell_info_script = replace_all(embedded::shell_info_js, "SHELL_INFO", info.text());
    const std::string_view page_bridge_script = embedded::page_bridge_js;
    const std::string_view lockdown_script = config.lockdown ? embedded::lockdown_js : "";
    return fmt::format("{}{}{}}})();\n", shell_info_script, page_bridge_script, lockdown_script);
}

} // namespace qwk
