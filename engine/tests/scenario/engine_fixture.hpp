#pragma once
// An engine over the fixture screens on a main loop with manual time, with
// its baselines in a temporary folder and a witness that tests control.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "engine/scenario/quorbel_engine.hpp"
#include "engine/tests/scenario/fixture_scenarios.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli::testing {

class EngineFixture : public ::testing::Test {
 protected:
  std::shared_ptr<foundation::ManualTimeSource> time = std::make_shared<foundation::ManualTimeSource>();
  foundation::MainLoop loop{time};
  quorbelui::testing::TemporaryFolder root{"quorbelui-engine"};

  // No witness host beside the executable, unless a test puts one there.
  WitnessAccess witness{[this] { return root.path(); },
                        [](const std::filesystem::path&, const std::string&) -> SemanticNode {
                          throw std::runtime_error("the test reader was not set");
                        },
                        [] { return std::chrono::steady_clock::time_point{}; }};

  QuorbelEngine engine(bool allowsExternalWitness = true) {
    return QuorbelEngine(fixtureScenarios(loop), BaselineStore::standard(root.path()), allowsExternalWitness, nullptr,
                         witness, loop);
  }

  QuorbelEngine engineOver(probe::ScenarioRegistry registry) {
    return QuorbelEngine(std::move(registry), BaselineStore::standard(root.path()), true, nullptr, witness, loop);
  }
};

// The message of the engine error that the call throws.
template <class Call>
std::optional<std::string> engineErrorOf(Call call) {
  try {
    call();
  } catch (const EngineError& error) {
    return error.what();
  }
  return std::nullopt;
}

}  // namespace quorbelui::cli::testing
