#pragma once
// One recognised item of a window picture: a line of text or a rectangle,
// with its box in normalised image coordinates (0 to 1, lower-left origin).

#include <optional>
#include <string>

#include "kernel/tree/geometry.hpp"
#include "kernel/tree/role.hpp"

namespace quorbelui::witness {

struct RecognizedObservation {
  // Trimmed; absent for a rectangle.
  std::optional<std::string> text;
  // text, or container for a rectangle.
  Role role = Role::Kind::text;
  Rect normalizedBox;
  double confidence = 0;

  friend bool operator==(const RecognizedObservation&, const RecognizedObservation&) = default;
};

}  // namespace quorbelui::witness
