#include "simulator/control/simulator_runtime.hpp"

#include <thread>

#include "simulator/control/simulator_bundle_id.hpp"
#include "simulator/control/simulator_tree.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::SimulatorRuntime {
namespace {

namespace simulator_runtime_texts {
constexpr std::string_view kExit = "exit ";
constexpr std::string_view kAppearanceExit = "simctl ui appearance exit ";
constexpr std::string_view kContentSizeExit = "simctl ui content_size exit ";
constexpr std::string_view kScenarioPrefix = "simulator:";
constexpr std::string_view kExpectationStart = "Expected text '";
constexpr std::string_view kExpectationMiddle = "' was not observed on simulator '";
constexpr std::string_view kExpectationEnd = "'.";
}  // namespace simulator_runtime_texts

bool someNodeContains(const SemanticNode& tree, const std::string& text) {
  for (const SemanticNode* node : tree.flattened())
    if (node->text && node->text->find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

Context Context::standard(const std::filesystem::path& root, const std::filesystem::path& xcrunExecutable) {
  return Context{SimulatorTool{xcrunExecutable, root, SimulatorTiming{}}, SimulatorHostApp::onBus(),
                 standardSimulatorRecognizer(), [](std::chrono::milliseconds length) {
                   std::this_thread::sleep_for(length);
                 }};
}

std::vector<SimulatorDevice> listBooted(const Context& context) {
  BoundedCommand::Result result = context.tool.run({"list", "devices", "booted", "-j"}, context.tool.timing.listLimit);
  if (result.code != 0)
    throw Failure::simctlUnavailable(SimulatorTool::failureDetail(result, simulator_runtime_texts::kExit));
  return parseBootedDevices(result.output);
}

std::vector<SimulatorDevice> listBooted(const std::filesystem::path& root,
                                        const std::filesystem::path& xcrunExecutable) {
  return listBooted(Context::standard(root, xcrunExecutable));
}

void configureUI(const Context& context, const std::string& udid, std::optional<SimulatorAppearance> appearance,
                 std::optional<SimulatorContentSize> contentSize) {
  if (!appearance && !contentSize) return;
  const double limit = context.tool.timing.interfaceLimit;
  if (appearance) {
    BoundedCommand::Result result = context.tool.run({"ui", udid, "appearance", std::string(rawValue(*appearance))}, limit);
    if (result.code != 0)
      throw Failure::simctlUnavailable(SimulatorTool::failureDetail(result, simulator_runtime_texts::kAppearanceExit));
  }
  if (contentSize) {
    BoundedCommand::Result result =
        context.tool.run({"ui", udid, "content_size", std::string(rawValue(*contentSize))}, limit);
    if (result.code != 0)
      throw Failure::simctlUnavailable(
          SimulatorTool::failureDetail(result, simulator_runtime_texts::kContentSizeExit));
  }
  context.pause(context.tool.timing.afterConfigure);
}

Rendered render(const Context& context, const std::optional<std::string>& deviceQuery,
                const std::optional<std::string>& bundleID, std::optional<SimulatorAppearance> appearance,
                std::optional<SimulatorContentSize> contentSize) {
  std::optional<std::string> launching;
  if (bundleID && !foundation::trimWhitespace(*bundleID).empty()) launching = validateBundleID(*bundleID);
  SimulatorDevice device = selectDevice(deviceQuery, listBooted(context));
  configureUI(context, device.udid, appearance, contentSize);
  if (launching) {
    BoundedCommand::Result result = context.tool.run({"launch", device.udid, *launching}, context.tool.timing.launchLimit);
    if (result.code != 0)
      throw Failure::appLaunchFailed(*launching, SimulatorTool::failureDetail(result, simulator_runtime_texts::kExit));
    context.pause(context.tool.timing.afterLaunch);
  }
  SemanticNode tree = captureTree(context, device);
  if (appearance)
    tree.attributes.insert_or_assign(std::string(simulator_attributes::appearance), std::string(rawValue(*appearance)));
  if (contentSize)
    tree.attributes.insert_or_assign(std::string(simulator_attributes::contentSize),
                                     std::string(rawValue(*contentSize)));
  return {std::move(device), std::move(tree)};
}

Rendered render(const std::optional<std::string>& deviceQuery, const std::optional<std::string>& bundleID,
                std::optional<SimulatorAppearance> appearance, std::optional<SimulatorContentSize> contentSize,
                const std::filesystem::path& root, const std::filesystem::path& xcrunExecutable) {
  return render(Context::standard(root, xcrunExecutable), deviceQuery, bundleID, appearance, contentSize);
}

Quorbel verify(const Context& context, const std::optional<std::string>& deviceQuery,
               const std::optional<std::string>& bundleID, const std::optional<std::string>& expectText,
               std::optional<SimulatorAppearance> appearance, std::optional<SimulatorContentSize> contentSize) {
  Rendered rendered = render(context, deviceQuery, bundleID, appearance, contentSize);
  return judgeTree(rendered.tree, rendered.device, expectText);
}

Quorbel judgeTree(const SemanticNode& tree, const SimulatorDevice& device,
                  const std::optional<std::string>& expectText) {
  Quorbel quorbel = judgeWithStandardRules(tree, tree.frame.width, tree.frame.height,
                                           std::string(simulator_runtime_texts::kScenarioPrefix) + device.name, false);
  if (!expectText || expectText->empty() || someNodeContains(tree, *expectText)) return quorbel;
  quorbel.findings.push_back(Finding{std::string(simulator_rules::expectation), Finding::Severity::error,
                                     tree.id.empty() ? tree.structuralPath : tree.id,
                                     std::string(simulator_runtime_texts::kExpectationStart) + *expectText +
                                         std::string(simulator_runtime_texts::kExpectationMiddle) + device.name +
                                         std::string(simulator_runtime_texts::kExpectationEnd),
                                     std::nullopt});
  quorbel.status = Quorbel::derivedStatus(quorbel.findings);
  return quorbel;
}

}  // namespace quorbelui::cli::SimulatorRuntime
