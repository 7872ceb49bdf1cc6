#include "cli/commands/simulator_subcommand.hpp"

#include <array>

#include "simulator/control/simulator_command.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kSimulatorCommandName = "simulator";
constexpr std::string_view kSimulatorAbstract =
    "List or semantically verify booted iOS, iPadOS, and visionOS simulators via xcrun simctl.";
constexpr std::string_view kSimulatorDefaultSubcommand = "verify";

constexpr std::string_view kListDevicesAbstract = "List booted iOS, iPadOS, and visionOS simulators as JSON.";
constexpr std::string_view kRenderDeviceAbstract =
    "Capture and emit the semantic tree for a booted iOS or visionOS simulator.";
constexpr std::string_view kVerifyDeviceAbstract =
    "Capture, OCR/color-sample, and semantically judge a booted iOS or visionOS simulator.";
constexpr std::string_view kActDeviceAbstract =
    "Perform a simulator action (tap, swipe, scroll, appearance, content_size) and observe the delta.";

constexpr std::string_view kSimulatorDeviceHelp = "Target simulator: 'booted' (default), device name substring, or UDID.";
constexpr std::string_view kRenderBundleHelp = "Optional app bundle identifier to launch before rendering.";
constexpr std::string_view kVerifyBundleHelp = "Optional app bundle identifier to launch before judging.";
constexpr std::string_view kActBundleHelp = "Optional app bundle identifier to launch before acting.";
constexpr std::string_view kVerifyExpectHelp = "Optional text that must appear on the simulator screen.";
constexpr std::string_view kActExpectHelp = "Optional text that must appear after acting.";
constexpr std::string_view kSimulatorAppearanceHelp = "Optional appearance preset: light or dark.";
constexpr std::string_view kSimulatorContentSizeHelp = "Optional Dynamic Type preset (e.g. large, accessibility-large).";
constexpr std::string_view kSimulatorActionHelp = "Action verb: tap, swipe, scroll, appearance, content_size.";
constexpr std::string_view kSimulatorValueHelp = "Value for appearance (light|dark) or content_size.";
constexpr std::string_view kSimulatorXHelp = "Start X coordinate in window points (for tap/swipe/scroll).";
constexpr std::string_view kSimulatorYHelp = "Start Y coordinate in window points (for tap/swipe/scroll).";
constexpr std::string_view kSimulatorEndXHelp = "End X coordinate for swipe/scroll.";
constexpr std::string_view kSimulatorEndYHelp = "End Y coordinate for swipe/scroll.";
constexpr std::string_view kSimulatorNoHelp = "";

template <std::size_t N>
std::vector<std::string_view> choices(const std::array<std::string_view, N>& values) {
  return {values.begin(), values.end()};
}

// The parser has accepted only raw values or nothing.
SimulatorCommand::Options presetOptions(const std::string& device, const std::optional<std::string>& bundleID,
                                        const std::string& appearance, const std::string& contentSize, bool pretty) {
  SimulatorCommand::Options options;
  options.target.deviceQuery = device;
  options.target.bundleID = bundleID;
  if (!appearance.empty()) options.appearance = simulatorAppearanceFromText(appearance);
  if (!contentSize.empty()) options.contentSize = simulatorContentSizeFromText(contentSize);
  options.pretty = pretty;
  return options;
}

int runSimulator(SimulatorCommand::Kind kind, const SimulatorCommand::Options& options) {
  StandardOutput output;
  return rawValue(SimulatorCommand::run(kind, options, SimulatorCommand::standardContext, output));
}

}  // namespace

QuorbelUITool::Simulator::Simulator()
    : list_(std::make_unique<ListDevices>()),
      render_(std::make_unique<RenderDevice>()),
      verify_(std::make_unique<VerifyDevice>()),
      act_(std::make_unique<ActDevice>()) {}
QuorbelUITool::Simulator::~Simulator() = default;

std::string_view QuorbelUITool::Simulator::commandName() const { return kSimulatorCommandName; }
std::string_view QuorbelUITool::Simulator::abstract() const { return kSimulatorAbstract; }
void QuorbelUITool::Simulator::declare(CommandDeclaration&) {}
int QuorbelUITool::Simulator::run() { return rawValue(ExitCode::couldNotVerify); }
std::vector<Subcommand*> QuorbelUITool::Simulator::subcommands() {
  return {list_.get(), render_.get(), verify_.get(), act_.get()};
}
std::string_view QuorbelUITool::Simulator::defaultSubcommand() const { return kSimulatorDefaultSubcommand; }

std::string_view QuorbelUITool::Simulator::ListDevices::commandName() const { return "list"; }
std::string_view QuorbelUITool::Simulator::ListDevices::abstract() const { return kListDevicesAbstract; }
void QuorbelUITool::Simulator::ListDevices::declare(CommandDeclaration& declaration) {
  declaration.flag("--pretty", pretty, kSimulatorNoHelp);
}
int QuorbelUITool::Simulator::ListDevices::run() {
  SimulatorCommand::Options options;
  options.pretty = pretty;
  return runSimulator(SimulatorCommand::Kind::list, options);
}

std::string_view QuorbelUITool::Simulator::RenderDevice::commandName() const { return "render"; }
std::string_view QuorbelUITool::Simulator::RenderDevice::abstract() const { return kRenderDeviceAbstract; }
void QuorbelUITool::Simulator::RenderDevice::declare(CommandDeclaration& declaration) {
  declaration.option("--device", device, kSimulatorDeviceHelp);
  declaration.option("--bundle-id", bundleID, kRenderBundleHelp);
  declaration.choiceOption("--appearance", appearance, choices(simulatorAppearanceRawValues), kSimulatorAppearanceHelp);
  declaration.choiceOption("--content-size", contentSize, choices(simulatorContentSizeRawValues),
                           kSimulatorContentSizeHelp);
  declaration.flag("--pretty", pretty, kSimulatorNoHelp);
}
int QuorbelUITool::Simulator::RenderDevice::run() {
  return runSimulator(SimulatorCommand::Kind::render,
                      presetOptions(device, bundleID, appearance, contentSize, pretty));
}

std::string_view QuorbelUITool::Simulator::VerifyDevice::commandName() const { return "verify"; }
std::string_view QuorbelUITool::Simulator::VerifyDevice::abstract() const { return kVerifyDeviceAbstract; }
void QuorbelUITool::Simulator::VerifyDevice::declare(CommandDeclaration& declaration) {
  declaration.option("--device", device, kSimulatorDeviceHelp);
  declaration.option("--bundle-id", bundleID, kVerifyBundleHelp);
  declaration.option("--expect-text", expectText, kVerifyExpectHelp);
  declaration.choiceOption("--appearance", appearance, choices(simulatorAppearanceRawValues), kSimulatorAppearanceHelp);
  declaration.choiceOption("--content-size", contentSize, choices(simulatorContentSizeRawValues),
                           kSimulatorContentSizeHelp);
  declaration.flag("--pretty", pretty, kSimulatorNoHelp);
}
int QuorbelUITool::Simulator::VerifyDevice::run() {
  SimulatorCommand::Options options = presetOptions(device, bundleID, appearance, contentSize, pretty);
  options.target.expectText = expectText;
  return runSimulator(SimulatorCommand::Kind::verify, options);
}

std::string_view QuorbelUITool::Simulator::ActDevice::commandName() const { return "act"; }
std::string_view QuorbelUITool::Simulator::ActDevice::abstract() const { return kActDeviceAbstract; }
void QuorbelUITool::Simulator::ActDevice::declare(CommandDeclaration& declaration) {
  declaration.option("--device", device, kSimulatorDeviceHelp);
  declaration.option("--bundle-id", bundleID, kActBundleHelp);
  declaration.requiredChoiceOption("--action", action, choices(simulatorActionRawValues), kSimulatorActionHelp);
  declaration.option("--value", value, kSimulatorValueHelp);
  declaration.option("--x", x, kSimulatorXHelp);
  declaration.option("--y", y, kSimulatorYHelp);
  declaration.option("--end-x", endX, kSimulatorEndXHelp);
  declaration.option("--end-y", endY, kSimulatorEndYHelp);
  declaration.option("--expect-text", expectText, kActExpectHelp);
  declaration.flag("--pretty", pretty, kSimulatorNoHelp);
}
int QuorbelUITool::Simulator::ActDevice::run() {
  SimulatorCommand::Options options;
  options.target = {device, bundleID, *simulatorActionFromText(action), value, x, y, endX, endY, expectText};
  options.pretty = pretty;
  return runSimulator(SimulatorCommand::Kind::act, options);
}

}  // namespace quorbelui::cli
