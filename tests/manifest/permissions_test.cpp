/*
 * Checks the permission data against the commands that are really built. The main test walks the
 * areas' permissions, asks for a verdict on each allowed command from several callers, and tallies
 * the answers per area for comparison with pinned totals. A second test covers a command of the
 * application itself.
 */
#include "manifest/permissions.h"

#include "support/results.h"
#include "window_shell/commands/commands.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

// Counts a command once for each permission that allows it, so one named by two permissions adds
// two.
struct Tally {
    int commands = 0;
    int granted = 0;

    bool operator==(const Tally&) const = default;
};

// Which commands are granted is pinned from the other side: exactly those that the window shell implements.
TEST(Permissions, GrantEachBuiltCommandToLocalPagesOfTheMainWindowAndNothingElse) {
    const PermissionData data = permission_data();
    std::map<std::string, Tally> tallies;
    std::size_t permission_count = 0;

    for (const auto& [area, manifest] : data.manifests) {
        // Creates the entry even if the area allows no commands, which is why "shell" appears
        // below with zeros.
        Tally& tally = tallies[area];
        permission_count += manifest.permissions.size();
        for (const auto& [identifier, permission] : manifest.permissions) {
            for (const std::string& command : permission.allowed_commands) {
                const std::string refusal = "Command " + command + " not allowed by ACL";
                const bool built = find_command(command) != nullptr;
                EXPECT_EQ(outcome_of(check_permission(data, command, {"main", true})), built ? "ok" : refusal);
                // A remote page, a label in other case and a longer label must all fail: labels
                // match exactly.
                for (const Caller caller : {Caller{"main", false}, {"Main", true}, {"main2", true}})
                    EXPECT_EQ(outcome_of(check_permission(data, command, caller)), refusal);
                tally.commands += 1;
                tally.granted += built;
            }
        }
    }

    const std::map<std::string, Tally> expected = {
        {"shell", {0, 0}},    {"app", {18, 8}},     {"event", {4, 4}},    {"image", {5, 5}},
        {"menu", {22, 22}},   {"path", {9, 9}},     {"resource", {1, 1}}, {"tray", {16, 16}},
        {"webview", {18, 4}}, {"window", {79, 28}}, {"opener", {3, 0}},   {"updater", {4, 0}},
    };
    EXPECT_EQ(tallies, expected);
    EXPECT_EQ(permission_count, 359U);
    // Equals the sum of the granted column: 8 + 4 + 5 + 22 + 9 + 1 + 16 + 4 + 28 = 97.
    EXPECT_EQ(data.grants.size(), 97U);
}

TEST(Permissions, LeaveTheApplicationsCommandsToLocalPages) {
    const PermissionData data = permission_data();
    EXPECT_EQ(outcome_of(check_permission(data, "qwk_pak_list", {"main", true})), "ok");
    EXPECT_EQ(outcome_of(check_permission(data, "qwk_pak_list", {"main", false})),
              "Command qwk_pak_list not allowed by ACL");
}

} // namespace
} // namespace qwk::test
