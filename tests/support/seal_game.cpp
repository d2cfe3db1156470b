// For the demo: `seal_game <source> <destination>` seals <source>/game into an encrypted pack, and writes
// <source>/qwk.config.json beside it with the settings that open it.

#include "support/pack_writer.h"
#include "support/results.h"

#include <nlohmann/json.hpp>

namespace qwk::test {
namespace {

std::string read_whole(const Path& file) {
    return std::string(text_of(must(platform::read_file(file)).view()));
}

void seal_game(const Path& source, const Path& destination) {
    std::vector<PackedFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / "game"))
        if (entry.is_regular_file())
            files.push_back({entry.path().lexically_relative(source / "game"), read_whole(entry)});

    auto config = nlohmann::ordered_json::parse(read_whole(source / CONFIG_FILE_NAME));
    config["pack"] =
        nlohmann::ordered_json::parse(pack_config_json(write_pack(destination, files, {.encrypted = true})));
    must(platform::write_new_file(destination / CONFIG_FILE_NAME, bytes_of(config.dump(2))));
}

} // namespace
} // namespace qwk::test

int main(int count, char** arguments) {
    if (count != 3)
        return 2;
    qwk::test::seal_game(arguments[1], arguments[2]);
}
