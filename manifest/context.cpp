/*
 * Puts together the shell's description of itself from fixed settings, the caller's asset table,
 * the program's icon, its package data and its permissions. app_context passes the table on to
 * generate_app_context, which calls a helper for each of the other parts and keeps nothing between
 * calls. start_page_table stands apart and builds a table that can serve as that argument.
 */
#include "manifest/context.h"

#include "embedded/start_page.html.h"
#include "manifest/permissions.h"

namespace qwk {
namespace {

// Shared by the configuration and the package data, so that the two cannot disagree.
constexpr std::string_view PRODUCT_NAME = "Quenwick Shell";
constexpr std::string_view EXECUTABLE_NAME = "quenwick-shell";

// Designated initialisers have to follow the order in which the members are declared, in the
// nested structures too.
BuiltInConfig built_in_config() {
    return {
        .product_name = PRODUCT_NAME,
        .executable_name = EXECUTABLE_NAME,
        .version = QWK_VERSION,
        .identifier = "dev.quenwick.shell",
        .default_csp = "default-src 'self'; style-src 'self' 'unsafe-inline'; script-src 'self'; img-src 'self' data:; "
                       "object-src 'none'; base-uri 'self'; frame-ancestors 'none'",
        .freezes_prototypes = false,
        .page_isolation = PageIsolation::plain,
        .has_local_file_scheme = false,
        .has_global_script_interface = false,
        .front_end_folder = "../bootstrap",
        .start_windows = {},
        .web_view_runtime = {.install_mode = WebViewRuntime::InstallMode::download_bootstrapper,
                             .installs_silently = true,
                             .fixed_folder = std::nullopt},
        .packaging = {.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.png",
                                       "icons/icon.ico"},
                      .other_platforms = {}},
        .plugin_settings = {{"updater", R"({"endpoints":[],"pubkey":"","windows":{"installMode":"passive"}})"}},
    };
}

/// A window without an icon is no reason to stop, or to say anything.
DefaultWindowIcon default_window_icon() {
    auto icon = platform::load_program_icon();
    return icon ? DefaultWindowIcon(*std::move(icon)) : std::nullopt;
}

AppPackageInfo package_info() {
    // Unlike the configuration, which takes QWK_VERSION as it is, this parses it, and value()
    // relies on the text being a valid version.
    return {
        .name = std::string(PRODUCT_NAME),
        .version = Version::parse(QWK_VERSION).value(),
        .authors = "Quenwick",
        .description = "A generic Windows shell for HTML5 games, built on its own window shell and WebView2",
        .module_name = EXECUTABLE_NAME,
    };
}

AppContext generate_app_context(EmbeddedAssetTable assets) {
    // The parts are matched by position, so their order here is part of the meaning.
    return {built_in_config(), assets, default_window_icon(), package_info(), permission_data()};
}

} // namespace

EmbeddedAssetTable start_page_table() {
    // Static storage keeps these arrays valid after the function returns, however long the table
    // is in use.
    static constexpr EmbeddedAsset assets[] = {{"/index.html", embedded::start_page_html}};
    // The page has no script, and its style has a nonce.
    static constexpr std::span<const CspHash> no_hashes;
    static constexpr PageCspHashes page_hashes[] = {{"/index.html", no_hashes}};
    return EmbeddedAssetTable(assets, no_hashes, page_hashes);
}

AppContext app_context(EmbeddedAssetTable assets) {
    return generate_app_context(assets);
}

} // namespace qwk
