#include "e2e/linux_game.h"

#include "support/results.h"
#include "support/wait.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

TEST(LinuxGame, Smoke) {
    LinuxGame game;
    EXPECT_EQ(must(game.evaluate("return location.href")), "http://qwkasset.localhost/index.html");
    EXPECT_EQ(must(game.invoke("app.name")), "Test Game");
    game.reload();
    EXPECT_EQ(must(game.invoke("app.version")), "1.2.3");
    EXPECT_EQ(game.close(), 0);
    EXPECT_EQ(game.process().errors(), "");
}

} // namespace
} // namespace qwk::test
