#pragma once
// Widget hierarchies, view controllers and menus as semantic trees, in
// process and without a window; with colours sampled from an off-screen
// drawing when asked.
//
//   SemanticNode tree = AppKitRenderer::tree(*view, Size{390, 844});
//   SemanticNode menu = AppKitRenderer::tree(*fileMenu);

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/pixels/pixel_raster.hpp"
#include "kernel/pixels/sampled_color.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/widgets/widgets.hpp"

namespace quorbelui::appkit {

using platform::widgets::NSMenu;
using platform::widgets::NSMenuItem;
using platform::widgets::NSView;
using platform::widgets::NSViewController;
using ViewportSize = platform::ui::Size;

struct ColorEnvironment {
  std::optional<platform::widgets::NSAppearance> appearance;
  SampledColor backdrop;
};

struct AppKitRenderer {
  static constexpr std::string_view rootPath = "root";
  static constexpr std::string_view synthesizedIDPrefix = "ak:";
  // The largest raster side, in pixels; a larger view is left uncoloured.
  static constexpr std::int64_t maximumRasterSide = 8192;

  static constexpr SampledColor colorBackdrop{255, 255, 255};
  static constexpr SampledColor darkColorBackdrop{30, 30, 30};
  static inline const platform::widgets::NSAppearance pinnedAppearance{platform::widgets::NSAppearanceNameAqua};

  struct MenuAttribute {
    static constexpr std::string_view enabled = attribute_keys::menuEnabled;
    static constexpr std::string_view keyEquivalent = attribute_keys::menuKeyEquivalent;
    static constexpr std::string_view state = attribute_keys::menuState;
    static constexpr std::string_view closed = "menu.closed";
  };

  // Lays the view out at the viewport (or its own size, fitted when empty),
  // reads it into a tree and puts the old frame back.
  static SemanticNode tree(NSView& view, std::optional<ViewportSize> viewport = std::nullopt);
  // The controller's view (loaded by reading it).
  static SemanticNode tree(NSViewController& controller, std::optional<ViewportSize> viewport = std::nullopt);
  // The menu and its items, without opening it.
  static SemanticNode tree(const NSMenu& menu);
  static std::optional<std::string> keyEquivalent(const NSMenuItem& item);
  static std::string shortcutText(std::string_view key, std::uint64_t flags);

  // The tree with colours sampled from the view drawn under the appearance
  // that QUORBELUI_APPEARANCE chooses; the view's frame and appearance are restored.
  static SemanticNode coloredTree(NSView& view, std::optional<ViewportSize> viewport = std::nullopt);
  // The view drawn off-screen at one pixel a point; none when empty, too large or not finite.
  static std::optional<PixelRaster> raster(NSView& view);
  static ColorEnvironment resolvedColorEnvironment(const std::map<std::string, std::string>& environment);
};

}  // namespace quorbelui::appkit
