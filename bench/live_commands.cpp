// The live commands over their primitives, on the accessibility fixture.
//
// - BM_InspectCommand prints the fixture form's tree through `inspect` on a
//   pid; BM_ReadSurfaceAndJson reads the same surface with the reader and
//   writes the tree's JSON. The command is to cost at most 1.1 times as much.
// - BM_SweepCommand sweeps four locale cells of a fresh instance each;
//   BM_DirectCells launches, reads, judges and ends four instances with the
//   launcher, reader and rule engine directly. Again at most 1.1.
//
// The ratios are printed at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/summary_reporter.hpp"
#include "runtime/output/output_sink.hpp"
#include "cli/commands/inspect_command.hpp"
#include "cli/commands/live_sweep_command.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "testing/build_paths.hpp"
#include "testing/temporary_folder.hpp"
#include "witness/launcher/app_launcher.hpp"
#include "witness/reading/ax_reader.hpp"

namespace ax = quorbelui::platform::accessibility;
namespace cli = quorbelui::cli;
using quorbelui::witness::AppLauncher;
using quorbelui::witness::AXReader;
using quorbelui::witness::Surface;

namespace {

const std::vector<std::string> kLocales{"de_DE", "en_US", "fr_FR", "ja_JP"};

// Keeps nothing: what a command prints is not the cost measured.
class DiscardingOutput final : public cli::OutputSink {
 public:
  void writeOut(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
  void writeError(std::string_view) override {}
};

struct Served {
  quorbelui::testing::TemporaryFolder scratch{"live-commands-bench"};
  std::filesystem::path folder = scratch / "bus";
  ax::testing::FixtureProcess fixture{folder, {"--lifetime", "600"}};
  std::string application = quorbelui::testing::binaryDir() + "/test-programs/ax_fixture";
  // The commands' services find the bus where the fixture serves.
  bool busChosen = ::setenv("QUORBELUI_AX_DIR", folder.c_str(), 1) == 0;
  cli::LiveServices services = cli::LiveServices::standard();
  ax::BusElementSource source{folder};
  AXReader reader{source};
};

Served& served() {
  static Served instance;
  return instance;
}

void BM_InspectCommand(benchmark::State& state) {
  Served& s = served();
  if (!s.fixture.ready()) return state.SkipWithError("the fixture did not start");
  cli::InspectCommand command;
  command.target.pid = s.fixture.pid();
  DiscardingOutput output;
  for (auto _ : state) command.perform(s.services, output, false);
}
BENCHMARK(BM_InspectCommand)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3);

void BM_ReadSurfaceAndJson(benchmark::State& state) {
  Served& s = served();
  if (!s.fixture.ready()) return state.SkipWithError("the fixture did not start");
  for (auto _ : state)
    benchmark::DoNotOptimize(
        quorbelui::writeSemanticNode(s.reader.readSurface(s.fixture.pid(), Surface::window(0)).tree));
}
BENCHMARK(BM_ReadSurfaceAndJson)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3);

void BM_SweepCommand(benchmark::State& state) {
  Served& s = served();
  cli::LiveTarget target{std::nullopt, s.application, {}, {}, 30, "window:0"};
  cli::LiveSweepCommand command{target, kLocales, {}, {}, false, [] { return false; }};
  DiscardingOutput output;
  for (auto _ : state)
    if (command.perform(s.services, output, false) != cli::ExitCode::pass) state.SkipWithError("a cell did not pass");
}
BENCHMARK(BM_SweepCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

void BM_DirectCells(benchmark::State& state) {
  Served& s = served();
  AppLauncher launcher(s.reader, s.folder);
  for (auto _ : state)
    for (const std::string& locale : kLocales) {
      long pid = launcher.launch(s.application, AppLauncher::variantArguments(locale, std::nullopt), {},
                                 Surface::window(0), 30);
      quorbelui::SemanticNode tree = s.reader.readTree(pid, Surface::window(0));
      benchmark::DoNotOptimize(quorbelui::judgeWithStandardRules(tree, 0, 0, "sweep " + locale, false));
      launcher.terminate(pid);
    }
}
BENCHMARK(BM_DirectCells)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  quorbelui::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto const& times = reporter.milliseconds;
  std::printf("\ninspect / (read + JSON): %.3f (at most 1.1)\n",
              quorbelui::bench::ratio(times, "BM_InspectCommand/repeats:3/real_time",
                                      "BM_ReadSurfaceAndJson/repeats:3/real_time"));
  std::printf("sweep of 4 cells / 4 x (launch, read, judge, end): %.3f (at most 1.1)\n",
              quorbelui::bench::ratio(times, "BM_SweepCommand/iterations:1/repeats:3/real_time",
                                      "BM_DirectCells/iterations:1/repeats:3/real_time"));
  benchmark::Shutdown();
  return 0;
}
