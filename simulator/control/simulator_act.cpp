#include "simulator/control/simulator_act.hpp"

#include <algorithm>
#include <cmath>

#include "engine/wire/compact_delta_json.hpp"
#include "kernel/delta/tree_diff.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "platform/foundation/json_members.hpp"
#include "platform/foundation/parsed_url.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonPath;
using foundation::JsonValue;

namespace simulator_act_texts {
constexpr std::string_view kTapNeeds = "tap requires non-negative finite x and y coordinates";
constexpr std::string_view kGestureNeeds = " requires finite non-negative x, y, endX, and endY";
constexpr std::string_view kOpenURLNeeds = "open_url requires a valid URL with a scheme (e.g. myapp://route or https://...)";
constexpr std::string_view kOpenURLExit = "simctl openurl exit ";
constexpr std::string_view kNoWindowStart = "Simulator.app shows no window for '";
constexpr std::string_view kNoWindowEnd = "'; open it to dispatch pointer events";
constexpr std::string_view kNoEffectStart = "Simulator action '";
constexpr std::string_view kNoEffectEnd = "' produced no observed semantic tree change.";
constexpr std::string_view kClick = "click";
constexpr std::string_view kDrag = "drag";
}  // namespace simulator_act_texts

constexpr foundation::JsonKeys kActResultKeys{"device", "action", "delta", "quorbel"};

// Coordinates from 2^31 points on cannot be written as window point text.
constexpr double kCoordinateLimit = 2147483648.0;

bool usable(const std::optional<double>& coordinate) {
  return coordinate && std::isfinite(*coordinate) && *coordinate >= 0 && *coordinate < kCoordinateLimit;
}

// Where a device point falls in the window that shows the device: scaled by
// the window's width over the device's, the device's screen at the window's bottom.
struct WindowMapping {
  double factor = 1;
  double top = 0;

  std::string pointText(double x, double y) const {
    return std::to_string(static_cast<long long>(std::trunc(x * factor))) + "," +
           std::to_string(static_cast<long long>(std::trunc(top + y * factor)));
  }
};

struct PointerTarget {
  long pid = 0;
  long long windowIndex = 0;
  WindowMapping mapping;
};

PointerTarget pointerTarget(const SimulatorRuntime::Context& context, const SimulatorDevice& device,
                            const SemanticNode& before) {
  const long pid = SimulatorRuntime::simulatorApplicationPID(context.host);
  std::optional<SimulatorHostApp::Window> window = context.host.window(pid, device.name);
  if (!window || !(before.frame.width > 0))
    throw SimulatorRuntime::Failure::invalidAction(std::string(simulator_act_texts::kNoWindowStart) + device.name +
                                                   std::string(simulator_act_texts::kNoWindowEnd));
  WindowMapping mapping;
  mapping.factor = window->info.width / before.frame.width;
  mapping.top = std::max(0.0, window->info.height - before.frame.height * mapping.factor);
  return {pid, window->index, mapping};
}

witness::VisionInspector::ActRequest pointerRequest(const PointerTarget& target, std::string_view action,
                                                    double timeout) {
  witness::VisionInspector::ActRequest request;
  request.pid = target.pid;
  request.windowIndex = target.windowIndex;
  request.action = std::string(action);
  request.activate = true;
  request.timeout = timeout;
  return request;
}

void performAction(const SimulatorRuntime::Context& context, const SimulatorRuntime::ActArguments& arguments,
                   const SimulatorDevice& device, const SemanticNode& before) {
  using SimulatorRuntime::Failure;
  const std::optional<std::string>& value = arguments.value;
  switch (arguments.action) {
    case SimulatorAction::tap: {
      if (!usable(arguments.x) || !usable(arguments.y))
        throw Failure::invalidAction(std::string(simulator_act_texts::kTapNeeds));
      PointerTarget target = pointerTarget(context, device, before);
      witness::VisionInspector::ActRequest request =
          pointerRequest(target, simulator_act_texts::kClick, context.tool.timing.pointerTimeout);
      request.path = target.mapping.pointText(*arguments.x, *arguments.y);
      context.host.act(request);
      return;
    }
    case SimulatorAction::swipe:
    case SimulatorAction::scroll: {
      if (!usable(arguments.x) || !usable(arguments.y) || !usable(arguments.endX) || !usable(arguments.endY))
        throw Failure::invalidAction(std::string(rawValue(arguments.action)) +
                                     std::string(simulator_act_texts::kGestureNeeds));
      PointerTarget target = pointerTarget(context, device, before);
      witness::VisionInspector::ActRequest request =
          pointerRequest(target, simulator_act_texts::kDrag, context.tool.timing.pointerTimeout);
      request.path = target.mapping.pointText(*arguments.x, *arguments.y);
      request.value = target.mapping.pointText(*arguments.endX, *arguments.endY);
      context.host.act(request);
      return;
    }
    case SimulatorAction::appearance: {
      std::optional<SimulatorAppearance> appearance =
          simulatorAppearanceFromText(foundation::toLowerCase(value.value_or(std::string())));
      if (!appearance) throw Failure::invalidAppearance(value.value_or(std::string()));
      SimulatorRuntime::configureUI(context, device.udid, appearance, std::nullopt);
      return;
    }
    case SimulatorAction::contentSize: {
      std::optional<SimulatorContentSize> size = simulatorContentSizeFromText(value.value_or(std::string()));
      if (!size) throw Failure::invalidContentSize(value.value_or(std::string()));
      SimulatorRuntime::configureUI(context, device.udid, std::nullopt, size);
      return;
    }
    case SimulatorAction::openURL:
      SimulatorRuntime::openURL(context, device.udid, value.value_or(std::string()));
      return;
  }
}

bool hasScheme(const std::string& text) {
  foundation::ParsedUrl url(text);
  return url.isValid() && !foundation::ParsedUrl::component(url.uri().scheme).empty();
}

}  // namespace

void writeJson(foundation::JsonWriter& out, const SimulatorActResult& result) {
  out.beginObject();
  out.key("action");
  out.string(result.action);
  out.key("delta");
  writeJson(out, result.delta);
  out.key("device");
  writeJson(out, result.device);
  out.key("quorbel");
  writeJson(out, result.quorbel);
  out.endObject();
}

SimulatorActResult simulatorActResultFromJson(JsonValue json, const JsonPath& path) {
  foundation::JsonMembers<kActResultKeys> members(json, path);
  return {members.read("device", [](JsonValue v, const JsonPath& p) { return simulatorDeviceFromJson(v, p); }),
          members.read("action", foundation::readString),
          members.read("delta", [](JsonValue v, const JsonPath& p) { return compactDeltaFromJson(v, p); }),
          members.read("quorbel", [](JsonValue v, const JsonPath& p) { return quorbelFromJson(v, p); })};
}

namespace SimulatorRuntime {

void openURL(const Context& context, const std::string& udid, const std::string& urlString) {
  const std::string trimmed = foundation::trimWhitespace(urlString);
  if (trimmed.empty() || !hasScheme(trimmed))
    throw Failure::invalidAction(std::string(simulator_act_texts::kOpenURLNeeds));
  BoundedCommand::Result result = context.tool.run({"openurl", udid, trimmed}, context.tool.timing.openURLLimit);
  if (result.code != 0)
    throw Failure::simctlUnavailable(SimulatorTool::failureDetail(result, simulator_act_texts::kOpenURLExit));
  context.pause(context.tool.timing.afterOpenURL);
}

SimulatorActResult act(const Context& context, const ActArguments& arguments) {
  Rendered before = render(context, arguments.deviceQuery, arguments.bundleID, std::nullopt, std::nullopt);
  performAction(context, arguments, before.device, before.tree);
  context.pause(context.tool.timing.afterAction);
  Rendered after = render(context, before.device.udid, std::nullopt, std::nullopt, std::nullopt);
  const TreeDelta delta = TreeDiff::compute(before.tree, after.tree);
  Quorbel quorbel = judgeTree(after.tree, before.device, arguments.expectText);
  if (delta.isEmpty() && !arguments.expectText) {
    const std::string action(rawValue(arguments.action));
    quorbel.findings.push_back(Finding{std::string(simulator_rules::actNoEffect), Finding::Severity::warning,
                                       after.tree.id,
                                       std::string(simulator_act_texts::kNoEffectStart) + action +
                                           std::string(simulator_act_texts::kNoEffectEnd),
                                       std::nullopt});
    quorbel.status = Quorbel::derivedStatus(quorbel.findings);
  }
  return {std::move(before.device), std::string(rawValue(arguments.action)), CompactDelta(delta), std::move(quorbel)};
}

}  // namespace SimulatorRuntime
}  // namespace quorbelui::cli
