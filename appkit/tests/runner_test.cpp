#include <gtest/gtest.h>

#include <limits>

#include "appkit/runner/appkit_tree_runner.hpp"
#include "appkit/runner/appkit_witness_window.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::appkit {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace w = platform::widgets;
using Status = AppKitTreeRunner::Status;

struct RunResult {
  Status status;
  std::string output;
  std::string error;
  std::vector<std::pair<std::string, double>> presented;
};

std::shared_ptr<w::NSView> cardView() {
  auto view = std::make_shared<w::NSView>();
  view->addSubview(w::NSButton::button("Save"));
  return view;
}

std::vector<AppKitSubject> subjects() {
  return {
      AppKitSubject("Card", std::nullopt, {"title"}, cardView),
      AppKitSubject("Fixed", ViewportSize{100, 50}, {}, cardView),
      AppKitSubject::menu("Menu Bar",
                          [] {
                            auto menu = std::make_shared<w::NSMenu>("File");
                            menu->addItem("New", "n");
                            return menu;
                          }),
      AppKitSubject("Slashed", std::nullopt, {"a/b"}, cardView),
  };
}

RunResult runWith(std::vector<std::string> arguments, const std::map<std::string, ViewportSize>& viewports = {},
        const std::vector<AppKitSubject>& given = subjects()) {
  RunResult out;
  int outputs = 0, errors = 0;
  out.status = AppKitTreeRunner::run(
      arguments, given,
      [&](const std::string& text) {
        ++outputs;
        out.output += text;
      },
      [&](const std::string& text) {
        ++errors;
        out.error += text;
      },
      [&](const AppKitSubject& subject, double lifetime) { out.presented.emplace_back(subject.name, lifetime); },
      viewports);
  EXPECT_LE(outputs + errors, 1);
  return out;
}

TEST(AppKitTreeRunner, MessagesAndStatuses) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{}, "usage: <runner> list | render <subject> | placeholders <subject> | witness <subject> [lifetime]\n"},
      {{"render"}, "render requires a subject name\n"},
      {{"placeholders"}, "placeholders requires a subject name\n"},
      {{"witness"}, "witness requires a subject name\n"},
      {{"Render", "Card"}, "unknown verb 'Render' \u2014 expected list, render, placeholders or witness\n"},
      {{"render", "Cart"}, "unknown subject 'Cart' \u2014 known: Card, Fixed, Menu Bar, Slashed\n"},
      {{"render", "--colors", "Card"}, "unknown subject '--colors' \u2014 known: Card, Fixed, Menu Bar, Slashed\n"},
      {{"witness", "Menu Bar"}, "'Menu Bar' is a menu; use render, which reads it without opening\n"},
      {{"witness", "Card", "0"}, "witness lifetime must be a positive number of seconds\n"},
      {{"witness", "Card", "-5"}, "witness lifetime must be a positive number of seconds\n"},
      {{"witness", "Card", "abc"}, "witness lifetime must be a positive number of seconds\n"},
      {{"witness", "Card", "inf"}, "witness lifetime must be a positive number of seconds\n"},
      {{"witness", "Card", " 2"}, "witness lifetime must be a positive number of seconds\n"},
  };
  for (const Case& c : cases) {
    RunResult r = runWith(c.arguments);
    EXPECT_EQ(r.status, Status::couldNotProduce) << c.error;
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.output, "");
    EXPECT_TRUE(r.presented.empty());
  }
}

TEST(AppKitTreeRunner, ListPlaceholdersAndWitness) {
  EXPECT_EQ(runWith({"list"}).output, "Card\nFixed\nMenu Bar\nSlashed\n");
  EXPECT_EQ(runWith({"list"}, {}, {}).output, "\n");
  EXPECT_EQ(runWith({"placeholders", "Card"}).output, "[\"title\"]\n");
  EXPECT_EQ(runWith({"placeholders", "Fixed"}).output, "[]\n");
  // The writer never escapes "/".
  EXPECT_EQ(runWith({"placeholders", "Slashed"}).output, "[\"a/b\"]\n");
  EXPECT_EQ(runWith({"witness", "Card", "2.5"}).presented, (std::vector<std::pair<std::string, double>>{{"Card", 2.5}}));
  EXPECT_EQ(runWith({"witness", "Card"}).presented, (std::vector<std::pair<std::string, double>>{{"Card", 30}}));
}

TEST(AppKitTreeRunner, RenderWithViewportsColoursAndPlaceholders) {
  auto rendered = [](const RunResult& r) { return readSemanticNode(r.output); };
  SemanticNode card = rendered(runWith({"render", "Card"}));
  EXPECT_EQ(card.attribute("quorbel.placeholders")->stringValue(), "title");
  EXPECT_TRUE(card.isSizedByFitting());
  EXPECT_EQ(runWith({"render", "Card"}).output.back(), '\n');

  std::map<std::string, ViewportSize> declared{
      {"Card", {390, 844}}, {"Fixed", {1, 1}}, {"Menu Bar", {390, 844}}};
  EXPECT_EQ(rendered(runWith({"render", "Card"}, declared)).frame, (Rect{0, 0, 390, 844}));
  EXPECT_EQ(rendered(runWith({"render", "Fixed"}, declared)).frame, (Rect{0, 0, 100, 50}));
  EXPECT_EQ(rendered(runWith({"render", "Menu Bar", "--colors"}, declared)).frame, Rect{});

  for (std::vector<std::string> arguments : {std::vector<std::string>{"render", "Fixed", "--colors"},
                                             std::vector<std::string>{"render", "Fixed", "x", "--colors"}})
    EXPECT_NE(rendered(runWith(arguments)).attribute("color.background"), nullptr);
  EXPECT_EQ(rendered(runWith({"render", "Fixed"})).attribute("color.background"), nullptr);
}

TEST(AppKitTreeRunner, ATreeThatCannotBeEncodedIsOneMessage) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<AppKitSubject> broken{AppKitSubject("Broken", std::nullopt, {}, [nan] {
    auto view = std::make_shared<w::NSView>(platform::ui::Rect{0, 0, 100, 100});
    view->addSubview(std::make_shared<w::NSView>(platform::ui::Rect{nan, 0, 10, 10}));
    return view;
  })};
  RunResult r = runWith({"render", "Broken"}, {}, broken);
  EXPECT_EQ(r.status, Status::couldNotProduce);
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(r.error, "could not encode the tree: cannot write the non-finite number nan as JSON\n");
}

TEST(AppKitWitnessWindow, SizesAndTheReadyLine) {
  auto sized = std::make_shared<w::NSView>();
  sized->addSubview(std::make_shared<w::NSView>(platform::ui::Rect{0, 0, 200, 100}));
  EXPECT_EQ(AppKitWitnessWindow::windowSize(*sized, ViewportSize{390, 844}), (ViewportSize{390, 844}));
  EXPECT_EQ(AppKitWitnessWindow::windowSize(*sized, std::nullopt), (ViewportSize{200, 100}));
  EXPECT_EQ(AppKitWitnessWindow::windowSize(w::NSView(), std::nullopt), (ViewportSize{1024, 768}));
  EXPECT_EQ(AppKitWitnessWindow::readyLine(4242), "WITNESS-READY 4242");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::appkit
