// Reading one surface of a running application into a semantic tree. The
// fixture serves a list of 4,096 texts; BM_ReadSurface reads window 0 and
// counts the bus requests the read made. It is to cost at most 1.5 times as
// many BM_Hello round trips as it made requests: the reader adds little to
// the bus it asks. The ratio is printed at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/summary_reporter.hpp"
#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "testing/temporary_folder.hpp"
#include "witness/reading/ax_reader.hpp"

namespace ax = quorbelui::platform::accessibility;
using quorbelui::witness::AXReader;
using quorbelui::witness::Surface;

namespace {

// A bus source that counts the requests made through it.
class CountingSource : public ax::BusElementSource {
 public:
  using BusElementSource::BusElementSource;
  std::size_t requests = 0;
  bool isTrusted() override { return BusElementSource::isTrusted(); }
  ax::AxResult<ax::AxValue> attribute(const ax::AxElement& element, const std::string& name) override {
    ++requests;
    return BusElementSource::attribute(element, name);
  }
  ax::AxResult<std::vector<ax::AxAnswer>> attributes(const ax::AxElement& element, const ax::AxTexts& names) override {
    ++requests;
    return BusElementSource::attributes(element, names);
  }
};

struct Served {
  quorbelui::testing::TemporaryFolder scratch{"ax-read-bench"};
  std::filesystem::path folder = scratch / "bus";
  ax::testing::FixtureProcess fixture{folder, {"--screen", "list:4096", "--lifetime", "600"}};
  CountingSource source{folder};
};

Served& served() {
  static Served instance;
  return instance;
}

std::size_t requestsPerRead = 0;

void BM_ReadSurface(benchmark::State& state) {
  Served& s = served();
  if (!s.fixture.ready()) {
    state.SkipWithError("the fixture did not start");
    return;
  }
  AXReader reader(s.source);
  std::size_t nodes = 0;
  for (auto _ : state) {
    s.source.requests = 0;
    nodes = reader.readTree(s.fixture.pid(), Surface::window(0)).flattened().size();
  }
  requestsPerRead = s.source.requests;
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["requests"] = static_cast<double>(requestsPerRead);
}
// The fastest of three repetitions counts: the machine is shared.
BENCHMARK(BM_ReadSurface)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3);

void BM_Hello(benchmark::State& state) {
  Served& s = served();
  for (auto _ : state) benchmark::DoNotOptimize(s.source.hello(s.fixture.pid()));
}
BENCHMARK(BM_Hello)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  quorbelui::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto const& times = reporter.milliseconds;
  double perRequest =
      quorbelui::bench::ratio(times, "BM_ReadSurface/repeats:3/real_time", "BM_Hello/repeats:3/real_time");
  double requests = static_cast<double>(requestsPerRead);
  std::printf("\nread surface: %zu requests; read / (requests x hello): %.2f (at most 1.5)\n", requestsPerRead,
              requests > 0 ? perRequest / requests : 0.0);
  benchmark::Shutdown();
  return 0;
}
