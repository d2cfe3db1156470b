#include "window_shell/link_opener.h"

#include "embedded/link_opener.js.h"
#include "platform/opener.h"

namespace qwk {

Plugin link_opener_plugin() {
    const auto initialise = [](App& app, std::string_view) -> Result<> {
        app.state().store(LinkOpener{platform::open_url});
        return {};
    };
    return {"opener", embedded::link_opener_js, initialise};
}

} // namespace qwk
