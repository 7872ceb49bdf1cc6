// A real application of the shell that the bus tests inspect, act on and
// capture: a form of every kind of control, large text and a coloured panel,
// File and Edit menus and a status item, shaped by its options.
//
//   ax_fixture [--windows N] [--toolbar] [--screen list:N|rows:N|deep:N|clean|groups|uniform]
//              [--content-width W] [--content-height H]
//              [--first-window-after MS] [--no-key-window] [--busy-ms MS]
//              [--ignore-sigterm] [--lifetime S] [--print-ready]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/accessibility/shell/application.hpp"
#include "platform/accessibility/tests/programs/fixture_form.hpp"
#include "platform/accessibility/tests/programs/list_roles_content.hpp"
#include "platform/ui/ui.hpp"

using namespace quorbelui::platform;
using namespace quorbelui::platform::accessibility;

namespace {

struct FixtureOptions {
  int windows = 1;
  bool toolbar = false;
  std::string screen;
  int firstWindowAfterMs = 0;
  bool noKeyWindow = false;
  int busyMs = 0;
  bool ignoreSigterm = false;
  int lifetimeSeconds = 120;
  bool printReady = false;
  ui::Size contentSize{480, 640};
};

[[noreturn]] void usage(const std::string& argument) {
  std::fprintf(stderr, "Error: ax_fixture does not understand '%s'\n", argument.c_str());
  std::exit(2);
}

int number(const std::vector<std::string>& arguments, std::size_t& i) {
  if (i + 1 >= arguments.size()) usage(arguments[i]);
  const std::string& text = arguments[++i];
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || value < 0 || value > 1000000) usage(text);
  return static_cast<int>(value);
}

FixtureOptions readOptions(const std::vector<std::string>& arguments) {
  FixtureOptions options;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--windows")
      options.windows = number(arguments, i);
    else if (a == "--toolbar")
      options.toolbar = true;
    else if (a == "--screen" && i + 1 < arguments.size())
      options.screen = arguments[++i];
    else if (a == "--first-window-after")
      options.firstWindowAfterMs = number(arguments, i);
    else if (a == "--no-key-window")
      options.noKeyWindow = true;
    else if (a == "--busy-ms")
      options.busyMs = number(arguments, i);
    else if (a == "--ignore-sigterm")
      options.ignoreSigterm = true;
    else if (a == "--lifetime")
      options.lifetimeSeconds = number(arguments, i);
    else if (a == "--print-ready")
      options.printReady = true;
    else if (a == "--content-width")
      options.contentSize.width = number(arguments, i);
    else if (a == "--content-height")
      options.contentSize.height = number(arguments, i);
    else
      usage(a);
  }
  return options;
}

// The identifiers that the fixture's content exposes as a list and its rows.
constexpr std::string_view kInbox = "Inbox";
constexpr std::string_view kInboxRow = "inbox-row";

// The texts of one group of the rows screen.
constexpr int kRowLength = 300;

// The light title bar's shade; the uniform screen paints its content in it.
constexpr double kTitleBarShade = 232 / 255.0;

ui::View filling(ui::View view) {
  double infinity = std::numeric_limits<double>::infinity();
  return view.frame(
      ui::FlexibleFrame{.maxWidth = infinity, .maxHeight = infinity, .alignment = ui::Alignment::topLeading()});
}

// The clean screen's inbox: a message arrives every 200 ms for its first second.
struct Inbox : ui::ObservableObject {
  static constexpr int messages = 5;
  static constexpr std::chrono::milliseconds arrival{200};
  int count = 0;
};

// A label, a field, a button that shows "Saved" 120 ms after it is pressed,
// and the list "Inbox" that fills for a second: nothing for the standard rules to find.
ui::View cleanScreen() {
  auto inbox = std::make_shared<Inbox>();
  for (int i = 1; i <= Inbox::messages; ++i)
    quorbelui::foundation::MainLoop::main().scheduleTimer(Inbox::arrival * i, [inbox] {
      inbox->sendWillChange();
      ++inbox->count;
    });
  return ui::DynamicView([inbox](ui::ViewContext& context) {
    auto name = context.state(std::string());
    auto saved = context.state(false);
    context.observe(*inbox);
    std::vector<ui::View> rows;
    for (int i = 1; i <= inbox->count; ++i)
      rows.push_back(ui::VStack({ui::Text("Message " + std::to_string(i))})
                         .accessibilityElement(ui::AccessibilityChildBehavior::contain)
                         .accessibilityIdentifier(std::string(kInboxRow)));
    auto save = [saved] {
      quorbelui::foundation::MainLoop::main().scheduleTimer(std::chrono::milliseconds(120),
                                                            [saved] { saved.set(true); });
    };
    return filling(
        ui::VStack(ui::HorizontalAlignment::leading, 8,
                   {ui::Text("Hello"), ui::TextField("Name", name.binding()).frame(200, 24), ui::Button("Save", save),
                    ui::If(saved.value(), ui::Text("Saved")),
                    ui::VStack(ui::HorizontalAlignment::leading, 4, rows)
                        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
                        .accessibilityLabel("Inbox")
                        .accessibilityIdentifier(std::string(kInbox))})
            .padding(16));
  });
}

// Groups inside groups, with nothing else below the window.
ui::View groupsScreen() {
  ui::View inner = ui::VStack({ui::ColorView(ui::Color::white()).frame(40, 40)})
                       .accessibilityElement(ui::AccessibilityChildBehavior::contain);
  return filling(ui::VStack({ui::VStack({inner}).accessibilityElement(ui::AccessibilityChildBehavior::contain)})
                     .accessibilityElement(ui::AccessibilityChildBehavior::contain));
}

// One colour from edge to edge, title bar included (the window has no title):
// its one text is painted in the colour it stands on.
ui::View uniformScreen() {
  ui::Color shade = ui::Color::rgb(kTitleBarShade, kTitleBarShade, kTitleBarShade);
  return filling(ui::ZStack({filling(ui::ColorView(shade)), ui::Text("Uniform").foregroundStyle(shade)}));
}

// N texts in one group, N texts in groups of 300, or N groups nested; or one
// of the named screens.
ui::View screen(const std::string& spec) {
  if (spec == "clean") return cleanScreen();
  if (spec == "groups") return groupsScreen();
  if (spec == "uniform") return uniformScreen();
  std::size_t colon = spec.find(':');
  std::string kind = spec.substr(0, colon);
  int count = colon == std::string::npos ? 0 : std::atoi(spec.c_str() + colon + 1);
  if (kind == "list") {
    std::vector<ui::View> texts;
    for (int i = 0; i < count; ++i) texts.push_back(ui::Text("Item " + std::to_string(i)));
    return ui::VStack(texts).accessibilityElement(ui::AccessibilityChildBehavior::contain);
  }
  if (kind == "rows") {
    std::vector<ui::View> rows;
    for (int first = 0; first < count; first += kRowLength) {
      std::vector<ui::View> texts;
      for (int i = first; i < std::min(count, first + kRowLength); ++i)
        texts.push_back(ui::Text("Item " + std::to_string(i)));
      rows.push_back(ui::VStack(texts).accessibilityElement(ui::AccessibilityChildBehavior::contain));
    }
    return ui::VStack(rows).accessibilityElement(ui::AccessibilityChildBehavior::contain);
  }
  if (kind == "deep") {
    ui::View view = ui::Text("Deepest");
    for (int i = 0; i < count; ++i)
      view = ui::VStack({view}).accessibilityElement(ui::AccessibilityChildBehavior::contain);
    return view;
  }
  usage(spec);
}

}  // namespace

int main(int argc, char** argv) {
  Application app({"Fixture", "org.quorbelui.ax-fixture"}, std::vector<std::string>(argv, argv + argc));
  FixtureOptions options = readOptions(app.arguments());
  ui::View content = options.screen.empty() ? testing::fixtureForm() : screen(options.screen);

  app.setMenuBar({{"File", {{"New", [] {}}, {"Open…", [] {}}, {"Close", [] {}}}},
                  {"Edit", {{"Undo", [] {}, false}, {"Copy", [] {}}, {"Paste", [] {}}}}});
  app.setExtrasMenu({{"Fixture Status", {{"Show Fixture", [] {}}}}});
  auto openWindows = [&app, &options, content] {
    for (int i = 0; i < options.windows; ++i) {
      WindowOptions window;
      window.title = i == 0 ? "Fixture" : "Fixture " + std::to_string(i + 1);
      if (options.screen == "uniform") window.title.clear();
      window.contentSize = options.contentSize;
      window.origin = {100.0 + 30 * i, 60.0 + 30 * i};
      window.canBecomeKey = !options.noKeyWindow;
      if (options.toolbar) window.toolbar = {{"Back", [] {}}, {"Share", [] {}}};
      if (options.screen == "clean")
        app.addWindow(window, std::make_unique<testing::ListRolesContent>(app.themed(content), std::string(kInbox),
                                                                         std::string(kInboxRow)));
      else
        app.addWindow(window, content);
    }
  };
  if (options.firstWindowAfterMs > 0) {
    quorbelui::foundation::MainLoop::main().scheduleTimer(std::chrono::milliseconds(options.firstWindowAfterMs),
                                                          openWindows);
  } else {
    openWindows();
  }
  if (options.busyMs > 0) {
    // The first request finds the application busy: its loop answers nothing for a while.
    auto busy = std::make_shared<bool>(true);
    app.setRequestObserver([busy, ms = options.busyMs](const AxRequest&) {
      if (!*busy) return;
      *busy = false;
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });
  }
  return app.run(
      std::chrono::seconds(options.lifetimeSeconds),
      [&options] {
        if (!options.printReady) return;
        std::printf("AX-READY %d\n", static_cast<int>(::getpid()));
        std::fflush(stdout);
      },
      !options.ignoreSigterm);
}
