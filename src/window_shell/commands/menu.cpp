/*
 * Lets a page build menus, change them and show them. Items are shared objects among the calling
 * page's resources: a command receives their numbers, looks the objects up and works on them
 * directly. The same take functions serve creation, through a table of properties, and the later
 * set commands. Whoever changes an item that already exists must then call item_changed, which is
 * how the desktop learns of it.
 */
#include "window_shell/commands/commands.h"

#include "base/quote.h"

#include <algorithm>

namespace qwk {
namespace {

/// In the order of `MenuKind`.
constexpr std::string_view KIND_NAMES[] = {"menu", "item", "check", "separator", "minimize", "maximize", "quit"};

// For lookups that accept any kind; menu_argument asks for "a menu" instead.
constexpr std::string_view AN_ITEM = "a menu or a menu item";

// The kind's value is the index, so a kind added without a name at the same place would give a
// wrong name or read past the end.
std::string_view name_of(MenuKind kind) {
    return KIND_NAMES[std::to_underlying(kind)];
}

Result<MenuKind> read_kind(JsonReader& reader) {
    const std::string name = TRY(reader.read_string());
    // The reverse of name_of: "check" is found at index 2 and becomes the kind with the value 2.
    // The match is exact, so "Check" is unknown.
    const auto* const known = std::ranges::find(KIND_NAMES, name);
    if (known == std::end(KIND_NAMES))
        return fail("unknown kind {}", quote(name));
    return static_cast<MenuKind>(known - KIND_NAMES);
}

// Gives the parser the shape of a reader, so that its error is reported as one about the argument.
Result<Accelerator> read_accelerator(JsonReader& reader) {
    return Accelerator::parse(TRY(reader.read_string()));
}

/// Refuses what an item of this kind cannot have.
Result<> require(bool possible, const MenuItem& item, std::string_view what) {
    // The caller works out the condition, and this only words the refusal, such as that a
    // separator has no accelerator.
    if (!possible)
        return fail("the kind {} has no {}", quote(name_of(item.kind)), what);
    return {};
}

Result<MenuItemPtr> item_argument(const Call& call) {
    return resource_argument<MenuItem>(call, "item", AN_ITEM);
}

Result<MenuItemPtr> menu_argument(const Call& call) {
    MenuItemPtr menu = TRY(resource_argument<MenuItem>(call, "menu", "a menu"));
    // The lookup accepts an item of any kind, so the kind is tested separately. Callers can then
    // use the children without looking at it again.
    TRY(require(menu->kind == MenuKind::menu, *menu, "items"));
    return menu;
}

Result<std::vector<MenuItemPtr>> items_argument(const Call& call) {
    std::vector<MenuItemPtr> items;
    // The whole list is resolved before the caller inserts anything, so a single unknown number
    // fails the command with the menu unchanged.
    for (const ResourceId id : TRY(call.args.required<read_list<json::u32>>("items")))
        items.push_back(TRY(call.caller.page().resources().get<MenuItem>(id, AN_ITEM)));
    return items;
}

// Adds the item to the page's resources even for a command that only reads, such as `menu.get`,
// because the page can address an item only by its number.
Json describe(const Call& call, const MenuItemPtr& item) {
    const ResourceId resource = call.caller.page().resources().add(item);
    return Json::object({{"resource", resource}, {"id", item->id}, {"kind", name_of(item->kind)}});
}

// Each of these sets one property from the argument of its name, or fails and leaves the item as it is.

Result<> take_text(const Call& call, MenuItem& item) {
    // On an error TRY returns before the assignment, which is what keeps the old text.
    item.text = TRY(call.args.required<json::string>("text"));
    return {};
}

Result<> take_enabled(const Call& call, MenuItem& item) {
    item.enabled = TRY(call.args.required<json::boolean>("enabled"));
    return {};
}

Result<> take_checked(const Call& call, MenuItem& item) {
    // The kind is tested before the argument is read, so an item of another kind gets this error
    // even if the value is unusable too.
    TRY(require(item.kind == MenuKind::check, item, "check mark"));
    item.checked = TRY(call.args.required<json::boolean>("checked"));
    return {};
}

Result<> take_accelerator(const Call& call, MenuItem& item) {
    TRY(require(item.kind != MenuKind::menu && item.kind != MenuKind::separator, item, "accelerator"));
    // Null or absent removes the accelerator in `menu.set_accelerator`. During creation neither
    // gets here, as take_given skips them.
    item.accelerator = TRY(call.args.optional<read_accelerator>("accelerator"));
    return {};
}

Result<> take_icon(const Call& call, MenuItem& item) {
    // Windows draws an icon in the place of the check mark.
    TRY(require(item.kind != MenuKind::check && item.kind != MenuKind::separator, item, "icon"));
    // As with the accelerator, the set command removes the icon when the argument is null or
    // absent.
    item.icon = TRY(optional_icon_argument(call));
    return {};
}

Result<> take_items(const Call& call, MenuItem& item) {
    TRY(require(item.kind == MenuKind::menu, item, "items"));
    // Inserts at the front and replaces nothing. It serves only creation, where the children are
    // given together.
    return item.insert(0, TRY(items_argument(call)));
}

// A key must equal the argument name that its function reads: take_given tests for the key, and
// the function then reads the argument by its own literal.
constexpr Property<MenuItem> PROPERTIES[] = {
    {"text", take_text}, {"enabled", take_enabled},         {"checked", take_checked},
    {"icon", take_icon}, {"accelerator", take_accelerator}, {"items", take_items},
};

Result<Json> create(const Call& call) {
    // Needed first, because the take functions decide by the kind what the item may have.
    const MenuKind kind = TRY(call.args.required<read_kind>("kind"));
    const auto item = std::make_shared<MenuItem>(kind, TRY(call.args.optional<json::string>("id")));
    // Runs before the item is added to the resources, so after a refused property the page is left
    // with no half-made item.
    TRY(take_given(call, *item, PROPERTIES));
    return call.caller.page().resources().add(item);
}

Result<Json> create_default(const Call& call) {
    return call.caller.page().resources().add(TRY(create_default_menu()));
}

// Makes one command from a take function. The desktop is told only after the change has succeeded,
// so a refused value causes no update.
template <auto take>
Result<Json> set(const Call& call) {
    const MenuItemPtr item = TRY(item_argument(call));
    TRY(take(call, *item));
    call.app.desktop().item_changed(*item);
    return nullptr;
}

// Answers a member as it stands, for any kind. The check mark has a function of its own because it
// needs a test of the kind.
template <auto member>
Result<Json> property(const Call& call) {
    return *TRY(item_argument(call)).*member;
}

Result<Json> is_checked(const Call& call) {
    const MenuItemPtr item = TRY(item_argument(call));
    TRY(require(item->kind == MenuKind::check, *item, "check mark"));
    return item->checked;
}

/// Without a position, at the end.
Result<Json> insert_at(const Call& call, std::optional<std::size_t> position) {
    const MenuItemPtr menu = TRY(menu_argument(call));
    const auto items = TRY(items_argument(call));
    // With three children, no position means 3, which is behind the last one, and `menu.prepend`
    // passes 0. A given position is not tested here; an error from insert is passed on.
    TRY(menu->insert(position.value_or(menu->items().size()), items));
    call.app.desktop().item_changed(*menu);
    return nullptr;
}

Result<Json> append(const Call& call) {
    return insert_at(call, std::nullopt);
}

Result<Json> prepend(const Call& call) {
    return insert_at(call, 0);
}

Result<Json> insert(const Call& call) {
    return insert_at(call, TRY(call.args.required<json::u32>("position")));
}

Result<Json> remove(const Call& call) {
    const MenuItemPtr menu = TRY(menu_argument(call));
    const MenuItemPtr item = TRY(item_argument(call));
    // Compares pointers, not ids, and looks only at the menu's direct children. If the item is
    // there twice, the first place counts.
    const auto place = std::ranges::find(menu->items(), item);
    if (place == menu->items().end())
        return fail("the item is not in the menu");
    // The distance from the start is the position: the third child gives 2.
    TRY(menu->remove_at(place - menu->items().begin()));
    call.app.desktop().item_changed(*menu);
    return nullptr;
}

Result<Json> remove_at(const Call& call) {
    const MenuItemPtr menu = TRY(menu_argument(call));
    // The returned pointer keeps the removed item alive, and describe hands it to the page, which
    // can insert it again elsewhere.
    const MenuItemPtr item = TRY(menu->remove_at(TRY(call.args.required<json::u32>("position"))));
    call.app.desktop().item_changed(*menu);
    return describe(call, item);
}

Result<Json> items(const Call& call) {
    const MenuItemPtr menu = TRY(menu_argument(call));
    std::vector<Json> described;
    for (const MenuItemPtr& item : menu->items())
        described.push_back(describe(call, item));
    return described;
}

Result<Json> get(const Call& call) {
    const MenuItemPtr menu = TRY(menu_argument(call));
    // An id that is not found is answered with null, not with an error.
    const MenuItemPtr item = menu->find(TRY(call.args.required<json::string>("id")));
    return item ? describe(call, item) : nullptr;
}

/// On the desktop: the point of the page that `x` and `y` name in CSS pixels, or else the pointer's.
Result<platform::Point> popup_position(const Call& call, const platform::WindowFacts& window) {
    // The pointer's position is used only if both are absent or null. With just one of them, the
    // reads below fail for the missing other.
    if (!TRY(call.args.optional<json::f64>("x")) && !TRY(call.args.optional<json::f64>("y")))
        return platform::cursor_position();
    const double x = TRY(call.args.required<json::f64>("x"));
    const double y = TRY(call.args.required<json::f64>("y"));
    const auto within = [&](double offset, double length) {
        // At a scale of 1.5, an offset of 100 becomes 150, or 120 if the page is only 120 wide,
        // and -5 becomes 0. The clamp has to precede the cast, because converting a double that
        // does not fit into the integer is undefined.
        return static_cast<std::int32_t>(std::clamp(offset * window.scale_factor, 0.0, length));
    };
    const auto [corner, size] = window.inner;
    // The offsets count from the corner of the page's area, so adding the corner makes them
    // desktop coordinates.
    return platform::Point{corner.x + within(x, size.width), corner.y + within(y, size.height)};
}

Result<Json> popup(const Call& call) {
    const MenuItemPtr menu = TRY(menu_argument(call));
    WebWindow& window = *TRY(window_argument(call));
    call.app.desktop().show_popup_menu(window, *menu, TRY(popup_position(call, window.window().facts())));
    return nullptr;
}

Result<Json> set_as_app_menu(const Call& call) {
    // An absent or null `menu` passes a null pointer on, while an item that is not a menu is
    // refused.
    call.app.desktop().set_app_menu(TRY(optional_menu_argument(call)));
    return nullptr;
}

Result<Json> set_as_window_menu(const Call& call) {
    WebWindow& window = *TRY(window_argument(call));
    call.app.desktop().set_window_menu(window, TRY(optional_menu_argument(call)));
    return nullptr;
}

// Still looks its argument up, so a wrong number or kind fails as it does elsewhere; otherwise it
// has no effect.
Result<Json> set_as_macos_menu(const Call& call) {
    TRY(menu_argument(call));
    return nullptr;
}

// Children have no set command; they change through the insert and remove commands.
constexpr NamedCommand COMMANDS[] = {
    {"menu.new", create},
    {"menu.create_default", create_default},
    {"menu.append", append},
    {"menu.prepend", prepend},
    {"menu.insert", insert},
    {"menu.remove", remove},
    {"menu.remove_at", remove_at},
    {"menu.items", items},
    {"menu.get", get},
    {"menu.popup", popup},
    {"menu.set_as_app_menu", set_as_app_menu},
    {"menu.set_as_window_menu", set_as_window_menu},
    {"menu.set_as_macos_window_menu", set_as_macos_menu},
    {"menu.set_as_macos_help_menu", set_as_macos_menu},
    {"menu.text", property<&MenuItem::text>},
    {"menu.is_enabled", property<&MenuItem::enabled>},
    {"menu.is_checked", is_checked},
    {"menu.set_text", set<take_text>},
    {"menu.set_enabled", set<take_enabled>},
    {"menu.set_checked", set<take_checked>},
    {"menu.set_accelerator", set<take_accelerator>},
    {"menu.set_icon", set<take_icon>},
};

} // namespace

Result<MenuItemPtr> optional_menu_argument(const Call& call) {
    // Tests for presence only; menu_argument then reads the number again and checks the kind.
    if (!TRY(call.args.optional<json::u32>("menu")))
        return nullptr;
    return menu_argument(call);
}

Commands menu_commands() {
    return COMMANDS;
}

} // namespace qwk
