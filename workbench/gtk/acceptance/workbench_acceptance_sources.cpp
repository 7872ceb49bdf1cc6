// The check-source editing phase (a web check switched between its renderer
// and URL sources, compared with what lands in the checks file) and the
// consumer runs (a scenario saved, run and found in the history).

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_tree.hpp"
#include "workbench/gtk/acceptance/workbench_acceptance.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;

namespace acceptance_sources {

using Json = foundation::JsonTree;
using Dictionary = WorkbenchAcceptance::Dictionary;
using Failure = WorkbenchAcceptance::Failure;

constexpr std::string_view kEditorChecksFile = ".quorbelui/checks.json";
constexpr std::string_view kEditorChecksView = "[data-view='checks']";
constexpr std::string_view kRenamed = "Saved rendered view";
constexpr std::string_view kExpectedText = "Controlled navigation";
constexpr std::string_view kRendererSource = "document.getElementById('check-0-source').value === 'renderer'";
constexpr std::string_view kFindingShown = "document.querySelectorAll('.finding-node').length > 0";

const std::string* textMember(const Dictionary& declaration, std::string_view key) {
  auto found = declaration.find(key);
  return found != declaration.end() && found->second.isString() ? &found->second.string() : nullptr;
}

}  // namespace acceptance_sources

using namespace acceptance_sources;

WorkbenchAcceptance::Dictionary WorkbenchAcceptance::persistedCheck(const fs::path& project) {
  const Json document = Json::parse(foundation::readFile(project / kEditorChecksFile));
  const Json* checks = document.find("checks");
  if (!checks || !checks->isArray() || checks->array().size() != 1 || !checks->array().front().isObject())
    throw Failure("persisted editor declaration unavailable");
  return checks->array().front().object();
}

WorkbenchAcceptance::Dictionary WorkbenchAcceptance::editCheckSources() {
  const Dictionary original = persistedCheck(projectB);
  const std::string* kind = textMember(original, "kind");
  const std::string* runner = textMember(original, "runner");
  const std::string* subject = textMember(original, "subject");
  if (!kind || *kind != "web" || !runner || !subject) throw Failure("existing renderer declaration missing");
  const std::string rendererRunner = *runner;
  const std::string rendererSubject = *subject;

  click(std::string(kEditorChecksView));
  setValue("check-0-name", std::string(kRenamed), "input");
  saveChecksForm();
  const Dictionary renamed = persistedCheck(projectB);
  Dictionary expected = original;
  expected.insert_or_assign("name", Json(kRenamed));
  if (renamed != expected) throw Failure("name-only save changed renderer fields");
  assertions += 1;

  click(std::string(kEditorChecksView));
  waitFor(std::string(kRendererSource));
  snapshot("web-renderer");
  setValue("check-0-source", "url", "change");
  setValue("check-0-url", fixtureURL, "input");
  setValue("check-0-expectText", std::string(kExpectedText), "input");
  saveChecksForm();
  const Dictionary urlMode = persistedCheck(projectB);
  const Dictionary urlExpected = {
      {"name", Json(kRenamed)}, {"kind", "web"}, {"url", fixtureURL}, {"expectText", Json(kExpectedText)}};
  if (urlMode != urlExpected) throw Failure("URL switch retained renderer fields or lost expected text");
  assertions += 1;

  click(std::string(kEditorChecksView));
  setValue("check-0-source", "renderer", "change");
  setValue("check-0-runner", rendererRunner, "input");
  setValue("check-0-subject", rendererSubject, "input");
  saveChecksForm();
  const Dictionary restored = persistedCheck(projectB);
  if (restored != expected) throw Failure("renderer switch retained URL fields or changed the renderer");
  assertions += 1;

  return {{"renderer_original", original},
          {"renderer_renamed", renamed},
          {"url_mode", urlMode},
          {"renderer_restored", restored}};
}

void WorkbenchAcceptance::runConsumer(const std::string& scenario, const std::string& status,
                                      std::int64_t historyCount) {
  click(std::string(kEditorChecksView));
  setValue("check-0-scenario", scenario, "input");
  saveChecksForm();
  const std::optional<cli::ProjectChecks> checks = onGtkThread([this] { return host.store->checks(); });
  if (!checks || checks->checks.empty() || checks->checks.front().scenario != scenario)
    throw Failure("saved scenario differs");
  assertions += 1;

  click("#run-checks");
  waitFor("document.getElementById('verification-stage').dataset.status === '" + status +
          "' && !document.getElementById('run-checks').disabled");
  // The history is read in one go on the GTK thread; only its newest entry is kept.
  const auto newest = onGtkThread([this] {
    const auto& history = host.store->history();
    return std::make_pair(history.size(),
                          history.empty() ? std::nullopt : std::optional<WorkbenchStore::History>(history.front()));
  });
  if (newest.first != std::size_t(historyCount)) throw Failure("missing completed history entry");
  assertions += 1;
  if (!newest.second) throw Failure("consumer quorbel absent");
  const auto& report = newest.second->report;
  if (report.checks.empty() || !report.checks.front().quorbel) throw Failure("consumer quorbel absent");
  const Quorbel& quorbel = *report.checks.front().quorbel;
  if (report.status != status || quorbel.scenario != scenario)
    throw Failure("consumer result did not match the requested scenario");
  assertions += 1;
  if (status == "fail") {
    if (quorbel.findings.empty()) throw Failure("failed consumer has no cited findings");
    assertions += 1;
    waitFor(std::string(kFindingShown));
  }
  recordPhase(
      "consumer-" + status,
      {{"scenario", scenario}, {"status", report.status}, {"finding_count", std::int64_t(quorbel.findings.size())}});
  snapshot(status);
}

}  // namespace quorbelui::workbench
