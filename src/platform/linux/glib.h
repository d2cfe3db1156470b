#pragma once

#include "base/owned.h"

#include <glib-object.h>

namespace qwk::platform {

template <class T>
using GObjectPtr = Owned<T*, g_object_unref>;
using GErrorPtr = Owned<GError*, g_error_free>;
using GCharPtr = Owned<gchar*, g_free>;

/// Connects a signal to a member function, which takes the signal's arguments after the instance.
/// The signal must not outlive the object.
template <auto method, class Self>
void connect(gpointer instance, const char* signal, Self* self) {
    const auto trampoline = []<class Return, class... Args>(Return (Self::*)(Args...)) {
        return +[](gpointer, Args... args, gpointer data) { return (static_cast<Self*>(data)->*method)(args...); };
    }(method);
    g_signal_connect(instance, signal, reinterpret_cast<GCallback>(trampoline), self);
}

} // namespace qwk::platform
