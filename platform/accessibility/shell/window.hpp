#pragma once
// A window of the shell: a title bar of 28 points that the shell draws (the
// title, and the toolbar's buttons when it has one) over its content. Its
// number is unique in the session; its stamp is drawn anew whenever it comes
// to the front, so later stamps lie nearer the front.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/accessibility/shell/menu.hpp"
#include "platform/accessibility/shell/virtual_display.hpp"
#include "platform/accessibility/shell/window_content.hpp"

namespace quorbelui::platform::accessibility {

struct WindowOptions {
  std::string title;
  ui::Size contentSize{480, 360};
  ui::Point origin{100, 80};
  double alpha = 1;
  std::int64_t level = 0;
  // Buttons of the window's toolbar, drawn in its title bar; none: no toolbar.
  std::vector<MenuItem> toolbar;
  bool canBecomeKey = true;
};

class Window {
 public:
  // The title bar is drawn in the scheme given.
  Window(WindowOptions options, std::unique_ptr<WindowContent> content, std::int64_t number,
         std::shared_ptr<ui::FontLibrary> fonts, ui::ColorScheme scheme = ui::ColorScheme::light);

  const WindowOptions& options() const { return options_; }
  std::int64_t number() const { return number_; }
  std::int64_t stamp() const { return stamp_; }
  void setStamp(std::int64_t stamp) { stamp_ = stamp; }
  // The alpha the window server composites the window with; 0 leaves it listed and readable.
  void setAlpha(double alpha) { options_.alpha = alpha; }
  bool isKey() const { return key_; }
  void setKey(bool key) { key_ = key; }

  // The whole window in global points, the title bar included.
  ui::Rect frame() const;
  ui::Rect contentFrame() const;
  ui::Rect titleBarFrame() const;
  WindowContent& content() { return *content_; }
  // The title bar's own content: the title and the toolbar's buttons.
  WindowContent& titleBar() { return *bar_; }
  bool hasToolbar() const { return !options_.toolbar.empty(); }

  // Both parts, updated.
  void update();
  bool hasPendingUpdates() const;
  // The title bar above the content over the window's background, premultiplied RGBA.
  ui::RgbaRaster draw(double scale);

 private:
  WindowOptions options_;
  std::unique_ptr<WindowContent> content_;
  std::unique_ptr<WindowContent> bar_;
  std::int64_t number_;
  ui::ColorScheme scheme_;
  std::int64_t stamp_ = 0;
  bool key_ = false;
};

}  // namespace quorbelui::platform::accessibility
