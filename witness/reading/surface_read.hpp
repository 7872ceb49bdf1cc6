#pragma once
// What a surface read gives: one surface's tree with its placement, and the
// entries of an all-surfaces read as JSON.

#include <optional>
#include <string>

#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/json_writer.hpp"
#include "platform/ui/geometry.hpp"

namespace quorbelui::witness {

struct SurfaceRead {
  // The tree of the surface root, with structural paths assigned.
  SemanticNode tree;
  // The window's AXTitle as read; absent for the menu bars and when unreadable.
  std::optional<std::string> title;
  // The screen position of the surface root's top-left corner; node frames are relative to it.
  platform::ui::Point anchorOrigin;
  // The window's own frame in screen coordinates, when there is one.
  std::optional<Rect> windowFrame;

  friend bool operator==(const SurfaceRead&, const SurfaceRead&) = default;
};

// One entry of an all-surfaces read: a tree, or the error that kept it from one.
struct SurfaceTree {
  // The surface's argument text, or "window:*" when the window list failed.
  std::string surface;
  std::optional<std::string> title;
  std::optional<SemanticNode> tree;
  std::optional<std::string> error;

  friend bool operator==(const SurfaceTree&, const SurfaceTree&) = default;
};

// {"error", "surface", "title", "tree"} in sorted order, absent fields left out.
void writeJson(foundation::JsonWriter& out, const SurfaceTree& entry);

}  // namespace quorbelui::witness
