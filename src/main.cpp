#include "lib/startup.h"

namespace {

[[noreturn]] void process_entry() {
    qwk::run();
}

} // namespace

int main() {
    process_entry();
}
