#include "web/session/canvas_pixels.hpp"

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

SemanticNode canvas(double backendID, Rect frame) {
  SemanticNode made;
  made.role = Role::Kind::container;
  made.frame = frame;
  made.attributes.insert_or_assign(std::string(keys::backendID), AttributeValue(backendID));
  made.attributes.insert_or_assign(std::string(keys::frame), AttributeValue(std::string("main")));
  made.attributes.insert_or_assign(std::string(keys::tag), AttributeValue(std::string("canvas")));
  return made;
}

CDPValue::Object reply(CDPValue value) { return {{"result", CDPValue::Object{{"value", std::move(value)}}}}; }

TEST(ReadCanvasPaint, AsksThePageForEachNamedCanvasAndPlacesItsCellsOnTheCanvasesBox) {
  FakeSessionRig rig;
  WebSessionHooks hooks = standardWebSessionHooks();
  hooks.timeoutScale = 1;
  std::shared_ptr<WebSession> session = makeFakeSession(rig, "t", 1, "http://a.test/", hooks);
  session->setFrameSessions({{"main", "PAGE"}});
  SemanticNode root;
  root.role = Role::Kind::container;
  for (int id = 11; id <= 17; ++id) root.children.push_back(canvas(id, {100, 50, 400, 300}));
  for (int id = 100; id < 140; ++id) root.children.push_back(canvas(id, {0, 0, 10, 10}));
  const SemanticNode tree = root.withAssignedStructuralPaths("root");

  rig.sender->on("DOM.resolveNode", [](const SentCommand& command, std::stop_token) {
    const std::int64_t id = *command.params.at("backendNodeId").get<std::int64_t>();
    if (id == 13) return CDPValue::Object{};
    return CDPValue::Object{{"object", CDPValue::Object{{"objectId", "canvas-" + std::to_string(id)}}}};
  });
  rig.sender->on("Runtime.callFunctionOn", [](const SentCommand& command, std::stop_token) -> CDPValue::Object {
    const std::string object = *command.params.at("objectId").get<std::string>();
    if (object == "canvas-12") throw WebBrowserError::cdpError(-32000, "Cannot find context");
    if (object == "canvas-14") return reply(CDPValue());
    if (object == "canvas-15") return reply(CDPValue::Array{1.0, 2.0, 3.0});
    if (object == "canvas-16") return reply(CDPValue::Array{});
    if (object == "canvas-17") return reply(CDPValue::Array{0.0, 0.0, -2.0, 2.0});
    return reply(CDPValue::Array{std::int64_t{40}, 0.5, 2.0, 4.0, 10.0, 20.0, 6.0, 2.0});
  });
  std::set<std::string> named = {"root/none"};
  for (int k = 0; k < 7; ++k) named.insert("root/container[" + std::to_string(k) + "]");
  const WebLint::CanvasPaints paints = readCanvasPaint(*session, tree, named, {});
  EXPECT_EQ(paints, (WebLint::CanvasPaints{{"root/container[0]", {{140, 50.5, 2, 4}, {110, 70, 6, 2}}},
                                           {"root/container[5]", {}}}))
      << "read, refused, unresolved, unreadable, out of form, blank, a negative extent";
  const std::vector<SentCommand> sent = rig.sender->sent();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[1].method, "Runtime.callFunctionOn");
  EXPECT_EQ(sent[1].sessionID, "PAGE");
  EXPECT_EQ(sent[1].params.at("arguments"),
            CDPValue(CDPValue::Array{CDPValue::Object{{"value", 2.0}},
                                     CDPValue::Object{{"value", static_cast<double>(kMaxCanvasCells)}}}));

  std::set<std::string> many;
  for (int k = 7; k < 47; ++k) many.insert("root/container[" + std::to_string(k) + "]");
  EXPECT_EQ(readCanvasPaint(*session, tree, many, {}).size(), kMaxCanvasReads);
  EXPECT_TRUE(readCanvasPaint(*session, tree, {}, {}).empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
