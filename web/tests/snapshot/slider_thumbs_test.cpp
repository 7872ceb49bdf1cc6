#include "web/snapshot/slider_thumbs.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "web/devtools/web_browser_error.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;

CDPValue::Array list(std::vector<CDPValue> values) { return CDPValue::Array(values.begin(), values.end()); }

CDPValue::Object domElement(std::int64_t id, std::vector<std::string> attributes, std::vector<CDPValue> children = {}) {
  CDPValue::Array pairs;
  for (std::string& each : attributes) pairs.emplace_back(std::move(each));
  return {{"nodeType", std::int64_t{1}},
          {"backendNodeId", id},
          {"attributes", std::move(pairs)},
          {"children", list(std::move(children))}};
}

// A range input as DOM.describeNode gives it with its shadow trees: a root of the given kind holding a wrapper,
// the track and, in the track, the thumb (backend id 9).
CDPValue::Object describedInput(std::string rootKind, std::string trackPseudo = "-webkit-slider-runnable-track") {
  CDPValue::Object thumb = domElement(9, {"id", "thumb"});
  CDPValue::Object track = domElement(8, {"pseudo", trackPseudo, "id", "track"}, {thumb});
  CDPValue::Object root{{"nodeType", std::int64_t{11}},
                        {"backendNodeId", std::int64_t{6}},
                        {"shadowRootType", std::move(rootKind)},
                        {"children", list({domElement(7, {}, {track})})}};
  CDPValue::Object input = domElement(5, {"type", "range"});
  input.insert_or_assign("shadowRoots", list({root}));
  return {{"node", std::move(input)}};
}

TEST(SliderThumbs, TheThumbIsTheElementInTheTrackOfTheUserAgentShadowTree) {
  EXPECT_EQ(SliderThumbs::thumbOf(describedInput("user-agent")), std::optional<std::int64_t>(9));
  EXPECT_EQ(SliderThumbs::thumbOf(describedInput("open")), std::nullopt) << "a page's own shadow tree";
  EXPECT_EQ(SliderThumbs::thumbOf(describedInput("user-agent", "-webkit-inner-spin-button")), std::nullopt)
      << "a shadow tree without a track";
  EXPECT_EQ(SliderThumbs::thumbOf({{"node", domElement(5, {"type", "range"})}}), std::nullopt);

  auto model = [](std::vector<CDPValue> border) {
    return CDPValue::Object{{"model", CDPValue::Object{{"border", list(std::move(border))}}}};
  };
  // A thumb 11 x 21 turned a quarter round with its slider: its bounds are 21 x 11.
  EXPECT_EQ(SliderThumbs::borderSize(model({487, 4423.875, 487, 4434.875, 508, 4434.875, 508, 4423.875})),
            (std::optional<Size>{Size{21, 11}}));
  EXPECT_EQ(SliderThumbs::borderSize(model({0, 0, 10, 0, 10})), std::nullopt);
}

// A browser stand-in for the thumbs step: the thumb size of each range input, and the inputs it refuses.
class ThumbBrowser : public WebInlineGeometry::CommandSender {
 public:
  std::map<std::int64_t, Size> thumbs;
  std::set<std::int64_t> refused;
  std::vector<std::int64_t> described;

  CDPValue::Object send(const std::string& method, CDPValue::Object params, std::chrono::nanoseconds,
                        std::stop_token) override {
    std::int64_t id = *params.at("backendNodeId").get<std::int64_t>();
    if (method == "DOM.describeNode") {
      described.push_back(id);
      if (refused.count(id)) throw WebBrowserError::cdpError(-32000, "No node with given id found");
      CDPValue::Object answer = describedInput("user-agent");
      CDPValue::Object& input = *answer.at("node").get<CDPValue::Object>();
      // The thumb's id says which input it belongs to.
      CDPValue::Object& root = *(*input.at("shadowRoots").get<CDPValue::Array>())[0].get<CDPValue::Object>();
      CDPValue::Object& wrapper = *(*root.at("children").get<CDPValue::Array>())[0].get<CDPValue::Object>();
      CDPValue::Object& track = *(*wrapper.at("children").get<CDPValue::Array>())[0].get<CDPValue::Object>();
      (*track.at("children").get<CDPValue::Array>())[0] = domElement(1000 + id, {"id", "thumb"});
      return answer;
    }
    const Size size = thumbs.at(id - 1000);
    return {
        {"model", CDPValue::Object{{"border", list({0, 0, size.width, 0, size.width, size.height, 0, size.height})}}}};
  }
};

std::string thumbOf(const SemanticNode& tree, std::int64_t backendID) {
  const SemanticNode* node = nodeOf(tree, backendID);
  const AttributeValue* width = node ? node->attribute("web.sliderThumbWidth") : nullptr;
  const AttributeValue* height = node ? node->attribute("web.sliderThumbHeight") : nullptr;
  return width && height ? width->description() + " x " + height->description() : "none";
}

TEST(SliderThumbs, RangeInputsCarryTheirThumbSizeAndARefusedOneItsBoxAlone) {
  FixtureSnapshot snapshot;
  auto& d = snapshot.document();
  std::int64_t body = addPage(d);
  std::int64_t thin = d.add(element(body, "INPUT", rect(10, 10, 201, 2), styles(), {{"type", "range"}})) + 1;
  std::int64_t refused = d.add(element(body, "INPUT", rect(10, 40, 201, 2), styles(), {{"type", "RANGE"}})) + 1;
  std::int64_t field = d.add(element(body, "INPUT", rect(10, 80, 120, 21), styles(), {{"type", "text"}})) + 1;
  ThumbBrowser browser;
  browser.thumbs[thin] = Size{11, 21};
  browser.refused.insert(refused);
  WebInlineGeometry::Budget budget{4096, 100000, std::chrono::steady_clock::now() + std::chrono::minutes(1)};
  SemanticNode tree =
      DOMSnapshotAssembly::assemble(SliderThumbs::measure(snapshot.build(), budget, browser), Rect{0, 0, 800, 600}, {});
  EXPECT_EQ(thumbOf(tree, thin), "11 x 21");
  EXPECT_EQ(thumbOf(tree, refused), "none");
  EXPECT_EQ(thumbOf(tree, field), "none");
  EXPECT_EQ(browser.described, (std::vector<std::int64_t>{thin, refused})) << "only range inputs are asked about";
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
