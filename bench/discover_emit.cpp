// Subject emission over a generated project of 1,000 files whose views read
// environment objects, take fixture samples and nested project types, and use
// each other. BM_CensusOnly scans the sources held in memory; BM_CensusAndEmit
// scans them and emits the subjects file. The two together should stay within
// twice the census alone.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/swift_package.hpp"
#include "discover/scan/source_scan.hpp"
#include "discover/emission/subject_emission.hpp"

namespace {

using namespace quorbelui;

// One file: the generated screen, plus a store, a nested settings type, a
// sample and two views that use the views of neighbouring files.
std::string emissionFile(std::size_t index, std::size_t files) {
  std::string n = std::to_string(index);
  std::string next = std::to_string((index + 1) % files);
  std::string other = std::to_string((index * 7 + 3) % files);
  std::string text = bench::swiftFile(index);
  text += "\nfinal class Store" + n + ": ObservableObject {\n  init() {}\n}\n";
  text += "struct Settings" + n + " {\n  struct Theme {\n    var accent: Color\n    var scale: Double\n  }\n";
  text += "  let theme: Theme\n  let style: Style" + n + "\n  let count: Int\n}\n";
  text += "extension QuorbelFixtures {\n  static let settings" + n + ": Settings" + n + " = Settings" + n +
          "(theme: .init(accent: .red, scale: 1), style: .plain, count: 1)\n}\n";
  text += "struct Panel" + n + ": View {\n  @EnvironmentObject var store: Store" + n + "\n  let settings: Settings" +
          n + "\n  let title: String\n  var body: some View { Row" + next + "(label: title) }\n}\n";
  text += "struct Row" + n + ": View {\n  @EnvironmentObject var store: Store" + n + "\n  let label: String\n";
  text += "  var body: some View { HStack { Text(label); Panel" + other + "(settings: QuorbelFixtures.settings" +
          other + ", title: label) } }\n}\n";
  return text;
}

std::vector<discover::SourceFile> const& emissionSources(std::size_t files) {
  static std::vector<discover::SourceFile> sources;
  if (sources.size() != files + 1) {
    sources.clear();
    sources.push_back({"Sources/Views/QuorbelFixtures.swift", "enum QuorbelFixtures {}\n"});
    for (std::size_t i = 0; i < files; ++i)
      sources.push_back({"Sources/Views/Screen" + std::to_string(i) + ".swift", emissionFile(i, files)});
  }
  return sources;
}

void BM_CensusOnly(benchmark::State& state) {
  std::vector<discover::SourceFile> const& sources = emissionSources(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    discover::TypedCensus::Scan scan = discover::TypedCensus::scan("/bench", sources, {});
    benchmark::DoNotOptimize(scan);
  }
}
BENCHMARK(BM_CensusOnly)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CensusAndEmit(benchmark::State& state) {
  std::vector<discover::SourceFile> const& sources = emissionSources(static_cast<std::size_t>(state.range(0)));
  discover::TypedSubjectEmitter::Options const options{{}, {"Views"}, "/bench/out/Subjects.swift", "bench"};
  std::size_t subjects = 0;
  for (auto _ : state) {
    discover::TypedCensus::Scan scan = discover::TypedCensus::scan("/bench", sources, {});
    discover::TypedSubjectEmitter::Emission emission =
        discover::TypedSubjectEmitter::emit(scan.report, scan.index, options);
    subjects = emission.summary.subjects.size();
    benchmark::DoNotOptimize(emission);
  }
  state.counters["subjects"] = static_cast<double>(subjects);
}
BENCHMARK(BM_CensusAndEmit)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
