#include "demo-scenarios/report/demo_report.hpp"

#include <chrono>

#include "demo-scenarios/catalog/demo_scenarios.hpp"
#include "demo-scenarios/report/demo_report_error.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "platform/foundation/json_writer.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::demo {

std::vector<Quorbel> DemoReport::quorbels(double deadline, foundation::MainLoop& loop) {
  std::vector<Quorbel> result;
  for (const auto& entry : DemoScenarios::all()) {
    const auto host = entry.makeHost(entry.recommendedViewport, deadline, loop);
    const auto start = std::chrono::steady_clock::now();
    const SemanticNode tree = host->currentTree();
    const std::chrono::duration<double, std::milli> settled = std::chrono::steady_clock::now() - start;
    // The root's frame is the viewport (a side of 0 means the root's own).
    Quorbel quorbel = judgeWithStandardRules(tree, 0, 0, host->scenarioName(), true);
    quorbel.timing.settleMs = settled.count();
    result.push_back(std::move(quorbel));
  }
  return result;
}

std::string DemoReport::renderJSON(double deadline, foundation::MainLoop& loop) {
  const std::vector<Quorbel> all = quorbels(deadline, loop);
  JsonWriter out(foundation::JsonStyle::pretty);
  out.beginArray();
  for (const auto& quorbel : all) writeJson(out, quorbel);
  out.endArray();
  std::string text = out.take();
  if (!foundation::isValidUtf8(text)) throw DemoReportError::outputWasNotUTF8(text.size());
  return text;
}

}  // namespace quorbelui::demo
