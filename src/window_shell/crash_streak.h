#pragma once

#include <chrono>

namespace qwk {

/// Tells a page that has had an accident from one that will never run.
class CrashStreak {
public:
    using Clock = std::chrono::steady_clock;

    void add(Clock::time_point crash) {
        length_ = crash - last_crash_ < QUICK_SUCCESSION ? length_ + 1 : 1;
        last_crash_ = crash;
    }

    bool is_hopeless() const { return length_ >= HOPELESS_LENGTH; }

private:
    static constexpr std::chrono::minutes QUICK_SUCCESSION{1};
    static constexpr int HOPELESS_LENGTH = 3;

    Clock::time_point last_crash_;
    int length_ = 0;
};

} // namespace qwk
