#include "server/methods/simulator_methods.hpp"

#include "server/vocabulary/daemon_method_failure.hpp"
#include "simulator/control/simulator_act.hpp"
#include "simulator/control/simulator_command.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {

namespace simulator_methods_texts {
constexpr std::string_view kList = "simulator_list";
constexpr std::string_view kRender = "simulator_render";
constexpr std::string_view kVerify = "simulator_verify";
constexpr std::string_view kAct = "simulator_act";
constexpr std::string_view kNeedsAction = "simulator_act requires action in: ";
constexpr std::string_view kFailurePrefix = "simulator-unavailable: ";
constexpr std::string_view kUnavailableRule = "simulator-unavailable";
constexpr std::string_view kRootNode = "simulator-root";
constexpr std::string_view kUnavailableMessage = "Simulator operation could not be completed: ";
}  // namespace simulator_methods_texts


std::string actionChoices() {
  std::string text;
  for (std::string_view value : simulatorActionRawValues) text += (text.empty() ? "" : ", ") + std::string(value);
  return text;
}

DaemonResult perform(const DaemonRequest& request, const std::function<SimulatorRuntime::Context()>& makeContext) {
  const SimulatorRequest payload = request.simulator.value_or(SimulatorRequest{});
  std::optional<SimulatorAppearance> appearance;
  if (payload.appearance) {
    appearance = simulatorAppearanceFromText(foundation::toLowerCase(*payload.appearance));
    if (!appearance) throw SimulatorRuntime::Failure::invalidAppearance(*payload.appearance);
  }
  std::optional<SimulatorContentSize> contentSize;
  if (payload.contentSize) {
    contentSize = simulatorContentSizeFromText(*payload.contentSize);
    if (!contentSize) throw SimulatorRuntime::Failure::invalidContentSize(*payload.contentSize);
  }
  const SimulatorRuntime::Context context = makeContext();
  if (request.method == simulator_methods_texts::kList) return SimulatorDeviceList{SimulatorRuntime::listBooted(context)};
  if (request.method == simulator_methods_texts::kRender)
    return SimulatorRuntime::render(context, payload.device, payload.bundleId, appearance, contentSize).tree;
  if (request.method == simulator_methods_texts::kVerify) {
    SimulatorRuntime::Rendered rendered =
        SimulatorRuntime::render(context, payload.device, payload.bundleId, appearance, contentSize);
    return SimulatorRuntime::judgeTree(rendered.tree, rendered.device, payload.expectText);
  }
  std::optional<SimulatorAction> action;
  if (payload.action) action = simulatorActionFromText(foundation::toLowerCase(*payload.action));
  if (!action) throw SimulatorRuntime::Failure::invalidAction(std::string(simulator_methods_texts::kNeedsAction) + actionChoices());
  return SimulatorRuntime::act(context, {payload.device, payload.bundleId, *action, payload.value, payload.x, payload.y,
                                         payload.endX, payload.endY, payload.expectText});
}

}  // namespace

DaemonResult handleSimulator(const DaemonRequest& request,
                             const std::function<SimulatorRuntime::Context()>& context) {
  try {
    return perform(request, context);
  } catch (const std::exception& failure) {
    const std::string text = failure.what();
    throw DaemonMethodFailure(std::string(simulator_methods_texts::kFailurePrefix) + text,
                              {Finding{std::string(simulator_methods_texts::kUnavailableRule), Finding::Severity::warning,
                                       std::string(simulator_methods_texts::kRootNode), std::string(simulator_methods_texts::kUnavailableMessage) + text,
                                       std::nullopt}});
  }
}

std::vector<DaemonMethod> simulatorMethods(std::function<SimulatorRuntime::Context()> context) {
  DaemonMethod method;
  method.names = {simulator_methods_texts::kList, simulator_methods_texts::kRender, simulator_methods_texts::kVerify, simulator_methods_texts::kAct};
  method.thread = MethodThread::mainLoop;
  method.refusal = [](const DaemonRequest&) -> std::optional<std::string> { return std::nullopt; };
  method.run = [context = std::move(context)](const DaemonRequest& request, const QuorbelEngine&,
                                              const DaemonPixelPlaces&, foundation::CancellationToken) {
    return handleSimulator(request, context);
  };
  return {std::move(method)};
}

std::vector<DaemonMethod> simulatorMethods() { return simulatorMethods(SimulatorCommand::standardContext); }

}  // namespace quorbelui::cli
