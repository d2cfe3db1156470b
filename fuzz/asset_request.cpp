#include "assets/server.h"
#include "base/text.h"
#include "support/pack_writer.h"
#include "support/temp_folder.h"

#include <cassert>

namespace {

using namespace qwk;

const std::string CONTENT = "0123456789";

/// Every file that may be served holds `CONTENT`; the pack's own file, beside the folder, does not.
Shell build_game(const test::TempFolder& folder) {
    folder.write("app/b/index.html", CONTENT);
    return build_shell_state({.pack = test::write_pack(folder.path(), {{"index.html", CONTENT}, {"a", CONTENT}})},
                             folder.path());
}

} // namespace

/// The input is a path, and on a second line the value of a Range header.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const test::TempFolder folder;
    static const Shell shell = build_game(folder);
    const auto lines = split(text_of({data, size}), '\n');

    const Response response = answer_asset_request(
        shell,
        {"GET", fmt::format("http://qwkasset.localhost{}", lines.front()), {{"Range", std::string(lines.back())}}});
    const std::string_view body = text_of(response.body.view());
    if (response.status == 200) {
        assert(body == CONTENT || body == R"(["a","index.html"])");
    } else if (response.status == 206) {
        // Each byte of the content is its own offset.
        assert(!body.empty() && CONTENT.contains(body));
        assert(find_header(response.headers, "content-range") ==
               fmt::format("bytes {}-{}/10", body.front(), body.back()));
    } else {
        assert(response.status == 400 || response.status == 404 || response.status == 416);
    }
    return 0;
}
