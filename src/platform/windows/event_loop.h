#pragma once

#include "platform/event_loop.h"

namespace qwk::platform {

/// Runs the event loop from within a job until the condition holds. False if it was told to quit first.
bool handle_messages_until(const std::function<bool()>& condition);

/// Has `handle_messages_until` look at its condition again. A message that was sent rather than posted does not.
void wake_event_loop();

/// Whether `quit_event_loop` has been called.
bool is_quitting();

} // namespace qwk::platform
