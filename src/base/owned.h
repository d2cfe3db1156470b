#pragma once

#include <utility>

namespace qwk {

/// The sole owner of a handle from a C interface: calls `release` on it, unless it is `none`.
template <class Handle, auto release, Handle none = Handle{}>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    Owned(Owned&& other) noexcept : handle_(other.leak()) {}
    Owned& operator=(Owned&& other) noexcept {
        reset(other.leak());
        return *this;
    }
    ~Owned() { reset(); }

    explicit operator bool() const { return handle_ != none; }
    Handle get() const { return handle_; }
    Handle operator->() const { return handle_; }

    /// Where a function with an out-parameter stores the new handle.
    Handle* put() {
        reset();
        return &handle_;
    }

    /// Hands the handle to a new owner.
    [[nodiscard]] Handle leak() { return std::exchange(handle_, none); }

    void reset(Handle handle = none) {
        if (const Handle old = std::exchange(handle_, handle); old != none)
            release(old);
    }

private:
    Handle handle_ = none;
};

} // namespace qwk
