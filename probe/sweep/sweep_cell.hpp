#pragma once
// The outcome of one variant of a sweep: its judgement, or why it was not measured.

#include <optional>
#include <string>

#include "kernel/lint/quorbel.hpp"
#include "probe/scenario/variant.hpp"

namespace quorbelui::probe {

struct SweepCell {
  Variant variant;
  // Absent when the variant was not measured.
  std::optional<Quorbel> quorbel;
  // Why the variant was not measured.
  std::optional<std::string> error;

  // Measured and passing; an unmeasured cell is neither passed nor failing.
  bool passed() const { return quorbel && quorbel->status == Quorbel::Status::pass; }
};

}  // namespace quorbelui::probe
