#pragma once
// The work budget of one web lint run: the overlap inspection spends units of
// it, so the same tree always passes or fails the same way, however fast the machine.

#include <cstdint>
#include <string_view>

namespace quorbelui::web::WebLint {

// The units every caller grants one run.
inline constexpr std::int64_t kStandardWorkBudget = 2'000'000;

struct WorkBudget {
  std::int64_t remaining;
  std::int64_t consumed = 0;

  explicit WorkBudget(std::int64_t units) : remaining(units) {}
  // Takes the units at once, or throws WebBrowserError invalidWebOperation when fewer remain.
  void spend(std::int64_t units = 1);
};

}  // namespace quorbelui::web::WebLint
