#pragma once

#include "base/result.h"
#include "platform/thread.h"

namespace qwk::platform {

/// Makes the calling thread the main thread: the only one that may touch windows, web views, menus and trays.
Result<> create_event_loop();

/// Handles events until `quit_event_loop` is called. It sleeps while there are none.
void run_event_loop();
void quit_event_loop();

/// Has the event loop run the job, never within this call. Jobs keep their order. Callable from any thread.
void post_to_main_thread(Job job);

} // namespace qwk::platform
