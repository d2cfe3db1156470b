/*
 * Checks key accelerators, the rules of menu trees and the scaling of icons. Menus are built
 * bottom-up from shared pointers, so one submenu can sit in several places and a change to it
 * counts in each tree that holds it. Limits must therefore hold for the parents above a menu as
 * well as for the items below it.
 */
#include "window_shell/menu.h"

#include "support/results.h"

#include <gtest/gtest.h>

namespace qwk {
namespace {

using test::must;
using test::outcome_of;

MenuItemPtr item(const char* id = "", const char* accelerator = nullptr) {
    auto made = std::make_shared<MenuItem>(MenuKind::item, id);
    if (accelerator)
        made->accelerator = must(Accelerator::parse(accelerator));
    return made;
}

MenuItemPtr menu(const std::vector<MenuItemPtr>& items = {}) {
    auto made = std::make_shared<MenuItem>(MenuKind::menu, std::nullopt);
    must(made->insert(0, items));
    return made;
}

TEST(Accelerator, IsShownInOneSpellingOrRefused) {
    // The second text is either the one spelling, with modifiers ordered Ctrl, Alt, Shift, or the
    // error. Since a plus sign separates the parts, "Ctrl++" ends in an empty key and the key
    // itself is written "Plus".
    const std::pair<const char*, const char*> cases[] = {
        {"shift + ALT+ctrl+z", "Ctrl+Alt+Shift+Z"},
        {"Alt+9", "Alt+9"},
        {"ctrl+plus", "Ctrl+Plus"},
        {"f24", "F24"},
        {"Escape", "Escape"},
        {"Shift+pagedown", "Shift+PageDown"},
        {"Shift+Z", "the key Z needs Ctrl or Alt"},
        {"Enter", "the key Enter needs Ctrl or Alt"},
        {"F25", "unknown key \"F25\""},
        {"Ctrl", "unknown key \"Ctrl\""},
        {"Ctrl++", "unknown key \"\""},
        {"", "unknown key \"\""},
        {"Ctrl+A+B", "unknown modifier \"A\""},
    };
    for (const auto& [text, expected] : cases) {
        const auto parsed = Accelerator::parse(text);
        EXPECT_EQ(parsed ? parsed->text : parsed.error(), expected) << text;
    }
}

TEST(Menu, KeysFindTheFirstItemThatAPlayerCouldClick) {
    const auto first = item("first", "Ctrl+S");
    const auto submenu = menu({item("second", "Ctrl+S")});
    // The first entry shares the S key but also has Shift, so it must not match.
    const auto bar = menu({item("other", "Ctrl+Shift+S"), first, submenu, item("third", "Ctrl+S")});
    const auto found = [&] {
        const MenuItemPtr match = bar->find(first->accelerator->press);
        return match ? match->id : "none";
    };
    EXPECT_EQ(found(), "first");
    first->enabled = false;
    EXPECT_EQ(found(), "second");
    submenu->enabled = false;
    EXPECT_EQ(found(), "third");
    bar->enabled = false;
    EXPECT_EQ(found(), "none");
}

TEST(Menu, RefusesACycleAndInsertsNothing) {
    const auto inner = menu();
    const auto outer = menu({menu({inner})});
    // The plain item in front of the refused menu shows that a failed insert leaves out the whole
    // list.
    for (const auto& added : {inner, outer})
        EXPECT_EQ(outcome_of(inner->insert(0, {item(), added})), "a menu cannot be put inside itself");
    EXPECT_TRUE(inner->items().empty());
}

TEST(Menu, CannotBeMadeTooDeepFromBelow) {
    const auto deepest = menu();
    auto root = deepest;
    // Adds 15 menus above the deepest, which makes 16 levels. One more menu inside would be the
    // 17th, while a plain item adds no level.
    for (std::size_t level = 1; level < MAX_MENU_DEPTH; ++level)
        root = menu({root});
    EXPECT_EQ(outcome_of(deepest->insert(0, {menu({item()})})), "a menu cannot be more than 16 levels deep");
    EXPECT_EQ(outcome_of(deepest->insert(0, {item()})), "ok");
}

TEST(Menu, CountsASharedSubmenuForEachPlaceThatItHas) {
    const std::string too_many = "a menu cannot have more than 1000 items, with those of its submenus";
    const auto shared = menu(std::vector(9, item()));
    const auto small = menu({shared});
    // Each place costs 10: the submenu and its 9 items. 100 places make exactly 1000.
    auto full = menu(std::vector(100, shared));
    EXPECT_EQ(outcome_of(shared->insert(4, {item()})), too_many);
    EXPECT_EQ(shared->items().size(), 9u);

    // 99 places still cost 990, and a new item would count 99 times, giving 1089.
    must(full->remove_at(0));
    EXPECT_EQ(outcome_of(shared->insert(4, {item()})), too_many);
    full.reset();
    // Only the small menu is left as a parent: the submenu itself plus 9 and 990 items make 1000.
    EXPECT_EQ(outcome_of(shared->insert(4, std::vector(990, item()))), "ok");
    must(small->remove_at(0));
    EXPECT_EQ(outcome_of(shared->insert(4, {item()})), "ok");
}

TEST(Icon, IsScaledWithoutTheColoursOfInvisiblePixels) {
    // Each output pixel averages two input pixels, weighted by alpha: the transparent second one
    // halves the alpha to 127 but leaves the 200 as it is, and 100 and 200 give 150. The single
    // row fills both output rows.
    const platform::Image image{{200, 0, 0, 255, 0, 255, 0, 0, 0, 0, 100, 255, 0, 0, 200, 255}, 4, 1};
    const Bytes expected = {200, 0, 0, 127, 0, 0, 150, 255, 200, 0, 0, 127, 0, 0, 150, 255};
    EXPECT_EQ(platform::scale_to_square(image, 2).pixels, expected);
}

} // namespace
} // namespace qwk
