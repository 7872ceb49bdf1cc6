#pragma once
// The observed element: one node of the platform-neutral semantic tree that
// every channel produces and every judge reads.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/tree/attribute_keys.hpp"
#include "kernel/tree/attribute_value.hpp"
#include "kernel/tree/attributes.hpp"
#include "kernel/tree/geometry.hpp"
#include "kernel/tree/role.hpp"

namespace quorbelui {

struct TextMetrics {
  double intrinsicWidth = 0;
  std::int64_t renderedLineCount = 0;
  std::int64_t idealLineCount = 0;

  bool isLineTruncated() const { return renderedLineCount < idealLineCount; }
  friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

struct SemanticNode {
  std::string id;
  Role role = Role::Kind::container;
  Rect frame;
  std::optional<std::string> text;
  Attributes attributes;
  std::optional<bool> isVisible;
  std::optional<double> zIndex;
  std::optional<TextMetrics> textMetrics;
  std::string structuralPath;
  std::vector<SemanticNode> children;

  friend bool operator==(const SemanticNode&, const SemanticNode&) = default;

  // Attribute keys and values that several judges share.
  static constexpr std::string_view scrollContainerKey = attribute_keys::scrollContainer;
  static constexpr std::string_view overlaySurfaceKey = attribute_keys::overlaySurface;
  static constexpr std::string_view childrenOmittedKey = attribute_keys::childrenOmitted;
  static constexpr std::size_t liveChildLimit = 100;
  static constexpr std::string_view systemRenderingKey = attribute_keys::quorbelRendering;
  static constexpr std::string_view systemRenderingValue = "system";
  // Written on a root that a renderer sized to its fitting size for want of a viewport.
  static constexpr std::string_view sizingKey = attribute_keys::quorbelSizing;
  static constexpr std::string_view fittedSizingValue = "fitting";

  const AttributeValue* attribute(std::string_view key) const;

  // The node and all its descendants in pre-order.
  std::vector<const SemanticNode*> flattened() const;
  // The first node in pre-order with this id; never found for "".
  const SemanticNode* node(std::string_view withID) const;
  // The id, else "@" and the last structural-path piece, else "".
  std::string identity() const;
  // A copy whose structural paths follow "<parent>/<role>[<index>]".
  SemanticNode withAssignedStructuralPaths(std::string_view rootPath) const;
  // A copy in which no node keeps more than `limit` children; "childrenOmitted" counts the rest.
  SemanticNode boundingChildren(std::size_t limit) const;

  bool isScrollContainer() const;
  bool isOverlaySurface() const;
  bool isSystemRendering() const;
  bool isSizedByFitting() const;
  // The frame a control really draws ("appkit.rawBounds.*"), else `frame`.
  Rect paintedFrame() const;
};

}  // namespace quorbelui
