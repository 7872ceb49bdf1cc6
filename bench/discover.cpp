// Reading Swift sources into declaration facts. BM_CollectFacts turns 1,000
// generated files held in memory into facts; BM_ReadFiles walks a folder of
// the same files and reads each one, the floor that the census scan adds
// facts to. BM_Pathological runs one stressing construct at 1 MiB and 10 MiB,
// whose times should grow in proportion.
//
// The summary after the runs gives collect over read, and for each construct
// its time at 10 MiB over its time at 1 MiB (the fastest repetition of each).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/summary_reporter.hpp"
#include "bench/swift_package.hpp"
#include "discover/facts/file_facts.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace {

using namespace quorbelui;

constexpr std::size_t kFiles = 1000;

std::vector<std::string> const& package() {
  static std::vector<std::string> const texts = bench::swiftPackage(kFiles);
  return texts;
}

std::size_t bytesOf(std::vector<std::string> const& texts) {
  std::size_t bytes = 0;
  for (std::string const& text : texts) bytes += text.size();
  return bytes;
}

void BM_CollectFacts(benchmark::State& state) {
  std::vector<std::string> const& texts = package();
  for (auto _ : state) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      discover::FileFacts facts =
          discover::FileFacts::collect("Sources/App/Screen" + std::to_string(i) + ".swift", texts[i]);
      benchmark::DoNotOptimize(facts);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesOf(texts)));
}
BENCHMARK(BM_CollectFacts)->Unit(benchmark::kMillisecond);

void BM_ReadFiles(benchmark::State& state) {
  testing::TemporaryFolder folder("quorbelui-bench-discover");
  std::vector<std::string> const& texts = package();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::filesystem::path dir = folder.path() / ("Module" + std::to_string(i % 10));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / ("Screen" + std::to_string(i) + ".swift"), std::ios::binary) << texts[i];
  }
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
      if (!entry.is_regular_file() || entry.path().extension() != ".swift") continue;
      bytes += foundation::readFile(entry.path()).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesOf(texts)));
}
BENCHMARK(BM_ReadFiles)->Unit(benchmark::kMillisecond);

void BM_Pathological(benchmark::State& state) {
  auto pathology = static_cast<bench::Pathology>(state.range(0));
  std::string text = bench::pathologicalText(pathology, static_cast<std::size_t>(state.range(1)) << 20);
  for (auto _ : state) benchmark::DoNotOptimize(discover::FileFacts::collect("P.swift", text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Pathological)
    ->ArgNames({"kind", "MiB"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 10}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  quorbelui::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto const& times = reporter.milliseconds;
  std::printf("\ncollect / read files: %.2f\n", quorbelui::bench::ratio(times, "BM_CollectFacts", "BM_ReadFiles"));
  char const* kinds[] = {"nested brackets", "#if lines", "long interpolated string", "small structs",
                         "unclosed comment"};
  for (int kind = 0; kind < 5; ++kind) {
    std::string name = "BM_Pathological/kind:" + std::to_string(kind) + "/MiB:";
    std::printf("%-26s 10 MiB / 1 MiB: %.2f\n", kinds[kind], quorbelui::bench::ratio(times, name + "10", name + "1"));
  }
  benchmark::Shutdown();
  return 0;
}
