// Reading a checks file: typed decoding, then the file's rules in a fixed
// order; the first rule broken names the error.

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "live/runtime/live_request.hpp"
#include "project/checks/bounded_text.hpp"
#include "project/checks/check_matrix.hpp"
#include "project/checks/project_checks.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "simulator/control/simulator_bundle_id.hpp"
#include "simulator/control/simulator_presets.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_members.hpp"
#include "platform/foundation/unicode.hpp"
#include "web/session/web_targets.hpp"

namespace quorbelui::cli {
namespace project_checks_texts {

constexpr std::string_view kTooLarge = "check manifest too large";
constexpr std::string_view kUnsupportedFields = "check manifest contains unsupported fields";
constexpr std::string_view kCount = "checks must contain 1...100 uniquely named targets";
constexpr std::string_view kIncompatible = "check fields are incompatible with their kind or exceed limits";
constexpr std::string_view kColorScheme = "check colorScheme must be 'light' or 'dark'";
constexpr std::string_view kWidth = "check width must be 100...8192 CSS pixels";
constexpr std::string_view kViewportPair = "check viewport requires both width and height";
constexpr std::string_view kHeight = "check height must be 100...8192 CSS pixels";
constexpr std::string_view kScenario = "scenario check requires scenario";
constexpr std::string_view kAppKit = "appkit check requires runner and subject";
constexpr std::string_view kWebRunner = "web runner requires runner and subject, without URL or expectText";
constexpr std::string_view kWebURL = "web check requires an http, https or file URL without credentials";
constexpr std::string_view kLivePid = "live check requires a process ID greater than one";
constexpr std::string_view kDevice = "simulator check device must be non-empty bounded text";

std::string contentSize(const std::string& value) { return "simulator check contentSize '" + value + "' is invalid"; }

}  // namespace project_checks_texts

namespace {

using foundation::JsonPath;
using foundation::JsonValue;

constexpr std::size_t kMaximumChecks = 100;
constexpr std::size_t kNameBytes = 200;
constexpr std::size_t kDeviceBytes = 256;
constexpr std::size_t kTextBytes = 4096;
constexpr std::size_t kURLBytes = 8192;
constexpr std::int64_t kSmallestViewport = 100;
constexpr std::int64_t kLargestViewport = 8192;
constexpr double kLiveCheckTimeout = 5;

// The keys a check of each kind may hold: its base keys and its option keys.
struct CheckKindKeys {
  std::string_view kind;
  std::set<std::string_view> keys;
};

const std::array<CheckKindKeys, 5>& checkKindTable() {
  static const std::array<CheckKindKeys, 5> kTable{{
      {ProjectChecks::Check::scenarioKind, {"name", "kind", "scenario", "colorScheme", "reducedMotion", "matrix"}},
      {ProjectChecks::Check::webKind,
       {"name", "kind", "url", "expectText", "runner", "subject", "width", "height", "colorScheme", "reducedMotion",
        "matrix"}},
      {ProjectChecks::Check::appkitKind,
       {"name", "kind", "runner", "subject", "denySystemAccess", "colorScheme", "reducedMotion", "matrix"}},
      {ProjectChecks::Check::liveKind, {"name", "kind", "pid", "surface", "expectText"}},
      {ProjectChecks::Check::simulatorKind,
       {"name", "kind", "device", "bundleId", "expectText", "colorScheme", "reducedMotion", "contentSize", "matrix"}},
  }};
  return kTable;
}

[[noreturn]] void refuseChecksFile(std::string_view message) {
  throw LiveRuntimeFailure::invalidRequest(std::string(message));
}

simdjson::dom::object objectOf(JsonValue value) {
  simdjson::dom::object object;
  if (value.element().get_object().get(object) != simdjson::SUCCESS)
    refuseChecksFile(project_checks_texts::kUnsupportedFields);
  return object;
}

// The raw check objects, once the top level is known to hold "checks" alone
// (of a key given twice the last counts, as in typed reading).
std::vector<simdjson::dom::object> rawCheckObjects(JsonValue root) {
  std::optional<simdjson::dom::element> checks;
  for (auto [key, value] : objectOf(root)) {
    if (key != "checks") refuseChecksFile(project_checks_texts::kUnsupportedFields);
    checks = value;
  }
  simdjson::dom::array list;
  if (!checks || checks->get_array().get(list) != simdjson::SUCCESS)
    refuseChecksFile(project_checks_texts::kUnsupportedFields);
  std::vector<simdjson::dom::object> objects;
  for (simdjson::dom::element item : list) objects.push_back(objectOf(JsonValue(item)));
  return objects;
}

void checkCountAndNames(const std::vector<ProjectChecks::Check>& checks) {
  bool countFits = !checks.empty() && checks.size() <= kMaximumChecks;
  std::set<std::string_view> names;
  for (const ProjectChecks::Check& check : checks)
    if (!names.insert(check.name).second) countFits = false;
  if (!countFits) refuseChecksFile(project_checks_texts::kCount);
}

void checkKindAndKeys(const ProjectChecks::Check& check, simdjson::dom::object raw) {
  const auto& table = checkKindTable();
  auto row = std::find_if(table.begin(), table.end(), [&](const CheckKindKeys& r) { return r.kind == check.kind; });
  if (row == table.end()) refuseChecksFile(project_checks_texts::kIncompatible);
  for (auto [key, value] : raw)
    if (!row->keys.contains(key)) refuseChecksFile(project_checks_texts::kIncompatible);
}

void checkViewport(const ProjectChecks::Check& check) {
  auto outside = [](std::int64_t pixels) { return pixels < kSmallestViewport || pixels > kLargestViewport; };
  if (check.width && outside(*check.width)) refuseChecksFile(project_checks_texts::kWidth);
  if (check.width && !check.height) refuseChecksFile(project_checks_texts::kViewportPair);
  if (check.height && outside(*check.height)) refuseChecksFile(project_checks_texts::kHeight);
  if (check.height && !check.width) refuseChecksFile(project_checks_texts::kViewportPair);
}

void checkWebURL(const std::optional<std::string>& url) {
  if (!isBoundedText(url, kURLBytes)) refuseChecksFile(project_checks_texts::kWebURL);
  try {
    web::validateNavigationURL(*url);
  } catch (const Error&) {
    refuseChecksFile(project_checks_texts::kWebURL);
  }
}

void checkLive(const ProjectChecks::Check& check) {
  if (!check.pid || *check.pid < 2) refuseChecksFile(project_checks_texts::kLivePid);
  LiveRequest request;
  request.pid = check.pid;
  request.surface = check.surface.value_or("window:0");
  request.timeout = kLiveCheckTimeout;
  request.validatedTarget();
}

void checkSimulator(const ProjectChecks::Check& check) {
  if (check.device && !isBoundedText(check.device, kDeviceBytes)) refuseChecksFile(project_checks_texts::kDevice);
  if (check.bundleId) SimulatorRuntime::validateBundleID(*check.bundleId);
  if (check.contentSize && !simulatorContentSizeFromText(*check.contentSize))
    refuseChecksFile(project_checks_texts::contentSize(*check.contentSize));
}

void checkKindRules(const ProjectChecks::Check& check) {
  using Check = ProjectChecks::Check;
  if (check.kind == Check::scenarioKind) {
    if (!isBoundedText(check.scenario, kTextBytes)) refuseChecksFile(project_checks_texts::kScenario);
  } else if (check.kind == Check::appkitKind) {
    if (!isBoundedText(check.runner, kTextBytes) || !isBoundedText(check.subject, kTextBytes))
      refuseChecksFile(project_checks_texts::kAppKit);
  } else if (check.kind == Check::webKind && (check.runner || check.subject)) {
    if (!isBoundedText(check.runner, kTextBytes) || !isBoundedText(check.subject, kTextBytes) || check.url ||
        check.expectText)
      refuseChecksFile(project_checks_texts::kWebRunner);
  } else if (check.kind == Check::webKind) {
    checkWebURL(check.url);
  } else if (check.kind == Check::liveKind) {
    checkLive(check);
  } else {
    checkSimulator(check);
  }
}

void checkOne(const ProjectChecks::Check& check, simdjson::dom::object raw) {
  checkKindAndKeys(check, raw);
  if (!isBoundedText(check.name, kNameBytes)) refuseChecksFile(project_checks_texts::kIncompatible);
  if (check.expectText && !isBoundedText(check.expectText, kTextBytes))
    refuseChecksFile(project_checks_texts::kIncompatible);
  if (check.colorScheme && !CheckMatrix::acceptedColorSchemes().contains(foundation::toLowerCase(*check.colorScheme)))
    refuseChecksFile(project_checks_texts::kColorScheme);
  checkViewport(check);
  checkKindRules(check);
}

constexpr foundation::JsonKeys kChecksFileKeys{"checks"};

}  // namespace

ProjectChecks ProjectChecks::decode(std::string_view bytes) { return decodeAndValidate(bytes); }

ProjectChecks ProjectChecks::decodeAndValidate(std::string_view bytes) {
  if (bytes.size() > maximumBytes) refuseChecksFile(project_checks_texts::kTooLarge);
  foundation::JsonDocument document = foundation::parseJson(bytes);
  const JsonPath root;
  foundation::JsonMembers<kChecksFileKeys> members(document.root(), root);
  ProjectChecks decoded;
  decoded.checks = members.read("checks", [](JsonValue value, const JsonPath& path) {
    return foundation::readJsonList<Check>(
        value, path, [](JsonValue item, const JsonPath& at) { return projectCheckFromJson(item, at); });
  });
  std::vector<simdjson::dom::object> raw = rawCheckObjects(document.root());
  checkCountAndNames(decoded.checks);
  for (std::size_t i = 0; i < decoded.checks.size(); ++i) checkOne(decoded.checks[i], raw[i]);
  return decoded;
}

ProjectChecks ProjectChecks::decodeFile(const std::filesystem::path& path) {
  return decode(foundation::readFilePrefix(path, maximumBytes));
}

}  // namespace quorbelui::cli
