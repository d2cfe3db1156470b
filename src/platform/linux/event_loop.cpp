/*
 * Runs GTK's main loop and lets other code queue jobs for it: each job moves to the heap, runs
 * once and is deleted with its source.
 */
#include "platform/event_loop.h"

#include <gtk/gtk.h>

namespace qwk::platform {

Result<> create_event_loop() {
    g_set_prgname(program_invocation_short_name);
    if (!gtk_init_check(nullptr, nullptr))
        return fail("cannot open the display");
    return {};
}

void run_event_loop() {
    gtk_main();
}

void quit_event_loop() {
    gtk_main_quit();
}

void post_to_main_thread(Job job) {
    const auto run = [](gpointer posted) -> gboolean {
        (*static_cast<Job*>(posted))();
        return G_SOURCE_REMOVE;
    };
    const auto destroy = [](gpointer posted) { delete static_cast<Job*>(posted); };
    // At the usual idle priority, jobs would wait behind redrawing.
    g_idle_add_full(G_PRIORITY_DEFAULT, run, new Job(std::move(job)), destroy);
}

} // namespace qwk::platform
