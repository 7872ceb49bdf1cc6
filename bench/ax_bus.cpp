// Reading a running application's elements over the accessibility bus. The
// fixture serves a group of 1,024 and one of 4,096 texts; BM_ReadEveryElement
// reads every element of each, one `attributes` request an element (twelve
// names, the children among them): the 4,096 run is to cost at most 4.5
// times the 1,024 run. BM_Attributes12 (one twelve-name request) is to cost
// at most two BM_Hello requests. Both ratios are printed at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/summary_reporter.hpp"
#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "testing/temporary_folder.hpp"

namespace ax = quorbelui::platform::accessibility;

namespace {

const ax::AxTexts kTwelveNames{"AXRole",    "AXSubrole", "AXRoleDescription", "AXTitle", "AXDescription", "AXValue",
                               "AXEnabled", "AXFocused", "AXPosition",        "AXSize",  "AXParent",      "AXChildren"};

// One fixture a screen, started on first use and ended with the program.
struct ServedScreen {
  quorbelui::testing::TemporaryFolder scratch{"ax-bench"};
  std::unique_ptr<ax::testing::FixtureProcess> fixture;
  std::unique_ptr<ax::BusElementSource> source;
};

ServedScreen& screen(int count) {
  static std::map<int, std::unique_ptr<ServedScreen>> screens;
  auto& slot = screens[count];
  if (!slot) {
    slot = std::make_unique<ServedScreen>();
    std::filesystem::path folder = slot->scratch / "bus";
    slot->fixture = std::make_unique<ax::testing::FixtureProcess>(
        folder, std::vector<std::string>{"--screen", "list:" + std::to_string(count), "--lifetime", "600"});
    slot->source = std::make_unique<ax::BusElementSource>(folder);
  }
  return *slot;
}

// Reads every element from the application down; gives how many were read.
std::size_t readEveryElement(ax::BusElementSource& source, long pid) {
  std::vector<ax::AxElement> pending{ax::applicationElement(pid)};
  std::size_t read = 0;
  while (!pending.empty()) {
    ax::AxElement element = pending.back();
    pending.pop_back();
    ax::AxResult<std::vector<ax::AxAnswer>> answers = source.attributes(element, kTwelveNames);
    if (!answers.ok()) continue;
    ++read;
    const std::optional<ax::AxValue>& children = answers.value->back().value;
    if (children)
      for (ax::AxElementRef child : std::get<ax::AxElementList>(*children)) pending.push_back({pid, child});
  }
  return read;
}

void BM_ReadEveryElement(benchmark::State& state) {
  ServedScreen& served = screen(static_cast<int>(state.range(0)));
  if (!served.fixture->ready()) {
    state.SkipWithError("the fixture did not start");
    return;
  }
  std::size_t read = 0;
  for (auto _ : state) read = readEveryElement(*served.source, served.fixture->pid());
  state.counters["elements"] = static_cast<double>(read);
}
// The fastest of three repetitions counts: the machine is shared.
BENCHMARK(BM_ReadEveryElement)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

void BM_Hello(benchmark::State& state) {
  ServedScreen& served = screen(1024);
  for (auto _ : state) benchmark::DoNotOptimize(served.source->hello(served.fixture->pid()));
}
BENCHMARK(BM_Hello)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3);

void BM_Attributes12(benchmark::State& state) {
  ServedScreen& served = screen(1024);
  ax::AxElement application = ax::applicationElement(served.fixture->pid());
  for (auto _ : state) benchmark::DoNotOptimize(served.source->attributes(application, kTwelveNames));
}
BENCHMARK(BM_Attributes12)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  quorbelui::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto const& times = reporter.milliseconds;
  std::printf("\nread 4096 / read 1024: %.2f (at most 4.5)\n",
              quorbelui::bench::ratio(times, "BM_ReadEveryElement/4096/repeats:3/real_time",
                                      "BM_ReadEveryElement/1024/repeats:3/real_time"));
  std::printf("12-name attributes / hello: %.2f (at most 2)\n",
              quorbelui::bench::ratio(times, "BM_Attributes12/repeats:3/real_time", "BM_Hello/repeats:3/real_time"));
  benchmark::Shutdown();
  return 0;
}
