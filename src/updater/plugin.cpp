/*
 * Turns the updater's built-in JSON settings into a builder that is ready for use. initialise
 * reads the settings, adds the running program's name, version and arguments, and stores the
 * builder in the app's state. updater_builder reads it back from there, so the plugin must have
 * been initialised first.
 */
#include "updater/plugin.h"

#include "base/json_record.h"
#include "base/quote.h"
#include "platform/process.h"

namespace qwk {
namespace {

struct BuiltInSettings {
    std::vector<Url> endpoints;
    std::string pubkey;
    std::string install_mode;
};

Result<Url> read_url(JsonReader& reader) {
    return Url::parse(TRY(reader.read_string()));
}

Result<std::string> read_install_mode(JsonReader& reader) {
    std::string mode;
    TRY(read_record(reader, "installer settings", {required_field<json::string>("installMode", mode)}));
    return mode;
}

Result<BuiltInSettings> read_settings(JsonReader& reader) {
    BuiltInSettings settings;
    TRY(read_record(reader, "updater settings",
                    {
                        required_field<read_list<read_url>>("endpoints", settings.endpoints),
                        required_field<json::string>("pubkey", settings.pubkey),
                        required_field<read_install_mode>("windows", settings.install_mode),
                    }));
    return settings;
}

Result<> initialise(App& app, std::string_view json) {
    BuiltInSettings settings = TRY(read_document<read_settings>(json));
    // installer_command has switches for passive mode only, so another mode is refused here
    // instead of being silently ignored.
    if (settings.install_mode != "passive")
        return fail("unsupported install mode {}", quote(settings.install_mode));

    const AppPackageInfo& package = app.context().package;
    Updater::Builder builder({package.name, package.version, platform::program_arguments()});
    builder.set_pubkey(std::move(settings.pubkey));
    // Fails if an endpoint is not https. The builder is stored only afterwards, so the state never
    // receives one whose endpoints were refused.
    TRY(builder.set_endpoints(std::move(settings.endpoints)));
    app.state().store(std::move(builder));
    return {};
}

} // namespace

Plugin updater_plugin() {
    return {.name = "updater", .initialise = initialise};
}

Updater::Builder updater_builder(App& app) {
    return app.state().read<Updater::Builder>();
}

} // namespace qwk
