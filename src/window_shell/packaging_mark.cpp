#include "window_shell/packaging_mark.h"

#include <string>

namespace qwk {
namespace {

// A packaging step finds this text in the program file and overwrites its last four characters. Being volatile, it
// is read from there and not known to the compiler.
const volatile char MARK[] = "QWK_PACKAGING_MARK=----";

} // namespace

std::optional<std::string_view> packaging_mark() {
    std::string mark;
    for (const volatile char* c = MARK; *c != '\0'; ++c)
        mark += *c;
    if (mark.ends_with("=nsis"))
        return "nsis";
    if (mark.ends_with("=msi-"))
        return "msi";
    return std::nullopt;
}

} // namespace qwk
