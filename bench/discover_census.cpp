// The census scan of a generated package of four targets. BM_CensusScan walks
// the folder, reads every file, collects its facts, builds the project index
// and derives the census; BM_WalkAndRead only walks the same folder and reads
// each file, the floor the scan builds on. The scan should stay within four
// times the floor at 1,000 files and grow at most twelvefold to 10,000 files.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/swift_package.hpp"
#include "discover/scan/source_scan.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace {

using namespace quorbelui;

constexpr std::string_view kTargets[] = {"App", "Core", "Views", "Widgets"};

constexpr std::string_view kManifest = R"(// swift-tools-version:5.9
import PackageDescription

let package = Package(
  name: "Bench",
  targets: [
    .executableTarget(name: "App", dependencies: ["Core", "Views"]),
    .target(name: "Core"),
    .target(name: "Views", dependencies: ["Core"]),
    .target(name: "Widgets", path: "Sources/Widgets"),
  ]
)
)";

// A package of `files` generated sources spread over the four targets, made once per size.
std::filesystem::path const& packageFolder(std::size_t files) {
  static std::map<std::size_t, std::unique_ptr<testing::TemporaryFolder>> folders;
  std::unique_ptr<testing::TemporaryFolder>& folder = folders[files];
  if (!folder) {
    folder = std::make_unique<testing::TemporaryFolder>("quorbelui-bench-census");
    foundation::writeFileAtomically(folder->path() / "Package.swift", kManifest);
    for (std::size_t i = 0; i < files; ++i) {
      std::filesystem::path dir =
          folder->path() / "Sources" / std::string(kTargets[i % 4]) / ("Group" + std::to_string(i / 40));
      std::filesystem::create_directories(dir);
      foundation::writeFileAtomically(dir / ("Screen" + std::to_string(i) + ".swift"), bench::swiftFile(i));
    }
  }
  return folder->path();
}

void BM_CensusScan(benchmark::State& state) {
  std::string root = packageFolder(static_cast<std::size_t>(state.range(0))).string();
  for (auto _ : state) {
    discover::TypedCensus::Scan scan = discover::TypedCensus::scan(root, std::nullopt);
    benchmark::DoNotOptimize(scan);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CensusScan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WalkAndRead(benchmark::State& state) {
  std::filesystem::path const& root = packageFolder(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".swift") continue;
      bytes += foundation::readFile(entry.path()).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkAndRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
