#include "assets/scheme_handler.h"

#include "assets/shell.h"
#include "window_shell/app.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace qwk::test {
namespace {

const Request LISTING{
    "GET", "http://qwkasset.localhost/__qwk__/manifest.json", {{"Origin", "http://qwkasset.localhost"}}};

Response answer_from(const AppHandle& app) {
    std::promise<Response> answer;
    auto answered = answer.get_future();
    asset_scheme_handler(app, LISTING,
                         [answer = std::move(answer), caller = std::this_thread::get_id()](Response response) mutable {
                             EXPECT_NE(std::this_thread::get_id(), caller);
                             answer.set_value(std::move(response));
                         });
    return answered.get();
}

TEST(AssetSchemeHandler, AnswersFromAnotherThreadAndSaysStartingUntilTheStateIsStored) {
    const AppHandle app = App::create({.assets = EmbeddedAssetTable()});
    const Response early = answer_from(app);
    EXPECT_EQ(early.status, 503);
    EXPECT_TRUE(early.headers.empty());
    EXPECT_EQ(text_of(early.body.view()), "starting");

    app->state().store(Shell{});
    EXPECT_EQ(text_of(answer_from(app).body.view()), "[]");
}

} // namespace
} // namespace qwk::test
