// The state message of the workbench page: twenty saved reports whose
// quorbels carry trees of 10,000 nodes, written once compact (the floor) and
// as the bridge delivers it (the members with "type", streamed through
// base64 into the script text).

#include <benchmark/benchmark.h>

#include <memory>

#include "generated_tree.hpp"
#include "paired_runs.hpp"
#include "platform/foundation/json.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/core/bridge/workbench_bridge.hpp"

namespace {

using namespace quorbelui;
using namespace quorbelui::workbench;

// Keeps the length of each script, so that the writing is not optimised away.
class DiscardingPage : public PageView {
 public:
  void evaluate(const std::string& script, EvaluationDone) override { bytes += script.size(); }
  std::optional<std::string> uri() const override { return std::nullopt; }
  bool loading() const override { return false; }
  void removeMessageHandler() override {}
  std::size_t bytes = 0;
};

void BM_StateMessageAgainstOneCompactWrite(benchmark::State& state) {
  quorbelui::testing::TemporaryFolder folder{"bench-workbench"};
  auto store = std::make_shared<WorkbenchStore>(folder / "state.json");
  for (int i = 0; i < 20; ++i) {
    Quorbel quorbel("scenario", {}, std::chrono::system_clock::now(), bench::generatedTree(10000));
    cli::ProjectCheckReport report({cli::ProjectCheckReport::Entry{"check", "pass", std::move(quorbel), std::nullopt}});
    store->record(report, "/project");
  }
  WorkbenchStore::Saved saved{store->projects(), store->selectedProject(), store->history(), store->setupCompleted()};
  auto page = std::make_shared<DiscardingPage>();
  WorkbenchSetupInstaller installer({folder.path(), folder.path(), folder.path(), std::nullopt, folder / "ledger", {}});
  auto bridge = WorkbenchBridge::create({store, folder / "quorbelui", folder / "index.html", installer, {}, {}, {}, {}});
  bridge->attach(page);
  std::size_t floorBytes = 0;
  quorbelui::bench::compare(
      state,
      [&] {
        floorBytes += foundation::jsonText(saved).size();
        return true;
      },
      [&] {
        bridge->pushState();
        return true;
      },
      "compact_write_ms", "state_script_ms");
  benchmark::DoNotOptimize(floorBytes);
  benchmark::DoNotOptimize(page->bytes);
}
BENCHMARK(BM_StateMessageAgainstOneCompactWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
