/*
 * Exercises the event loop, windows, icons and tray icon against the real Windows desktop. The
 * event loop is created once for the suite, before any window or job. Tests then wait either in
 * the program's own loop or in a plain foreign one, because jobs and window changes must work in
 * both. Results are mostly read back through window facts or direct system calls.
 */
#include "platform/tray.h"
#include "platform/windows/event_loop.h"
#include "platform/windows/image.h"
#include "platform/windows/message_hook.h"
#include "platform/windows/window.h"
#include "support/results.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <shellapi.h>

namespace qwk::platform {
namespace {

using test::must;

// Messages without a window are lost here, since DispatchMessageW has no procedure to hand them
// to. Whatever must survive a foreign loop therefore has to be addressed to a window.
void handle_waiting_messages() {
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);
}

/// Like `eventually`, in a message loop that is not ours, as the system runs one during a drag or for a menu.
template <class Condition>
bool in_foreign_loop(Condition condition) {
    // The comma operator empties the queue first, so the condition sees the effects of the
    // messages just handled.
    return test::eventually([&] { return handle_waiting_messages(), condition(); });
}

std::string text_of(const Rect& rect) {
    return fmt::format("{}x{} at {},{}", rect.size.width, rect.size.height, rect.position.x, rect.position.y);
}

// Compares doubled distances to avoid halving, and allows 1 for odd remainders: a window 301 wide
// at x = 649 in an area of 1600 gives 1298 + 301 - 1600 = -1. Only the area's size is used, so it
// is taken to start at 0,0.
bool is_centred(const WindowFacts& facts) {
    const auto [corner, size] = facts.outer;
    const Size area = facts.monitor->work_area.size;
    return std::abs(2 * corner.x + size.width - area.width) <= 1 &&
           std::abs(2 * corner.y + size.height - area.height) <= 1;
}

class Desktop : public testing::Test {
protected:
    static void SetUpTestSuite() { must(create_event_loop()); }

    /// Every window must come to be centred. While the window manager takes it in, it can be anywhere.
    static std::unique_ptr<Window> show(const WindowSettings& settings) {
        auto window = must(create_window(settings, [] {}));
        EXPECT_TRUE(in_foreign_loop([&] { return window->facts().focused && is_centred(window->facts()); }))
            << text_of(window->facts().outer);
        return window;
    }
};

TEST_F(Desktop, JobsFromAnotherThreadKeepTheirOrder) {
    constexpr int count = 1000;
    int next = 0;
    // Joined before any message is handled, so all the jobs are queued by then. A counter still at
    // 0 shows that none ran on the posting thread.
    std::thread([&] {
        for (int i = 0; i < count; ++i)
            post_to_main_thread([&, i] { EXPECT_EQ(next++, i); });
    }).join();
    EXPECT_EQ(next, 0);
    EXPECT_TRUE(handle_messages_until([&] { return next == count; }));
}

TEST_F(Desktop, AJobInALoopOfItsOwnDoesNotHoldUpTheNext) {
    bool second_ran = false;
    bool first_ended = false;
    post_to_main_thread([&] {
        // The first job stays in this inner loop until the second has run, which fails if jobs
        // wait for their predecessor to return.
        EXPECT_TRUE(in_foreign_loop([&] { return second_ran; }));
        first_ended = true;
    });
    post_to_main_thread([&] { second_ran = true; });
    EXPECT_TRUE(handle_messages_until([&] { return first_ended; }));
}

TEST_F(Desktop, AnEndlessRunOfJobsLetsInputThrough) {
    const auto window = show({.inner_size = {300, 200}});
    bool pressed = false;
    const MessageHook hook(handle_of(*window), [&](const WindowMessage& message) {
        pressed = pressed || message.id == WM_KEYUP;
        return std::nullopt;
    });
    keybd_event('A', 0, 0, 0);
    keybd_event('A', 0, KEYEVENTF_KEYUP, 0);

    // Bounds the test: if the key never gets through, the chain of jobs still ends and the last
    // check fails.
    int jobs_left = 100'000;
    bool ended = false;
    // Each run posts the next, so the queue hardly ever lacks a job. The posted lambda refers to
    // this local object, which must outlive the chain.
    const std::function<void()> job = [&] {
        ended = pressed || --jobs_left == 0;
        if (!ended)
            post_to_main_thread([&] { job(); });
    };
    job();
    handle_messages_until([&] { return ended; });
    EXPECT_TRUE(pressed);
}

TEST_F(Desktop, AWindowIsCentredAndHasTheContentSizeAskedFor) {
    const std::string title(300, 't');
    for (const bool resizable : {true, false}) {
        // The fractions round to the nearest pixel, 640.4 to 640 and 479.6 to 480. Only the start
        // of the text is compared because the position follows the size.
        const auto window = show({.title = title, .inner_size = {640.4, 479.6}, .resizable = resizable});
        const WindowFacts facts = window->facts();
        EXPECT_TRUE(text_of(facts.inner).starts_with("640x480")) << text_of(facts.inner);
        EXPECT_EQ(facts.title, title);
        EXPECT_EQ(GetWindowLongW(handle_of(*window), GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX),
                  resizable ? WS_THICKFRAME | WS_MAXIMIZEBOX : 0);
    }
}

TEST_F(Desktop, AWindowKeepsItsMinimumSize) {
    // The limits apply per dimension: the width of 300 is raised to 500, while the height of 400
    // already exceeds 250 and stays.
    const auto window = show({.inner_size = {300, 400}, .min_inner_size = LogicalSize{500, 250}});
    const WindowFacts facts = window->facts();
    EXPECT_TRUE(text_of(facts.inner).starts_with("500x400")) << text_of(facts.inner);
    SetWindowPos(handle_of(*window), nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(text_of(window->facts().inner).starts_with("500x250")) << text_of(window->facts().inner);
}

TEST_F(Desktop, AWindowKeepsItsLogicalSizeOnADenserMonitor) {
    const auto window = show({.inner_size = {400, 300}});
    const HWND handle = handle_of(*window);
    const Size outer = window->facts().outer.size;
    SIZE proposed{outer.width, outer.height};
    // The size is passed in and out: the window replaces the current outer size with the one it
    // wants at 144 DPI, and returns true to have it used.
    ASSERT_TRUE(SendMessageW(handle, WM_GETDPISCALEDSIZE, 144, reinterpret_cast<LPARAM>(&proposed)));
    // 144 DPI is 1.5 times the standard 96, so content of 400x300 becomes 600x450, here placed at
    // 100,100. The next call grows it by the frame.
    RECT wanted{100, 100, 700, 550};
    AdjustWindowRectExForDpi(&wanted, WS_OVERLAPPEDWINDOW, FALSE, 0, 144);
    EXPECT_EQ(std::pair(proposed.cx, proposed.cy), std::pair(wanted.right - wanted.left, wanted.bottom - wanted.top));

    SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&wanted));
    EXPECT_EQ(text_of(window->facts().outer), text_of({{wanted.left, wanted.top}, {proposed.cx, proposed.cy}}));
}

TEST_F(Desktop, FullScreenCoversTheMonitorAndLeadsBack) {
    const auto window = show({.inner_size = {640, 480}, .resizable = false, .fullscreen = true});
    EXPECT_EQ(text_of(window->facts().inner), text_of(available_monitors().at(0).bounds));
    // The window was created in full screen, so the size to return to comes from its settings, not
    // from an earlier windowed state.
    window->set_fullscreen(false);
    EXPECT_TRUE(in_foreign_loop([&] { return text_of(window->facts().inner).starts_with("640x480"); }));
    EXPECT_EQ(GetWindowLongW(handle_of(*window), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), WS_CAPTION);
}

TEST(Icon, TheProgramsOwnIsReadBackInColour) {
    const Image icon = must(load_program_icon());
    ASSERT_EQ(std::tuple(icon.width, icon.height, icon.pixels.size()), std::tuple(32, 32, 4096));
    // Four bytes per pixel, red first, rows from the top: pixel (3, 3) starts at byte 4 * (32 * 3
    // + 3) = 396.
    const auto pixel = [&](int x, int y) { return ByteView(icon.pixels).subspan(4 * (32 * y + x), 4); };
    EXPECT_EQ(pixel(0, 0)[3], 0) << "the corners are round";
    EXPECT_TRUE(pixel(3, 3)[2] > 200 && pixel(3, 3)[1] < 100 && pixel(3, 3)[3] == 255) << "not blue-violet";
    EXPECT_TRUE(pixel(28, 28)[0] < 50 && pixel(28, 28)[1] > 150) << "not teal";
}

TEST(Icon, KeepsItsAlphaOrElseTakesItFromTheMask) {
    // The second pixel is fully transparent yet has colour, which must also survive the round
    // trip.
    const Image image{{1, 2, 3, 255, 4, 5, 6, 0, 7, 8, 9, 128, 10, 11, 12, 255}, 2, 2};
    EXPECT_EQ(must(read_icon(must(create_icon(image)).get(), 2, 2)).pixels, image.pixels);

    // One bit per pixel, set for transparent, with rows padded to two bytes. 0x40 masks the right
    // pixel of the top row and 0x80 the left one of the bottom row, leaving the two on the
    // diagonal opaque.
    const BYTE mask[] = {0x40, 0, 0x80, 0};
    // Every alpha byte is 0, so the icon has no alpha of its own and the mask decides.
    const BYTE blue_first[] = {3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 5, 4, 0};
    const IconHandle masked(CreateIcon(nullptr, 2, 2, 1, 32, mask, blue_first));
    EXPECT_EQ(must(read_icon(masked.get(), 2, 2)).pixels, (Bytes{1, 2, 3, 255, 0, 0, 0, 0, 0, 0, 0, 0, 4, 5, 6, 255}));

    // Without a colour bitmap, the mask has double height and holds both masks, one above the
    // other: four rows of two bytes.
    const BYTE both_masks[8] = {};
    const BitmapHandle bits(CreateBitmap(2, 4, 1, 1, both_masks));
    ICONINFO parts{.fIcon = TRUE, .hbmMask = bits.get()};
    const IconHandle monochrome(CreateIconIndirect(&parts));
    EXPECT_EQ(test::outcome_of(read_icon(monochrome.get(), 2, 2)), "monochrome icons are not supported (0x80070032)");
}

TEST_F(Desktop, TheMenuBarGivesWayToFullScreenAndComesBack) {
    const auto window = show({.inner_size = {300, 200}});
    window->set_menu_bar({{.text = "Game"}});
    // Taken with the menu bar in place, so getting the same text back later shows that the bar has
    // returned too.
    const std::string windowed = text_of(window->facts().inner);
    window->set_fullscreen(true);
    EXPECT_EQ(text_of(window->facts().inner), "1600x1000 at 0,0");
    window->set_fullscreen(false);
    EXPECT_TRUE(in_foreign_loop([&] { return text_of(window->facts().inner) == windowed; }));
}

TEST_F(Desktop, ATrayIconReturnsToANewTaskbarAndGoesWithItsObject) {
    auto icon = must(create_tray_icon([](MouseButton) {}));
    must(icon->show(Icon({{1, 2, 3, 255}, 1, 1}), ""));
    NOTIFYICONDATAW entry{.cbSize = sizeof entry, .hWnd = FindWindowW(L"QuenwickTray", nullptr)};
    // With no flags set, NIM_MODIFY changes nothing and succeeds only while the icon exists, so it
    // serves as a query.
    const auto is_listed = [&] { return Shell_NotifyIconW(NIM_MODIFY, &entry) != FALSE; };
    // Removes the icon behind the object's back, as the loss of the taskbar would. The broadcast
    // below is how a new taskbar announces itself.
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &entry));
    ASSERT_FALSE(is_listed());
    SendNotifyMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(in_foreign_loop(is_listed));
    icon.reset();
    EXPECT_FALSE(is_listed());
}

} // namespace
} // namespace qwk::platform
