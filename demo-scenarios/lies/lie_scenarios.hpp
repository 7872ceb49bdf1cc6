#pragma once
// The cross-validation fixtures: five scenarios whose probe reports what the
// screen does not show, and one honest control.

#include <optional>
#include <string>
#include <vector>

#include "demo-scenarios/lies/lie_fixture.hpp"

namespace quorbelui::demo {

struct LieScenarios {
  static constexpr int count = 5;

  // The five lie fixtures, made anew on every call.
  static std::vector<LieFixture> all();
  static LieFixture honestControl();
  // `all` followed by the control.
  static std::vector<LieFixture> allIncludingControl();
  // The fixture of exactly that name (case-sensitive), if any.
  static std::optional<LieFixture> fixture(const std::string& named);
  // The catalogue's entry of that name, else the fixture's.
  static std::optional<DemoScenarioEntry> anyEntry(const std::string& named);
};

}  // namespace quorbelui::demo
