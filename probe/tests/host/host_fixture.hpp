#pragma once
// A main loop on manual time and the test scenarios, hosted at 390 x 844.

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/main_loop.hpp"
#include "probe/tests/registry/test_scenarios.hpp"

namespace quorbelui::probe::testing {

class HostFixture : public ::testing::Test {
 protected:
  std::shared_ptr<foundation::ManualTimeSource> time = std::make_shared<foundation::ManualTimeSource>();
  foundation::MainLoop loop{time};
  ScenarioRegistry registry = testScenarios(loop);

  std::unique_ptr<OracleHost> host(const std::string& name, double deadline = OracleHost::defaultDeadline) {
    const auto entry = registry.entry(name);
    EXPECT_TRUE(entry.has_value()) << name;
    return entry->host(std::nullopt, deadline, std::nullopt, loop);
  }
};

}  // namespace quorbelui::probe::testing
