#include "platform/accessibility/shell/window.hpp"

#include <algorithm>
#include <cmath>

namespace quorbelui::platform::accessibility {

namespace {

ui::View titleBarView(const WindowOptions& options, ui::ColorScheme scheme) {
  std::vector<ui::View> buttons;
  for (const MenuItem& item : options.toolbar)
    buttons.push_back(ui::Button(item.title, item.action).disabled(!item.enabled));
  return ui::HStack(ui::VerticalAlignment::center, 8,
                    {ui::Text(options.title).font(ui::Font::headline()).frame(ui::FlexibleFrame{.maxWidth = 1e9}),
                     ui::HStack(std::move(buttons))})
      .padding(ui::EdgeSet::horizontal(), 8)
      .environment(ui::Env::colorScheme, scheme);
}

// Paints `layer` (straight alpha) over `into` (premultiplied) at row `top`.
void paintOver(ui::RgbaRaster& into, const ui::RgbaRaster& layer, int top) {
  for (int y = 0; y < layer.height && top + y < into.height; ++y) {
    for (int x = 0; x < layer.width && x < into.width; ++x) {
      const std::uint8_t* s = layer.pixel(x, y);
      std::uint8_t* d = into.samples.data() + (std::size_t(top + y) * std::size_t(into.width) + std::size_t(x)) * 4;
      unsigned a = s[3];
      for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
      d[3] = static_cast<std::uint8_t>(a + (d[3] * (255 - a) + 127) / 255);
    }
  }
}

}  // namespace

Window::Window(WindowOptions options, std::unique_ptr<WindowContent> content, std::int64_t number,
               std::shared_ptr<ui::FontLibrary> fonts, ui::ColorScheme scheme)
    : options_(std::move(options)), content_(std::move(content)), number_(number), scheme_(scheme) {
  bar_ = std::make_unique<HostedContent>(titleBarView(options_, scheme), ui::HostingOptions{std::move(fonts), nullptr});
  content_->setSize(options_.contentSize);
  bar_->setSize({options_.contentSize.width, VirtualDisplay::titleBarHeight});
}

ui::Rect Window::frame() const {
  return {options_.origin, {options_.contentSize.width, options_.contentSize.height + VirtualDisplay::titleBarHeight}};
}

ui::Rect Window::contentFrame() const {
  return {{options_.origin.x, options_.origin.y + VirtualDisplay::titleBarHeight}, options_.contentSize};
}

ui::Rect Window::titleBarFrame() const {
  return {options_.origin, {options_.contentSize.width, VirtualDisplay::titleBarHeight}};
}

void Window::update() {
  bar_->update();
  content_->update();
}

bool Window::hasPendingUpdates() const { return bar_->hasPendingUpdates() || content_->hasPendingUpdates(); }

ui::RgbaRaster Window::draw(double scale) {
  update();
  ui::RgbaRaster bar = bar_->draw(scale);
  ui::RgbaRaster content = content_->draw(scale);
  ui::RgbaRaster out;
  out.width = static_cast<int>(std::lround(options_.contentSize.width * scale));
  out.height = static_cast<int>(std::lround((options_.contentSize.height + VirtualDisplay::titleBarHeight) * scale));
  bool dark = scheme_ == ui::ColorScheme::dark;
  std::uint8_t background = dark ? 30 : 255;
  std::uint8_t barShade = dark ? 56 : 232;
  out.samples.assign(std::size_t(out.width) * std::size_t(out.height) * 4, 255);
  int barRows = static_cast<int>(std::lround(VirtualDisplay::titleBarHeight * scale));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t* p = out.samples.data() + (std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 4;
      p[0] = p[1] = p[2] = y < barRows ? barShade : background;
    }
  paintOver(out, bar, 0);
  paintOver(out, content, barRows);
  return out;
}

}  // namespace quorbelui::platform::accessibility
