#include "platform/windows/event_loop.h"

#include "platform/windows/message_hook.h"

#include <deque>
#include <mutex>

namespace qwk::platform {
namespace {

constexpr UINT WM_RUN_JOB = WM_APP;
constexpr UINT WM_RUN_JOB_WHEN_IDLE = WM_APP + 1;
constexpr UINT_PTR IDLE_TIMER = 1;

/// How long jobs may keep input and painting waiting.
constexpr ULONGLONG TIME_SLICE_MS = 50;

/// Jobs arrive as messages to a window, because the system's own loops (a drag, a menu, a message box) deliver those
/// too. While there are jobs, exactly one such message or timer is under way, so they never fill the message queue.
class JobQueue {
public:
    explicit JobQueue(WindowHandle window)
        : window_(std::move(window)), hook_(window_.get(), std::bind_front(&JobQueue::handle, this)) {}

    void post(Job job) {
        std::unique_lock lock(mutex_);
        jobs_.push_back(std::move(job));
        const bool is_first = jobs_.size() == 1;
        lock.unlock();
        if (is_first)
            schedule();
    }

private:
    void schedule() {
        // Posting fails when others have filled the queue; sending knows no such limit.
        if (!PostMessageW(window_.get(), WM_RUN_JOB, 0, 0))
            SendNotifyMessageW(window_.get(), WM_RUN_JOB_WHEN_IDLE, 0, 0);
    }

    std::optional<LRESULT> handle(const WindowMessage& message) {
        switch (message.id) {
        case WM_RUN_JOB: should_give_way() ? resume_when_idle() : run_next(); return 0;
        case WM_RUN_JOB_WHEN_IDLE: resume_when_idle(); return 0;
        case WM_TIMER: resume(); return 0;
        default: return std::nullopt;
        }
    }

    /// Posted messages go before all others, so an unbroken run of jobs would freeze the window.
    bool should_give_way() const {
        return GetTickCount64() - slice_start_ > TIME_SLICE_MS && HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT)) != 0;
    }

    /// A timer's message goes after all others.
    void resume_when_idle() { SetTimer(window_.get(), IDLE_TIMER, USER_TIMER_MINIMUM, nullptr); }

    void resume() {
        KillTimer(window_.get(), IDLE_TIMER);
        slice_start_ = GetTickCount64();
        run_next();
    }

    void run_next() {
        std::unique_lock lock(mutex_);
        if (jobs_.empty())
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        const bool has_more = !jobs_.empty();
        lock.unlock();
        // First, since this job may enter a loop of its own and must not hold up the rest.
        if (has_more)
            schedule();
        job();
    }

    WindowHandle window_;
    MessageHook hook_;
    ULONGLONG slice_start_ = 0;
    std::mutex mutex_;
    std::deque<Job> jobs_;
};

// Never destroyed: other threads may post until the process ends.
JobQueue* job_queue = nullptr;
bool quitting = false;

} // namespace

Result<> create_event_loop() {
    if (const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); FAILED(result))
        return fail(os_error(result));
    WindowHandle window = TRY(create_plain_window(L"QuenwickJobs", 0, HWND_MESSAGE));
    job_queue = new JobQueue(std::move(window));
    return {};
}

void run_event_loop() {
    handle_messages_until([] { return false; });
}

void quit_event_loop() {
    quitting = true;
    // The message ends the system's own loops too, but an open menu's cannot be relied on to heed it.
    EndMenu();
    PostQuitMessage(0);
}

void post_to_main_thread(Job job) {
    job_queue->post(std::move(job));
}

bool handle_messages_until(const std::function<bool()>& condition) {
    while (!quitting && !condition()) {
        if (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            quit_event_loop();
        }
    }
    return !quitting;
}

void wake_event_loop() {
    post_to_main_thread([] {});
}

bool is_quitting() {
    return quitting;
}

} // namespace qwk::platform
