#include <gtest/gtest.h>

#include "appkit/subjects/appkit_subject.hpp"
#include "appkit/subjects/placeholder_inputs.hpp"

namespace quorbelui::appkit {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace w = platform::widgets;

SemanticNode rootWith(std::optional<AttributeValue> stamp, std::string id = "card", std::string path = "root") {
  SemanticNode root;
  root.id = std::move(id);
  root.structuralPath = std::move(path);
  if (stamp) root.attributes.insert_or_assign("quorbel.placeholders", *stamp);
  return root;
}

TEST(PlaceholderInputs, StampAndReadBack) {
  SemanticNode tree = rootWith(std::nullopt);
  tree.children.push_back(rootWith(std::nullopt, "child"));
  SemanticNode stamped = PlaceholderInputs::stamp(tree, {"title", "count"});
  EXPECT_EQ(stamped.attribute("quorbel.placeholders")->stringValue(), "title,count");
  EXPECT_EQ(stamped.children, tree.children);
  EXPECT_EQ(PlaceholderInputs::placeholders(stamped), (std::vector<std::string>{"title", "count"}));
  EXPECT_EQ(PlaceholderInputs::stamp(tree, {}), tree);

  struct Case {
    std::optional<AttributeValue> stamp;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {AttributeValue(",a,,b,"), {"a", "b"}},
      {std::nullopt, {}},
      {AttributeValue(""), {}},
      {AttributeValue(3.0), {}},
      {AttributeValue(true), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceholderInputs::placeholders(rootWith(c.stamp)), c.names);
}

TEST(PlaceholderInputs, FindingNamesTheRoot) {
  std::optional<Finding> finding = PlaceholderInputs::finding(rootWith(AttributeValue("title,count")), "Card");
  ASSERT_TRUE(finding);
  EXPECT_EQ(finding->rule, "placeholder-inputs");
  EXPECT_EQ(finding->severity, Finding::Severity::warning);
  EXPECT_EQ(finding->nodeID, "card");
  EXPECT_EQ(finding->message,
            "'Card' was rendered with synthesized values for: title, count; a layout defect that only realistic data "
            "shows can pass");
  EXPECT_EQ(finding->suggestion, "add a QuorbelFixtures sample for those parameter types to judge realistic data");
  EXPECT_EQ(PlaceholderInputs::finding(rootWith(AttributeValue("a"), "", "root/x"), "Card")->nodeID, "root/x");
  EXPECT_EQ(PlaceholderInputs::finding(rootWith(AttributeValue("a"), "", ""), "Card")->nodeID, "root");
  EXPECT_EQ(PlaceholderInputs::finding(rootWith(AttributeValue("")), "Card"), std::nullopt);
}

TEST(AppKitSubject, KindsOfSubjects) {
  int controllers = 0;
  AppKitSubject controller = AppKitSubject::controller("Profile", std::nullopt, {"title"}, [&] {
    ++controllers;
    return std::make_shared<w::NSViewController>();
  });
  auto first = controller.build(), second = controller.build();
  EXPECT_EQ(controllers, 2);
  EXPECT_NE(first, second);
  EXPECT_FALSE(controller.isMenu());

  AppKitSubject menu = AppKitSubject::menu("Menu Bar", [] { return std::make_shared<w::NSMenu>(); });
  EXPECT_TRUE(menu.isMenu());
  EXPECT_TRUE(menu.placeholders.empty());
  EXPECT_EQ(menu.viewport, std::nullopt);
  EXPECT_NE(menu.build(), nullptr);
}

TEST(AppKitSubject, APlaceholderNameWithACommaIsRefused) {
  try {
    AppKitSubject("Card", std::nullopt, {"title", "a,b"}, [] { return std::make_shared<w::NSView>(); });
    FAIL() << "accepted";
  } catch (const AppKitSubjectError& error) {
    EXPECT_EQ(error.errorCase(), AppKitSubjectError::Case::placeholderHoldsComma);
    EXPECT_STREQ(error.what(),
                 "the placeholder name 'a,b' of subject 'Card' holds a comma, which the stamp cannot carry");
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::appkit
