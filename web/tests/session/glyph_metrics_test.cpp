#include "web/session/glyph_metrics.hpp"

#include <gtest/gtest.h>

#include "web/session/web_standard_hooks.hpp"
#include "web/snapshot/web_attribute_keys.hpp"
#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::FakeSessionRig;
using testing::makeFakeSession;
using testing::SentCommand;

SemanticNode node(Role role, double backendID, std::vector<SemanticNode> children = {}) {
  SemanticNode made;
  made.role = std::move(role);
  made.frame = {0, 0, 100, 20};
  made.attributes.insert_or_assign(std::string(keys::backendID), AttributeValue(backendID));
  made.attributes.insert_or_assign(std::string(keys::frame), AttributeValue(std::string("main")));
  made.children = std::move(children);
  return made;
}

TEST(MeasureGlyphs, AsksThePageForEachNamedTextAndKeepsTheAnswersInForm) {
  FakeSessionRig rig;
  WebSessionHooks hooks = standardWebSessionHooks();
  hooks.timeoutScale = 1;
  std::shared_ptr<WebSession> session = makeFakeSession(rig, "t", 1, "http://a.test/", hooks);
  session->setFrameSessions({{"main", "PAGE"}});
  // Texts 11 to 15 in a paragraph (10), then six more than one judgement measures.
  std::vector<SemanticNode> texts;
  for (int id = 11; id <= 15; ++id) texts.push_back(node(Role::Kind::text, id));
  SemanticNode root = node(Role::Kind::container, 1, {node(Role::Kind::container, 10, std::move(texts))});
  const int more = static_cast<int>(kMaxGlyphTexts) + 6;
  for (int id = 100; id < 100 + more; ++id) root.children.push_back(node(Role::Kind::text, id));
  const SemanticNode tree = root.withAssignedStructuralPaths("root");

  rig.sender->on("DOM.resolveNode", [](const SentCommand& command, std::stop_token) {
    const std::int64_t id = *command.params.at("backendNodeId").get<std::int64_t>();
    if (id == 13) return CDPValue::Object{};
    return CDPValue::Object{{"object", CDPValue::Object{{"objectId", "text-" + std::to_string(id)}}}};
  });
  rig.sender->on("Runtime.callFunctionOn", [](const SentCommand& command, std::stop_token) -> CDPValue::Object {
    const std::string object = *command.params.at("objectId").get<std::string>();
    if (object == "text-12") throw WebBrowserError::cdpError(-32000, "Cannot find context");
    if (object == "text-14") return {{"result", CDPValue::Object{{"value", CDPValue()}}}};
    if (object == "text-15") return {{"result", CDPValue::Object{{"value", CDPValue::Array{0.9, 0.2}}}}};
    return {{"result", CDPValue::Object{{"value", CDPValue::Array{0.25, std::int64_t{1}, 0.01, 0.97}}}}};
  });
  std::set<std::string> named = {"root/container[0]", "root/none"};
  for (int k = 0; k < 5; ++k) named.insert("root/container[0]/text[" + std::to_string(k) + "]");
  const WebLint::GlyphShares shares = measureGlyphs(*session, tree, named, {});
  EXPECT_EQ(shares, (WebLint::GlyphShares{{"root/container[0]/text[0]", {0.25, 1, 0.01, 0.97}}}))
      << "not a text, not found, refused, unresolved, unmeasurable, out of form";
  const std::vector<SentCommand> sent = rig.sender->sent();
  ASSERT_EQ(sent.size(), 9u) << "five texts resolved, four of them asked";
  EXPECT_EQ(sent[0].method, "DOM.resolveNode");
  EXPECT_EQ(sent[0].sessionID, "PAGE");
  EXPECT_EQ(sent[1].method, "Runtime.callFunctionOn");
  EXPECT_EQ(sent[1].params.at("objectId"), CDPValue("text-11"));
  EXPECT_EQ(sent[1].params.at("returnByValue"), CDPValue(true));

  std::set<std::string> many;
  for (int k = 0; k < more; ++k) many.insert("root/text[" + std::to_string(k + 1) + "]");
  EXPECT_EQ(measureGlyphs(*session, tree, many, {}).size(), kMaxGlyphTexts);
  EXPECT_TRUE(measureGlyphs(*session, tree, {}, {}).empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
