#include "simulator/tests/programs/sim_standin/device_screen.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "simulator/control/simulator_presets.hpp"

namespace quorbelui::sim_standin {
namespace {

// Scale factors by content size, in the order of the size names.
constexpr std::array<double, 12> kTextScales{1.0, 1.0, 1.0, 1.0, 1.1, 1.2, 1.3, 1.5, 1.65, 1.8, 1.9, 2.0};

constexpr double kTitleSize = 34;
constexpr double kBodySize = 17;
constexpr double kMargin = 20;
constexpr double kRowSpacing = 14;
// The switch glyph keeps one size at every scale; its row gets a height in
// device points so that the window and the screenshot lay rows out alike.
constexpr double kSwitchRowHeight = 36;
constexpr double kBodyLineFactor = 1.4;

// Rows below the Settings controls: enough to scroll on every seeded device.
constexpr std::array<std::string_view, 30> kSettingsRows{
    "Wi-Fi",   "Bluetooth", "General",  "Display",  "Sounds",      "Notifications", "Focus",     "Privacy",
    "Battery", "Storage",   "Language", "Keyboard", "Date & Time", "Accessibility", "Passwords", "Wallpaper",
    "Search",  "Camera",    "Photos",   "Mail",     "Contacts",    "Calendar",      "Notes",     "Reminders",
    "Maps",    "Weather",   "Music",    "Podcasts", "Books",       "About"};

// High-contrast colours of each appearance: background, text, links.
struct Palette {
  ui::Color background;
  ui::Color text;
  ui::Color link;
};

Palette palette(ui::ColorScheme scheme) {
  if (scheme == ui::ColorScheme::dark)
    return {ui::Color::rgb(0, 0, 0), ui::Color::rgb(1, 1, 1), ui::Color::rgb(0.4, 0.67, 1.0)};
  return {ui::Color::rgb(1, 1, 1), ui::Color::rgb(0, 0, 0), ui::Color::rgb(0, 0.31, 0.78)};
}

// Text is light: the box detector of text recognition takes the exact-colour
// core of a regular "n" or a bold "H" for a box, which would overlap its line.
struct Metrics {
  double unit;
  double text;
  ui::Font title() const { return ui::Font::system(kTitleSize * unit * text, ui::FontWeight::light); }
  ui::Font body() const { return ui::Font::system(kBodySize * unit * text, ui::FontWeight::light); }
  double switchRow() const { return unit * std::max(kSwitchRowHeight, kBodySize * text * kBodyLineFactor); }
};

ui::View titled(const std::string& title, const Metrics& metrics, std::vector<ui::View> rows) {
  rows.insert(rows.begin(), ui::Text(title).font(metrics.title()));
  return ui::VStack(ui::HorizontalAlignment::leading, kRowSpacing * metrics.unit, std::move(rows));
}

ui::View settingsScreen(const DeviceRecord& device, const Metrics& metrics, const Palette& colors,
                        const ScreenActions& actions) {
  bool dark = device.appearance == "dark";
  auto setDarkMode = actions.setDarkMode;
  ui::Binding<bool> darkMode([dark] { return dark; }, [setDarkMode](bool on) { setDarkMode(on); });
  std::vector<ui::View> rows{
      ui::Toggle("Dark Mode", darkMode)
          .toggleStyle(ui::ToggleStyle::switchStyle)
          .font(metrics.body())
          .frame(std::nullopt, metrics.switchRow()),
      ui::Button("Sign in", actions.signIn)
          .buttonStyle(ui::ButtonStyle::plain)
          .foregroundStyle(colors.link)
          .font(metrics.body()),
  };
  if (device.signedIn) rows.push_back(ui::Text("Welcome").font(metrics.body()));
  for (std::string_view row : kSettingsRows) rows.push_back(ui::Text(std::string(row)).font(metrics.body()));
  return titled("Settings", metrics, std::move(rows));
}

ui::View browserScreen(const DeviceRecord& device, const Metrics& metrics) {
  std::string shown = device.lastURL.empty() ? "No page open" : device.lastURL;
  return titled("Browser", metrics, {ui::Text(shown).font(metrics.body())});
}

ui::View homeScreen(const Metrics& metrics, const Palette& colors, const ScreenActions& actions) {
  std::vector<ui::View> names;
  for (const auto& [bundleID, name] : installedApps()) {
    auto launch = actions.launch;
    names.push_back(ui::Button(std::string(name), [launch, id = bundleID] { launch(id); })
                        .buttonStyle(ui::ButtonStyle::plain)
                        .foregroundStyle(colors.link)
                        .font(metrics.body()));
  }
  return titled("Home", metrics, std::move(names));
}

const ui::AccessibilityElement* findScrollBar(const ui::AccessibilityElement& element) {
  if (element.role == ui::ax::scrollBar) return &element;
  for (const ui::AccessibilityElement& child : element.children)
    if (const ui::AccessibilityElement* found = findScrollBar(child)) return found;
  return nullptr;
}

}  // namespace

std::optional<ui::AccessibilityId> scrollBar(const ui::AccessibilityElement& root) {
  const ui::AccessibilityElement* bar = findScrollBar(root);
  if (bar == nullptr) return std::nullopt;
  return bar->id;
}

double scrollFraction(const ui::AccessibilityElement& root) {
  const ui::AccessibilityElement* bar = findScrollBar(root);
  if (bar == nullptr || !bar->value) return 0;
  const double* fraction = std::get_if<double>(&*bar->value);
  return fraction != nullptr ? *fraction : 0;
}

double contentSizeTextScale(std::string_view contentSize) {
  for (std::size_t i = 0; i < cli::simulatorContentSizeRawValues.size(); ++i)
    if (cli::simulatorContentSizeRawValues[i] == contentSize) return kTextScales[i];
  return 1;
}

ui::ColorScheme colorScheme(const DeviceRecord& device) {
  return device.appearance == "dark" ? ui::ColorScheme::dark : ui::ColorScheme::light;
}

ui::View deviceScreen(const DeviceRecord& device, double unit, const ScreenActions& actions) {
  Metrics metrics{unit, contentSizeTextScale(device.contentSize)};
  ui::ColorScheme scheme = colorScheme(device);
  Palette colors = palette(scheme);
  ui::View content;
  if (device.foreground == kSettingsApp)
    content = settingsScreen(device, metrics, colors, actions);
  else if (device.foreground == kBrowserApp)
    content = browserScreen(device, metrics);
  else
    content = homeScreen(metrics, colors, actions);
  double width = device.pointWidth * unit;
  double height = device.pointHeight * unit;
  ui::View scrolled =
      ui::ScrollView(
          content.padding(kMargin * unit)
              .frame(ui::FlexibleFrame{.minWidth = width, .maxWidth = width, .alignment = ui::Alignment::topLeading()}))
          .id(device.foreground);
  return ui::ZStack(ui::Alignment::topLeading(), {ui::ColorView(colors.background), scrolled})
      .frame(width, height, ui::Alignment::topLeading())
      .foregroundStyle(colors.text)
      .tint(colors.link)
      .environment(ui::Env::colorScheme, scheme);
}

}  // namespace quorbelui::sim_standin
