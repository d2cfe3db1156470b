#include "config/parse.h"

#include "base/json_record.h"
#include "config/validate.h"

namespace qwk {
namespace {

Result<PackLayout> layout_named(const JsonReader& reader, std::string_view name) {
    if (name == "none")
        return PackLayout::none;
    if (name == "single")
        return PackLayout::single;
    if (name == "multi")
        return PackLayout::multi;
    return reader.error(fmt::format("unknown variant `{}`, expected one of `none`, `single`, `multi`", name));
}

/// Either "multi" or {"multi": null}.
Result<PackLayout> read_pack_layout(JsonReader& reader) {
    const auto refuse = [&] { return reader.error("expected value"); };
    const JsonReader::Kind kind = TRY(reader.peek());
    if (kind == JsonReader::Kind::string)
        return layout_named(reader, TRY(reader.read_string()));
    if (kind != JsonReader::Kind::object)
        return refuse();

    TRY(reader.begin_object("a layout"));
    const auto name = TRY(reader.next_key());
    if (!name)
        return refuse();
    const PackLayout layout = TRY(layout_named(reader, *name));
    TRY(reader.read_colon());
    if (TRY(reader.peek()) != JsonReader::Kind::null)
        return refuse();
    TRY(reader.read_null());
    if (TRY(reader.next_key()))
        return refuse();
    return layout;
}

Result<WindowConfig> read_window_config(JsonReader& reader) {
    WindowConfig window;
    TRY(read_record(reader, "struct WindowConfig",
                    {
                        optional_field<read_nullable<json::string>>("title", window.title),
                        optional_field<json::f64>("width", window.width),
                        optional_field<json::f64>("height", window.height),
                        optional_field<read_nullable<json::f64>>("minWidth", window.minWidth),
                        optional_field<read_nullable<json::f64>>("minHeight", window.minHeight),
                        optional_field<json::boolean>("fullscreen", window.fullscreen),
                        optional_field<json::boolean>("resizable", window.resizable),
                    }));
    return window;
}

Result<PackConfig> read_pack_config(JsonReader& reader) {
    PackConfig pack;
    TRY(read_record(reader, "struct PackConfig",
                    {
                        optional_field<read_pack_layout>("layout", pack.layout),
                        optional_field<json::u32>("parts", pack.parts),
                        optional_field<json::boolean>("encrypted", pack.encrypted),
                        optional_field<read_nullable<json::string>>("keyMask", pack.keyMask),
                        optional_field<read_nullable<json::string>>("keyMasked", pack.keyMasked),
                    }));
    return pack;
}

Result<UpdaterConfig> read_updater_config(JsonReader& reader) {
    UpdaterConfig updater{.autoCheck = true};
    TRY(read_record(reader, "struct UpdaterConfig",
                    {
                        optional_field<json::string>("pubkey", updater.pubkey),
                        optional_field<read_list<json::string>>("endpoints", updater.endpoints),
                        optional_field<json::boolean>("autoCheck", updater.autoCheck),
                    }));
    return updater;
}

Result<RuntimeConfig> read_runtime_config(JsonReader& reader) {
    RuntimeConfig config;
    TRY(read_record(reader, "struct RuntimeConfig",
                    {
                        required_field<json::u32>("qwkConfigVersion", config.qwkConfigVersion),
                        required_field<json::string>("name", config.name),
                        required_field<json::string>("identifier", config.identifier),
                        optional_field<json::string>("version", config.version),
                        optional_field<read_window_config>("window", config.window),
                        optional_field<json::string>("appDir", config.appDir),
                        optional_field<json::string>("entry", config.entry),
                        optional_field<read_pack_config>("pack", config.pack),
                        optional_field<json::boolean>("lockdown", config.lockdown),
                        optional_field<read_list<json::string>>("allowedApiHosts", config.allowedApiHosts),
                        optional_field<read_list<json::string>>("allowedExternalHosts", config.allowedExternalHosts),
                        optional_field<read_updater_config>("updater", config.updater),
                    }));
    return config;
}

} // namespace

Result<RuntimeConfig> parse_config(std::string_view text) {
    auto config = read_document<read_runtime_config>(text);
    if (!config)
        return fail(config_error(config.error()));
    TRY(validate_config(*config));
    return config;
}

} // namespace qwk
