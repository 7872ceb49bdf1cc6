#include "workbench/core/bridge/workbench_bridge.hpp"

#include <cstdlib>

#include "platform/foundation/base64.hpp"
#include "platform/foundation/main_loop.hpp"
#include "platform/foundation/release_version.hpp"
#include "workbench/core/bridge/origin_rule.hpp"
#include "workbench/core/log/workbench_log.hpp"
#include "workbench/core/runs/runtime_check_runner.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;
using foundation::JsonWriter;

namespace {

namespace bridge_texts {
constexpr std::string_view kScriptHead =
    "window.quorbelui?.receive(JSON.parse(new TextDecoder().decode(Uint8Array.from(atob('";
constexpr std::string_view kScriptTail = "'),c=>c.charCodeAt(0)))))";
constexpr std::string_view kNotDisplayed = "The verification result could not be displayed.";
constexpr std::string_view kNotDelivered = "QuorbelUI workbench could not deliver a UI update";
constexpr std::string_view kInvalidChecks =
    "The project's checks file is invalid. Edit its checks or choose another project.";
constexpr std::string_view kFolderNotAdded = "This folder could not be added.";
}  // namespace bridge_texts
using namespace bridge_texts;

fs::path temporaryFolder(const std::optional<fs::path>& given) {
  if (given) return *given;
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && fs::path(tmp).is_absolute()) return tmp;
  return "/tmp";
}

WorkbenchSetupInstaller chosenInstaller(const WorkbenchBridge::Setup& setup) {
  if (setup.installer) return *setup.installer;
  return WorkbenchSetupInstaller::standard(setup.executable);
}

}  // namespace

WorkbenchBridge::WorkbenchBridge(Setup setup)
    : store_(std::move(setup.store)),
      executable_(setup.executable),
      page_(setup.page.lexically_normal()),
      settings_(std::move(setup.settings)),
      desktop_(std::move(setup.desktop)),
      runner_(setup.runner ? std::move(setup.runner) : runtimeCheckRunner()),
      temporaryDirectory_(temporaryFolder(setup.temporaryDirectory)),
      installer_(chosenInstaller(setup)) {}

std::shared_ptr<WorkbenchBridge> WorkbenchBridge::create(Setup setup) {
  return std::shared_ptr<WorkbenchBridge>(new WorkbenchBridge(std::move(setup)));
}

void WorkbenchBridge::attach(std::weak_ptr<PageView> view) { view_ = std::move(view); }

bool WorkbenchBridge::isTrustedPage(const std::optional<std::string>& uri, bool mainFrame) const {
  return isTrustedPageURI(uri, mainFrame, page_);
}

bool WorkbenchBridge::allowsNavigation(const std::optional<std::string>& uri, bool mainFrame) const {
  return isTrustedPage(uri, mainFrame);
}

std::string WorkbenchBridge::deliveryScript(std::string_view messageJson) {
  std::string script(kScriptHead);
  foundation::Base64Encoder encoder(script);
  encoder.append(messageJson);
  encoder.finish();
  script += kScriptTail;
  return script;
}

namespace {

void evaluateIn(const std::weak_ptr<PageView>& weakView, const std::string& script) {
  auto view = weakView.lock();
  if (!view) return;
  view->evaluate(script, [](PageEvaluation outcome) {
    if (!outcome.succeeded()) logLine(kNotDelivered);
  });
}

}  // namespace

void WorkbenchBridge::send(std::string_view messageJson) { evaluateIn(view_, deliveryScript(messageJson)); }

void WorkbenchBridge::sendError(std::string_view message) {
  sendWritten([&](JsonWriter& out) {
    out.beginObject();
    out.key("message");
    out.string(message);
    out.key("type");
    out.string("error");
    out.endObject();
  });
}

void WorkbenchBridge::sendWritten(const std::function<void(JsonWriter&)>& write) {
  if (view_.expired()) return;
  try {
    JsonWriter check = JsonWriter::checking();
    write(check);
  } catch (const std::exception&) {
    sendError(kNotDisplayed);
    return;
  }
  std::string script(kScriptHead);
  foundation::Base64Encoder encoder(script);
  JsonWriter out(foundation::JsonStyle::compact, [&encoder](std::string_view chunk) { encoder.append(chunk); });
  write(out);
  encoder.append(out.take());
  encoder.finish();
  script += kScriptTail;
  evaluateIn(view_, script);
}

void WorkbenchBridge::pushState() {
  std::optional<cli::ProjectChecks> checks;
  bool invalid = false;
  try {
    checks = store_->checks();
  } catch (const std::exception&) {
    invalid = true;
  }
  const WorkbenchStore& store = *store_;
  sendWritten([&](JsonWriter& out) {
    out.beginObject();
    out.key("checks");
    out.beginArray();
    if (checks)
      for (const auto& check : checks->checks) cli::writeJson(out, check);
    out.endArray();
    out.key("history");
    foundation::writeJsonList(out, store.history());
    out.key("projects");
    foundation::writeJsonList(out, store.projects());
    foundation::writeOptionalMember(out, "selectedProject", store.selectedProject());
    out.key("type");
    out.string("state");
    out.key("version");
    out.string(foundation::ReleaseVersion::current);
    out.endObject();
  });
  if (store.loadError()) sendError(*store.loadError());
  if (invalid) sendError(kInvalidChecks);
}

void WorkbenchBridge::addChosenFolder(const std::optional<fs::path>& folder) {
  if (!folder) return;
  try {
    store_->addProject(*folder);
  } catch (const std::exception&) {
    sendError(kFolderNotAdded);
    return;
  }
  pushState();
}

void WorkbenchBridge::handleReady() {
  pushState();
  if (store_->projects().empty() && !store_->setupCompleted())
    sendEncoded("setup", "status", installer_.inspect(false));
}

void WorkbenchBridge::openSetup(bool) { sendEncoded("setup", "status", installer_.inspect(store_->setupCompleted())); }

}  // namespace quorbelui::workbench
