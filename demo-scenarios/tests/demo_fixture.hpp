#pragma once
// Hosts built-in scenarios on a main loop of manual time and reads their
// settled trees and judgements.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "demo-scenarios/catalog/demo_scenarios.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/main_loop.hpp"

namespace quorbelui::demo::testing {

using RuleOnNode = std::pair<std::string, std::string>;

class DemoFixture : public ::testing::Test {
 protected:
  std::shared_ptr<foundation::ManualTimeSource> time = std::make_shared<foundation::ManualTimeSource>();
  foundation::MainLoop loop{time};

  DemoScenarioEntry catalogued(const std::string& name) {
    auto entry = DemoScenarios::entry(name);
    EXPECT_TRUE(entry.has_value()) << name;
    return entry ? *entry : DemoScenarios::all().front();
  }
  SemanticNode treeOf(const DemoScenarioEntry& entry) { return entry.makeHost(std::nullopt, 3, loop)->currentTree(); }
};

inline const SemanticNode& node(const SemanticNode& tree, const std::string& id) {
  for (const SemanticNode* candidate : tree.flattened()) {
    if (candidate->id == id) return *candidate;
  }
  ADD_FAILURE() << "no node " << id;
  return tree;
}

inline std::vector<std::string> probedIDs(const SemanticNode& tree) {
  std::vector<std::string> ids;
  for (const SemanticNode* candidate : tree.flattened()) {
    if (!candidate->id.empty() && candidate != &tree) ids.push_back(candidate->id);
  }
  return ids;
}

inline std::set<RuleOnNode> rulesOnNodes(const Quorbel& quorbel) {
  std::set<RuleOnNode> pairs;
  for (const auto& finding : quorbel.findings) pairs.insert({finding.rule, finding.nodeID});
  return pairs;
}

inline Rect relative(const Rect& rect, const Rect& to) {
  return {rect.x - to.x, rect.y - to.y, rect.width, rect.height};
}

}  // namespace quorbelui::demo::testing
