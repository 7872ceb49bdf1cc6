// The inbound half of the bridge: which page messages count, and what each
// action does.

#include "workbench/core/bridge/workbench_bridge.hpp"

#include "platform/foundation/unicode.hpp"
#include "workbench/core/log/workbench_log.hpp"

namespace quorbelui::workbench {

using foundation::JsonValue;

namespace {

namespace dispatch_texts {
constexpr std::string_view kGenericError = "The request could not be completed. Check the target fields and try again.";
constexpr std::string_view kSelectBeforeRecording = "Select a project before saving a recorded flow.";
constexpr std::string_view kMessageTooLarge = "a page message over 4 MiB was dropped";
constexpr std::string_view kDefaultExportFormat = "sarif";
}  // namespace dispatch_texts
using namespace dispatch_texts;

// A member of the action object; none when missing.
std::optional<simdjson::dom::element> member(JsonValue body, std::string_view key) {
  simdjson::dom::element value;
  if (body.element().get_object().at_key(key).get(value) != simdjson::SUCCESS) return std::nullopt;
  return value;
}

std::optional<std::string> stringField(JsonValue body, std::string_view key) {
  auto value = member(body, key);
  std::string_view text;
  if (!value || value->get_string().get(text) != simdjson::SUCCESS) return std::nullopt;
  return foundation::toNFC(text);
}

std::optional<bool> boolField(JsonValue body, std::string_view key) {
  auto value = member(body, key);
  bool flag;
  if (!value || value->get_bool().get(flag) != simdjson::SUCCESS) return std::nullopt;
  return flag;
}

std::optional<double> numberField(JsonValue body, std::string_view key) {
  auto value = member(body, key);
  double number;
  if (!value || value->get_double().get(number) != simdjson::SUCCESS) return std::nullopt;
  return number;
}

// An array of strings; a field holding anything else counts as absent.
std::optional<std::vector<std::string>> stringsField(JsonValue body, std::string_view key) {
  auto value = member(body, key);
  simdjson::dom::array array;
  if (!value || value->get_array().get(array) != simdjson::SUCCESS) return std::nullopt;
  std::vector<std::string> out;
  for (simdjson::dom::element item : array) {
    std::string_view text;
    if (item.get_string().get(text) != simdjson::SUCCESS) return std::nullopt;
    out.push_back(foundation::toNFC(text));
  }
  return out;
}

// The compact text of {"checks": array} when the field is an array of objects.
std::optional<std::string> checksDocument(JsonValue body) {
  auto value = member(body, "checks");
  simdjson::dom::array array;
  if (!value || value->get_array().get(array) != simdjson::SUCCESS) return std::nullopt;
  for (simdjson::dom::element item : array)
    if (!item.is_object()) return std::nullopt;
  return "{\"checks\":" + simdjson::minify(*value) + "}";
}

}  // namespace

void WorkbenchBridge::handleMessage(std::string_view body) {
  if (body.size() > maximumMessageBytes) {
    logLine(kMessageTooLarge);
    return;
  }
  auto view = view_.lock();
  if (!view || view->loading() || !isTrustedPage(view->uri(), true)) return;
  std::optional<foundation::JsonDocument> document;
  try {
    document.emplace(foundation::parseJson(body));
  } catch (const std::exception&) {
    return;
  }
  JsonValue root = document->root();
  if (!root.element().is_object()) return;
  auto action = stringField(root, "action");
  if (!action) return;
  dispatch(*action, root);
}

void WorkbenchBridge::dispatch(std::string_view action, JsonValue body) {
  if (action == "ready") return handleReady();
  if (action == "openDocs" || action == "openFeedback") {
    const std::string& address = action == "openDocs" ? settings_.docsURL : settings_.feedbackURL;
    if (!address.empty() && desktop_) desktop_->openURI(address);
    return;
  }
  if (action == "openSetup") return openSetup(false);
  if (action == "installSetup")
    return installSetup(stringsField(body, "targets"), boolField(body, "installCLI").value_or(true));
  if (action == "completeSetup") {
    try {
      store_->markSetupCompleted(true);
    } catch (const std::exception&) {
      return sendError(kGenericError);
    }
    send(R"({"mode":"closed","type":"setup"})");
    return pushState();
  }
  if (action == "chooseProject") return chooseProject();
  if (action == "selectProject") {
    auto project = stringField(body, "project");
    if (running() || !project) return sendError(kGenericError);
    try {
      store_->select(*project);
    } catch (const std::exception&) {
      return sendError(kGenericError);
    }
    return pushState();
  }
  if (action == "saveChecks") {
    auto document = checksDocument(body);
    if (running() || !document) return sendError(kGenericError);
    try {
      store_->saveChecks(*document);
    } catch (const std::exception&) {
      return sendError(kGenericError);
    }
    return pushState();
  }
  if (action == "run") return runChecks(boolField(body, "matrix").value_or(false));
  if (action == "cancel") return cancel();
  if (action == "exportReport")
    return handleExportReport(stringField(body, "format").value_or(std::string(kDefaultExportFormat)));
  if (action == "runFlowFile") return runFlowFile(stringField(body, "path"));
  if (action == "recordFlow") {
    if (!store_->selectedProject()) return sendError(kSelectBeforeRecording);
    RecordFlowRequest request;
    request.name = stringField(body, "name");
    request.scenario = stringField(body, "scenario");
    request.url = stringField(body, "url");
    request.app = stringField(body, "app");
    request.expectText = stringField(body, "expectText");
    request.live = boolField(body, "live").value_or(false);
    request.duration = numberField(body, "duration").value_or(5.0);
    request.actions = stringsField(body, "actions").value_or(std::vector<std::string>{});
    return recordFlow(request, *store_->selectedProject());
  }
  sendError(kGenericError);
}

}  // namespace quorbelui::workbench
