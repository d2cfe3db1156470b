// The image, menu and tray commands through the real program, with the real pointer and keyboard. Built once, and run
// against each back end.

#include "e2e/game.h"

#include "base/base64.h"
#include "base/quote.h"
#include "base/text.h"
#include "support/results.h"
#include "support/wait.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

// Four RGBA pixels. The second is half transparent and the third has alpha 0 but keeps its blue,
// so a reader that multiplied colours by alpha would not give these bytes back.
const Bytes PIXELS = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 255};
/// Those pixels, two by two.
constexpr std::string_view PNG =
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAGUlEQVQI1wXBgQEAIAjAIMzH/XyBSA6Zt3028AWCZywTxAAAAABJRU5ErkJggg==";
// One pixel high, and wider than the 2048 that the refusal names, so it is its width alone that
// has it refused.
constexpr std::string_view PNG_4097_WIDE =
    "iVBORw0KGgoAAAANSUhEUgAAEAEAAAABAQAAAACZmD3vAAAADklEQVQoz2NgGAUjGwAAAgIAAfbeKccAAAAASUVORK5CYII=";
/// Three pixels of #102030 without alpha, in a padded row.
constexpr std::string_view BMP =
    "Qk1CAAAAAAAAADYAAAAoAAAAAwAAAAEAAAABABgAAAAAAAwAAAAAAAAAAAAAAAAAAAAAAAAAMCAQMCAQMCAQAAAA";

// The X server's pointer button numbers, as xdotool takes them.
constexpr int LEFT = 1;
constexpr int RIGHT = 3;

// A rectangle in pixels from the top left corner of the screen, not of the game's window.
struct Area {
    int x, y, width, height;
};

void point_at(int x, int y) {
    run_command({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
}

void click_at(int x, int y, int button = LEFT) {
    point_at(x, y);
    run_command({"xdotool", "click", std::to_string(button)});
}

void press(const std::string& keys) {
    run_command({"xdotool", "key", keys});
}

/// Menus are shown without the window manager. So are tooltips, so no tray icon here keeps one.
std::optional<Area> open_menu() {
    // Deleting spaces and newlines squeezes the report of one window into a single line, so grep
    // prints either a whole window or nothing, and each line of the output is one menu.
    ChildProcess search({"sh", "-c", R"(for window in $(xdotool search --onlyvisible --maxdepth 1 --name ''); do
        xwininfo -id $window | tr -d ' \n' | grep 'OverrideRedirectState:yes'; done)"});
    search.wait();
    const std::string lines = search.output();
    for (const std::string_view line : split(trim(lines), '\n')) {
        // With the spaces gone a line reads like `X:120Absolute`, and atoi stops at the first
        // letter. The views point into `lines`, which outlives them and ends in a NUL, so atoi
        // cannot run past the end.
        const auto number = [&](std::string_view name) { return std::atoi(&line[line.find(name) + name.size()]); };
        // The check for "Height:" comes first because `number` relies on finding its name, and an
        // empty line has none. Windows left of the screen, or no more than one pixel high, are
        // passed over.
        if (line.contains("Height:") && number("X:") >= 0 && number("Height:") > 1)
            return Area{number("X:"), number("Y:"), number("Width:"), number("Height:")};
    }
    return std::nullopt;
}

// Opening a menu takes time, so callers that have just clicked or asked for one come through here
// instead of reading `open_menu` once.
Area await_menu() {
    std::optional<Area> area;
    if (!eventually([&] { return (area = open_menu()).has_value(); }))
        throw std::runtime_error("no menu opened");
    return *area;
}

/// Clicks one of the equally high rows of the menu that opens.
void choose(int row, int rows) {
    // The area is read anew for each choice, since a menu's place and height are known only once
    // it is shown.
    const Area menu = await_menu();
    // The middle of the row, counted in half rows: row 1 of 3 in a menu 90 high gives 90 * 3 / 6 =
    // 45 below its top. Multiplying before dividing keeps the rounding below one pixel. `rows`
    // must count what the open menu shows.
    const int y = menu.y + menu.height * (2 * row + 1) / (2 * rows);
    // A menu ignores a pointer that it has not seen move.
    point_at(menu.x + menu.width / 2 - 1, y);
    // One pixel to the right of the last point, so the pointer really moves before the button goes
    // down.
    click_at(menu.x + menu.width / 2, y);
    // Without this wait, a following `open_menu` or `choose` could still find the menu that is
    // closing.
    ASSERT_TRUE(eventually([] { return !open_menu(); }));
}

// Drives one game per test. Events that the page hears pile up in `callback_values`, and `heard_`
// counts how many of them `next_event` has given out. A test calls `start` before anything else,
// as `game_` is empty until then.
class DesktopCommands : public testing::Test {
protected:
    void start(const Value& window = Value::object()) {
        Value config = {{"window", {{"width", 640}, {"height", 400}}}};
        // Only the keys that the test names are replaced, so the content stays 640 by 400, which
        // `show_bar` relies on.
        config["window"].update(window);
        game_ = start_game({.config = config});
        listen();
    }

    // Menu and tray events go to the same handler, so `next_event` sees them in one sequence and
    // tests can check their order. The count returns to 0 because a new page has collected nothing
    // yet.
    void listen() {
        heard_ = 0;
        for (const char* event : {"menu:click", "tray:click"})
            call("event.listen", {{"event", event}, {"handler", HANDLER}});
    }

    // The listeners go with the old page, while menus and tray icons stay. Without listening
    // again, clicks after a reload would go unheard.
    void reload() {
        game_->reload();
        listen();
    }

    // For commands that should succeed. Expected refusals go through `expect_answers` or
    // `outcome_of` instead.
    Value call(const std::string& command, const Value& arguments = Value::object()) {
        return must(game_->invoke(command, arguments));
    }

    // Gives the resource that other commands take as an item or a menu. The text is the id unless
    // `more` brings one, so most items show their own id.
    Value item(const char* kind, const char* id, Value more = Value::object()) {
        more.update({{"kind", kind}, {"id", id}, {"text", more.value("text", id)}});
        return call("menu.new", more);
    }

    // A menu is itself an item, of the kind "menu", and can therefore stand among another menu's
    // items.
    Value menu(const char* id, const std::vector<Value>& items) { return item("menu", id, {{"items", items}}); }

    // A single opaque pixel has the same colour at whatever size it is drawn, which lets a test
    // recognise an icon by one point of the screen.
    Value icon(int red, int green, int blue) {
        return call("image.from_pixels", {{"pixels", {red, green, blue, 255}}, {"width", 1}, {"height", 1}});
    }

    // Lists only the direct items, in order and with repeats: a submenu adds its own id but not
    // those inside it.
    std::string ids_in(const Value& menu) {
        std::string ids;
        for (const Value& entry : call("menu.items", {{"menu", menu}}))
            ids += (ids.empty() ? "" : " ") + entry["id"].get<std::string>();
        return ids;
    }

    /// Waits for the next event, and gives its payload.
    Value next_event() {
        if (!eventually([&] { return game_->callback_values().size() > heard_; }))
            throw std::runtime_error("no event came");
        // Events are given out oldest first and none is skipped. An unwanted event therefore fails
        // the next comparison, which is how tests notice a click or key that should have done
        // nothing.
        return game_->callback_values()[heard_++]["payload"];
    }

    // Window managers carry out changes some time after they are asked, so a state is polled until
    // it matches.
    bool settles(const std::string& command, const Value& answer) {
        return eventually([&] { return call(command) == answer; });
    }

    // Includes the menu bar, unlike `window.inner_size`, so the difference tells whether a bar is
    // shown.
    int outer_height() { return call("window.outer_size")["height"].get<int>(); }

    // The inner position is the corner of the page, below the bar. Ten pixels above it lies the
    // bar, and fifteen to the right its first title.
    void click_first_title() {
        const Value corner = call("window.inner_position");
        click_at(corner["x"].get<int>() + 15, corner["y"].get<int>() - 10);
    }

    /// Waits until the window has grown by the bar, and the page has its size again.
    void show_bar(const std::string& command, const Value& bar) {
        // Simulated keys go to whichever window has the focus, so tests that press accelerators
        // afterwards depend on this.
        ASSERT_TRUE(settles("window.is_focused", true));
        // Must be measured before the command, or there would be no height without a bar to
        // compare with.
        const int without_bar = outer_height();
        call(command, {{"menu", bar}});
        ASSERT_TRUE(eventually([&] { return outer_height() > without_bar; }));
        ASSERT_TRUE(settles("window.inner_size", {{"width", 640}, {"height", 400}}));
    }

    std::unique_ptr<Game> game_;
    std::size_t heard_ = 0;
};

// The payload for a plain item. A check item's payload also tells its new state under "checked".
Value clicked(const char* id) {
    return {{"id", id}};
}

TEST_F(DesktopCommands, MakeImagesFromPixelsBytesAndFiles) {
    start();
    const Bytes png = must(decode_base64(PNG));
    // The program may spell this machine's paths in another way, so both the arguments and the
    // expected messages use its spelling.
    const auto path_of = [&](const char* name) { return back_end().native_path(game_->folder() / name); };
    game_->folder().write("bild é.png", text_of(png));
    // 33 << 20 is 34603008 bytes, just over the limit of 33554432 that the refusal names. A sparse
    // file has that size without filling the disk.
    game_->folder().write_sparse("huge.png", text_of(png), 33 << 20);
    // All three ways must give the same bytes. The space and the accent in the file's name check
    // that a path arrives unharmed.
    for (const Value& image :
         {call("image.from_pixels", {{"pixels", PIXELS}, {"width", 2}, {"height", 2}}),
          call("image.from_bytes", {{"bytes", png}}), call("image.from_path", {{"path", path_of("bild é.png")}})})
        EXPECT_EQ(call("image.pixels", {{"image", image}}), Value(PIXELS));

    const Value bmp = call("image.from_bytes", {{"bytes", must(decode_base64(BMP))}});
    const auto pixels = [](const Value& values, int width, int height) {
        return Value{{"pixels", values}, {"width", width}, {"height", height}};
    };
    const auto unreadable = [&](const char* name, const char* reason) {
        return ExpectedAnswer{"image.from_path",
                              refusal(fmt::format("cannot read {}: {}", quote(path_of(name)), reason)),
                              {{"path", path_of(name)}}};
    };
    // The rows run in order: the bitmap is read, then released, and only then refused as unknown.
    // Its colour #102030 comes back as 16, 32, 48 with an added alpha of 255. Three pixels by one
    // take 3 * 1 * 4 = 12 bytes, hence the refusal of 16. The folder "app" counts as no file.
    expect_answers(
        *game_,
        {
            {"image.size", {{"width", 3}, {"height", 1}}, {{"image", bmp}}},
            {"image.pixels", {16, 32, 48, 255, 16, 32, 48, 255, 16, 32, 48, 255}, {{"image", bmp}}},
            {"resource.release", nullptr, {{"resource", bmp}}},
            {"image.size", refusal("resource " + bmp.dump() + " is unknown or released"), {{"image", bmp}}},
            {"image.from_pixels", refusal("an image of 3 by 1 pixels takes 12 bytes, not 16"), pixels(PIXELS, 3, 1)},
            {"image.from_pixels", refusal("an image's sides must be 1 to 2048 pixels long, not 0 by 1"),
             pixels(Value::array(), 0, 1)},
            {"image.from_pixels",
             refusal(
                 "invalid args `pixels` for command `image.from_pixels`: invalid value: integer `256`, expected u8"),
             pixels({0, 0, 0, 256}, 1, 1)},
            {"image.from_bytes",
             refusal("cannot decode the image: an image's sides must be 1 to 2048 pixels long, not 4097 by 1"),
             {{"bytes", must(decode_base64(PNG_4097_WIDE))}}},
            unreadable("missing.png", "there is no such file"),
            {"image.from_path",
             refusal("invalid args `path` for command `image.from_path`: it holds a NUL character"),
             {{"path", path_of("bild é.png") + '\0'}}},
            unreadable("app", "there is no such file"),
            unreadable("huge.png", "it is larger than 33554432 bytes"),
        });
    // Nothing at all, pixels without a header, and an image cut short. Only the start of the
    // message is compared, so the decoder's own wording may vary.
    for (const Bytes& bytes : {Bytes(), PIXELS, Bytes(png.begin(), png.begin() + 50)})
        EXPECT_TRUE(outcome_of(game_->invoke("image.from_bytes", {{"bytes", bytes}})).starts_with("cannot decode"))
            << bytes.size() << " bytes";
    EXPECT_EQ(game_->close(), 0);
}

TEST_F(DesktopCommands, EditMenusOrRefuseAndChangeNothing) {
    start();
    const Value a = item("item", "a");
    const Value b = item("check", "b", {{"checked", true}, {"enabled", false}});
    const Value inner = menu("inner", {item("separator", "line")});
    const Value outer = menu("outer", {a});
    const Value image = icon(0, 0, 0);
    // From "a" the menu grows to "a inner a", then "b a inner a", then "b a q inner a". The same
    // item may stand in a menu twice.
    call("menu.append", {{"menu", outer}, {"items", {inner, a}}});
    call("menu.prepend", {{"menu", outer}, {"items", {b}}});
    call("menu.insert", {{"menu", outer}, {"items", {item("quit", "q")}}, {"position", 2}});
    // A refused command must leave nothing half done. Both refused appends name the good item `a`
    // before the bad one, so adding items one by one before checking them all would show in the
    // lists below.
    expect_answers(
        *game_,
        {
            {"menu.append", refusal("a menu cannot be put inside itself"), {{"menu", inner}, {"items", {a, outer}}}},
            {"menu.append",
             refusal("resource " + image.dump() + " is not a menu or a menu item"),
             {{"menu", outer}, {"items", {a, image}}}},
            {"menu.append", refusal("the kind \"item\" has no items"), {{"menu", a}, {"items", {b}}}},
            {"menu.insert",
             refusal("position 6 is beyond the menu's 5 items"),
             {{"menu", outer}, {"items", {a}}, {"position", 6}}},
            {"menu.remove", refusal("the item is not in the menu"), {{"menu", inner}, {"item", a}}},
            {"menu.remove_at", refusal("the menu has no item at position 5"), {{"menu", outer}, {"position", 5}}},
            {"menu.new", refusal("invalid args `kind` for command `menu.new`: unknown kind \"x\""), {{"kind", "x"}}},
            {"menu.new", refusal("the kind \"item\" has no check mark"), {{"kind", "item"}, {"checked", true}}},
            {"menu.set_icon", refusal("the kind \"check\" has no icon"), {{"item", b}, {"icon", image}}},
            {"menu.set_accelerator",
             refusal("invalid args `accelerator` for command `menu.set_accelerator`: unknown key \"\""),
             {{"item", a}, {"accelerator", "Ctrl+"}}},
            {"menu.set_as_macos_help_menu", refusal("the kind \"item\" has no items"), {{"menu", a}}},
            {"menu.set_as_macos_window_menu", nullptr, {{"menu", inner}}},
            {"menu.get", nullptr, {{"menu", inner}, {"id", "a"}}},
            {"menu.is_checked", true, {{"item", b}}},
            {"menu.is_enabled", false, {{"item", b}}},
            {"menu.set_checked", nullptr, {{"item", b}, {"checked", false}}},
            {"menu.is_checked", false, {{"item", b}}},
            {"menu.set_text", nullptr, {{"item", a}, {"text", "É"}}},
            {"menu.text", "É", {{"item", a}}},
        });
    EXPECT_EQ(ids_in(outer), "b a q inner a");
    EXPECT_EQ(ids_in(inner), "line");
    // The lookup by id goes into submenus: "line" lies in `inner`. It does not look outwards, as
    // the search for "a" in `inner` above found nothing.
    EXPECT_EQ(call("menu.get", {{"menu", outer}, {"id", "line"}})["kind"], "separator");

    // Removes only the first of the two: "b a q inner a" becomes "b q inner a", which puts "q" at
    // position 1. Had the last one gone, position 1 would hold "a".
    call("menu.remove", {{"menu", outer}, {"item", a}});
    const Value removed = call("menu.remove_at", {{"menu", outer}, {"position", 1}});
    EXPECT_EQ(call("menu.text", {{"item", removed["resource"]}}), "q");
    EXPECT_EQ(ids_in(outer), "b inner a");
}

TEST_F(DesktopCommands, AMenuBarTakesClicksAndKeysAndOutlivesItsPage) {
    // The bar must make the window grow even when the player cannot resize it.
    start({{"resizable", false}});
    const Value save = item("item", "save", {{"text", "&Save && go_on"}, {"icon", icon(255, 0, 255)}});
    const Value music = item("check", "music", {{"accelerator", "F9"}});
    const Value cheat = item("item", "cheat", {{"accelerator", "Alt+Left"}, {"enabled", false}});
    const Value game = menu("Game", {save, music});
    show_bar("menu.set_as_app_menu", menu("bar", {game, menu("Help", {})}));
    // Added after the bar is shown, to check that a menu in use takes changes. The rows are now
    // save, music and cheat, hence the 3 below.
    call("menu.append", {{"menu", game}, {"items", {cheat}}});
    call("menu.set_accelerator", {{"item", save}, {"accelerator", "Ctrl+Shift+1"}});

    click_first_title();
    choose(1, 3);
    EXPECT_EQ(next_event(), Value({{"id", "music"}, {"checked", true}}));

    // A menu that is open stays as it is.
    click_first_title();
    // The menu has to be on the screen before the item is added, or it would open with four rows.
    await_menu();
    call("menu.prepend", {{"menu", game}, {"items", {item("item", "late")}}});
    // Still the three old rows, with "save" on top. Only the next opening shows "late" there,
    // among four.
    choose(0, 3);
    EXPECT_EQ(next_event(), clicked("save"));
    click_first_title();
    choose(0, 4);
    EXPECT_EQ(next_event(), clicked("late"));

    // The first two keys must do nothing: "cheat" is disabled, and "save" needs Shift too. An
    // event from either would come before that of F9 and fail the comparison.
    for (const char* keys : {"alt+Left", "ctrl+1", "F9"})
        press(keys);
    EXPECT_EQ(next_event(), Value({{"id", "music"}, {"checked", false}}));
    call("menu.set_enabled", {{"item", cheat}, {"enabled", true}});
    // The menu, its accelerators and the state just set must work for a page that did not make
    // them.
    reload();
    press("ctrl+shift+1");
    EXPECT_EQ(next_event(), clicked("save"));
    press("alt+Left");
    EXPECT_EQ(next_event(), clicked("cheat"));

    const int with_bar = outer_height();
    // Without a menu the command takes the bar away: the window shrinks while the page keeps its
    // size.
    call("menu.set_as_app_menu");
    EXPECT_TRUE(eventually([&] { return outer_height() < with_bar; }));
    EXPECT_TRUE(settles("window.inner_size", {{"width", 640}, {"height", 400}}));
}

TEST_F(DesktopCommands, TheDefaultMenuActsOnTheWindow) {
    start();
    const Value bar = call("menu.create_default");
    show_bar("menu.set_as_window_menu", bar);
    // The window's own menu goes before the one for the whole app. The keys given to items of
    // `bar` below still work only if it stays in force.
    call("menu.set_as_app_menu", {{"menu", menu("overruled", {})}});
    // The items were made by the program, so the test has no resources for them and looks them up
    // by id within the bar.
    const auto give_key = [&](const char* id, const char* key) {
        call("menu.set_accelerator",
             {{"item", call("menu.get", {{"menu", bar}, {"id", id}})["resource"]}, {"accelerator", key}});
    };
    give_key("maximize", "F2");
    give_key("minimize", "F3");
    press("F2");
    EXPECT_TRUE(settles("window.is_maximized", true));
    press("F3");
    EXPECT_TRUE(settles("window.is_minimized", true));

    // A submenu of the bar can also be opened alone, here while the window is minimized. Its one
    // row ends the program, so the test waits for the exit instead of closing the window.
    call("menu.popup", {{"menu", call("menu.get", {{"menu", bar}, {"id", "file"}})["resource"]}});
    choose(0, 1);
    EXPECT_EQ(game_->process().wait(), 0);
}

TEST_F(DesktopCommands, InFullScreenTheBarIsHiddenButItsKeysWork) {
    start({{"fullscreen", true}});
    ASSERT_TRUE(settles("window.is_focused", true));
    ASSERT_TRUE(settles("window.is_fullscreen", true));
    call("menu.set_as_app_menu", {{"menu", menu("bar", {item("item", "pause", {{"accelerator", "Ctrl+P"}})})}});
    press("ctrl+p");
    EXPECT_EQ(next_event(), clicked("pause"));
    // The page has the whole screen, so a bar that took any room would make it less than 1000
    // high.
    EXPECT_EQ(call("window.inner_size"), Value({{"width", 1600}, {"height", 1000}}));
}

TEST_F(DesktopCommands, APopUpOpensWhereAskedAndReplacesAnother) {
    start();
    ASSERT_TRUE(settles("window.is_focused", true));
    const Value corner = call("window.inner_position");
    // Compares the menu's corner with a point of the page, allowing up to 4 pixels each way for
    // borders.
    const auto opens_at = [&](int x, int y) {
        return eventually([&] {
            const auto area = open_menu();
            return area && std::abs(area->x - corner["x"].get<int>() - x) < 5 &&
                   std::abs(area->y - corner["y"].get<int>() - y) < 5;
        });
    };
    // The first pop-up is given no position and must open at the pointer, so the pointer is placed
    // beforehand.
    point_at(corner["x"].get<int>() + 300, corner["y"].get<int>() + 200);
    call("menu.popup", {{"menu", menu("first", {item("item", "unseen")})}});
    EXPECT_TRUE(opens_at(300, 200));
    // Asked for while the first is still open. The command answers without waiting for a choice,
    // or the test could not get here.
    call("menu.popup", {{"menu", menu("second", {item("item", "one"), item("item", "two")})}, {"x", 50}, {"y", 60}});
    EXPECT_TRUE(opens_at(50, 60));
    choose(1, 2);
    EXPECT_EQ(next_event(), clicked("two"));

    const auto at = [&](const char* id, int x) {
        return Value{{"menu", menu(id, {item("item", id)})}, {"x", x}, {"y", 60}};
    };
    // Three requests before any answer: only the last menu may remain, at 300, and its click must
    // be the next event.
    game_->invoke_at_once("menu.popup", {at("a", 100), at("b", 200), at("c", 300)});
    ASSERT_TRUE(opens_at(300, 60));
    choose(0, 1);
    EXPECT_EQ(next_event(), clicked("c"));
}

TEST_F(DesktopCommands, ATrayIconTakesClicksAndOutlivesItsPage) {
    // Tray icons need a panel to sit in. This one is 24 pixels high in the top left corner, which
    // puts the middle of its first icon at about 12, 12. It must live as long as the test.
    const ChildProcess panel(
        {"trayer", "--edge", "top", "--align", "left", "--widthtype", "pixel", "--width", "100", "--height", "24"});
    ASSERT_TRUE(eventually(
        [] { return ChildProcess({"xdotool", "search", "--onlyvisible", "--class", "trayer"}).wait() == 0; }));
    // Looks at the root window, so it sees what is really on the screen. With `shown` false it
    // waits for the colour to go.
    const auto icon_is = [](const char* colour, bool shown = true) {
        return eventually([&] { return shows_colour("root", 12, 12, colour) == shown; });
    };
    const auto tray_click = [](const char* button) { return Value{{"id", "t"}, {"button", button}}; };
    start();
    const Value first = call(
        "tray.new",
        {{"id", "t"}, {"icon", icon(255, 0, 255)}, {"menu", menu("m", {item("item", "one"), item("item", "two")})}});
    ASSERT_TRUE(icon_is("#FF00FF"));
    // Releasing the resource gives up the handle, not the icon, which still answers clicks from
    // the new page on.
    call("resource.release", {{"resource", first}});
    reload();

    click_at(12, 12, LEFT);
    EXPECT_EQ(next_event(), tray_click("left"));
    // By default the left button only reports a click, while the right one reports it and then
    // opens the menu.
    EXPECT_FALSE(open_menu());
    click_at(12, 12, RIGHT);
    choose(1, 2);
    EXPECT_EQ(next_event(), tray_click("right"));
    EXPECT_EQ(next_event(), clicked("two"));

    // The first handle was released, so the icon is found again by its id.
    const Value tray = call("tray.get_by_id", {{"id", "t"}});
    const Value green = icon(0, 255, 0);
    // The order matters: the menu is taken away so that showing it is refused, then a new one is
    // set. The buttons then swap roles. The long tooltip is removed again at once, as `open_menu`
    // would take a tooltip for a menu.
    expect_answers(
        *game_,
        {
            {"tray.new", refusal("a tray icon with the id \"t\" exists already"), {{"id", "t"}}},
            {"tray.new", refusal("resource " + green.dump() + " is not a menu"), {{"id", "u"}, {"menu", green}}},
            {"tray.get_by_id", nullptr, {{"id", "u"}}},
            {"tray.set_menu", nullptr, {{"tray", tray}}},
            {"tray.show_menu", refusal("the tray icon \"t\" has no menu"), {{"tray", tray}}},
            {"tray.set_menu", nullptr, {{"tray", tray}, {"menu", menu("n", {item("item", "three")})}}},
            {"tray.set_menu_on_left_click", nullptr, {{"tray", tray}, {"enabled", true}}},
            {"tray.set_menu_on_right_click", nullptr, {{"tray", tray}, {"enabled", false}}},
            {"tray.set_title", nullptr, {{"tray", tray}}},
            {"tray.set_tooltip", nullptr, {{"tray", tray}, {"tooltip", std::string(300, 'x')}}},
            {"tray.set_tooltip", nullptr, {{"tray", tray}}},
            {"tray.set_temp_dir", nullptr, {{"tray", tray}, {"path", "icons"}}},
            {"tray.set_native_icon", nullptr, {{"tray", tray}, {"name", "add"}}},
            {"tray.mark_icon_as_template", nullptr, {{"tray", tray}, {"template", true}}},
            {"tray.set_icon_with_template_mark", nullptr, {{"tray", tray}, {"icon", green}, {"template", true}}},
        });
    EXPECT_TRUE(icon_is("#00FF00"));
    click_at(12, 12, RIGHT);
    EXPECT_EQ(next_event(), tray_click("right"));
    EXPECT_FALSE(open_menu());
    click_at(12, 12, LEFT);
    choose(0, 1);
    EXPECT_EQ(next_event(), tray_click("left"));
    EXPECT_EQ(next_event(), clicked("three"));

    call("tray.set_visible", {{"tray", tray}, {"visible", false}});
    EXPECT_TRUE(icon_is("#00FF00", false));
    // An icon set while hidden must be the one that appears, not the green one from before.
    call("tray.set_icon", {{"tray", tray}, {"icon", icon(0, 0, 255)}});
    call("tray.set_visible", {{"tray", tray}, {"visible", true}});
    EXPECT_TRUE(icon_is("#0000FF"));

    // Away from the icon, so the menu opens by the command alone and no tray click comes before
    // "three".
    point_at(200, 200);
    call("tray.show_menu", {{"tray", tray}});
    choose(0, 1);
    EXPECT_EQ(next_event(), clicked("three"));
    // The second removal finds nothing and says so without failing. The handle stays known, but
    // the icon behind it is gone.
    expect_answers(*game_, {
                               {"tray.remove_by_id", true, {{"id", "t"}}},
                               {"tray.remove_by_id", false, {{"id", "t"}}},
                               {"tray.set_template_icon", refusal("the tray icon has been removed"), {{"tray", tray}}},
                           });
    EXPECT_TRUE(icon_is("#0000FF", false));
    EXPECT_EQ(game_->close(), 0);
}

} // namespace
} // namespace qwk::test
