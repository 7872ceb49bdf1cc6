#include "web/session/web_media_emulation.hpp"

#include <gtest/gtest.h>

#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;
using testing::FakeSessionRig;
using testing::makeFakeSession;
using testing::SentCommand;

CDPValue::Object emulated(const char* scheme, const char* motion) {
  return {{"features", CDPValue::Array{CDPValue::Object{{"name", "prefers-color-scheme"}, {"value", scheme}},
                                       CDPValue::Object{{"name", "prefers-reduced-motion"}, {"value", motion}}}}};
}

TEST(MediaEmulation, SendsBothFeaturesThenReloadsAndSettles) {
  FakeSessionRig rig;
  int captures = 0;
  WebSessionHooks hooks;
  hooks.captureTree = [&](WebSession&, std::stop_token) {
    ++captures;
    return SemanticNode{};
  };
  auto session = makeFakeSession(rig, "t", 1, "http://a.test/", hooks);
  setColorScheme(*session, " \tDARK\n", {});
  setReducedMotion(*session, true, {});
  EXPECT_EQ(session->colorScheme(), "dark");
  const std::vector<SentCommand> sent = rig.sender->sent();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].method, "Emulation.setEmulatedMedia");
  EXPECT_EQ(sent[0].params, emulated("dark", "no-preference"));
  EXPECT_EQ(sent[0].sessionID, "PAGE");
  EXPECT_EQ(sent[1].method, "Page.reload");
  EXPECT_EQ(sent[1].params, (CDPValue::Object{{"ignoreCache", false}}));
  EXPECT_EQ(sent[2].params, emulated("dark", "reduce"));
  EXPECT_EQ(captures, 2);
}

TEST(MediaEmulation, ChecksTheSchemeFirstAndKeepsAStoredValueAfterAFailure) {
  FakeSessionRig rig;
  auto session = makeFakeSession(rig);
  rig.sender->on("Page.reload", [](const SentCommand&, std::stop_token) -> CDPValue::Object {
    throw WebBrowserError::cdpError(-32000, "no");
  });
  EXPECT_EQ(failureText([&] { setReducedMotion(*session, true, {}); }),
            "CDP error -32000: browser rejected the operation");
  EXPECT_TRUE(session->reduceMotionRequested());
  session->close();
  EXPECT_EQ(failureText([&] { setColorScheme(*session, "sepia", {}); }),
            "web operation unavailable: colorScheme must be 'light' or 'dark'");
  EXPECT_EQ(failureText([&] { setColorScheme(*session, "light", {}); }),
            "web operation unavailable: session is closed");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
