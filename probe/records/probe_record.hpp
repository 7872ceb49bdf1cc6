#pragma once
// What one probed view reports: its id, role, frame in the root's coordinate
// space, text and attributes.

#include <optional>
#include <string>
#include <string_view>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::probe {

struct ProbeRecord {
  std::string id;
  Role role = Role::Kind::container;
  Rect frame;
  std::optional<std::string> text;
  Attributes attributes;

  // The text that says why an id cannot name a probe, or absent when it can.
  static std::optional<std::string> idViolation(std::string_view id);
  // The custom role "unclassified", for probes of no particular kind.
  static const Role unclassifiedRole;

  // Frames compare as doubles: a NaN never matches.
  friend bool operator==(const ProbeRecord&, const ProbeRecord&) = default;
};

}  // namespace quorbelui::probe
