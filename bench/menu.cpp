/*
 * Compares the time for changing menu items that carry a 1024 by 1024 icon with the time for items
 * without one. Both costs run in the same game, whose page builds the menu, times the changes and
 * returns the milliseconds.
 */
#include "e2e/linux_game.h"
#include "ratio.h"
#include "support/results.h"

namespace qwk::bench {
namespace {

/// Fifty changes to a menu bar of fifty items, timed by the page.
Cost changing_items(test::LinuxGame& game, std::string_view icon) {
    // In this format string doubled braces stand for single ones, and the lone pair after icon
    // takes the argument. Creating the items and the menu comes before performance.now(), so only
    // the fifty set_enabled calls are timed.
    const std::string script = fmt::format(R"(
        const items = [];
        while (items.length < 50) items.push(await invoke("menu.new", {{kind: "item", text: "Level", icon: {}}}));
        const levels = await invoke("menu.new", {{kind: "menu", text: "Levels", items}});
        await invoke("menu.set_as_app_menu", {{menu: await invoke("menu.new", {{kind: "menu", items: [levels]}})}});
        const start = performance.now();
        for (const item of items) await invoke("menu.set_enabled", {{item, enabled: false}});
        return performance.now() - start;)",
                                           icon);
    return [&game, script] { return test::must(game.evaluate(script)).get<double>(); };
}

void menu_changes_with_vs_without_a_large_icon(benchmark::State& state) {
    test::LinuxGame game;
    // Both names go on window so that the later scripts can reach them. The array holds four bytes
    // for each pixel: 1024 × 1024 × 4.
    test::must(game.evaluate(R"(
        window.invoke = __qwkBridge.invoke;
        const pixels = new Uint8Array(4 * 1024 * 1024).fill(200);
        window.large = await invoke("image.from_pixels", {pixels, width: 1024, height: 1024});)"));
    limit_ratio(state, 2, changing_items(game, "large"), changing_items(game, "null"));
}
BENCHMARK(menu_changes_with_vs_without_a_large_icon)->Iterations(9);

} // namespace
} // namespace qwk::bench
