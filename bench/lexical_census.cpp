// The lexical census of a generated tree of Swift sources: 2,000 files of
// about 10 KB (20 MB), 5,000 views, half of them named by one registering
// file. BM_LexicalCensus scans the folder (walk, read, mask, declarations,
// families, coverage); BM_ReadAndMask walks the same folder, reads every file
// and masks it, the floor the census builds on. The census should stay
// within twice the floor, and ten times the input within twelve times the time.
// BM_HostileSource censuses one file of a repeated shape (a generic clause
// never closed, or bodies that never close, each inside the one before);
// ten times the file should take about ten times the time.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "front_ends/discover/screen_census.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace {

using namespace quorbelui;

constexpr std::size_t kFileBytes = 10 * 1024;

// The name of the k-th view of file i.
std::string viewName(std::size_t file, std::size_t k) {
  return "Screen" + std::to_string(file) + "V" + std::to_string(k);
}

// Two or three views: an argument-free one, one that needs data, and on even files an AppKit view;
// padded with comments, string literals and helpers to about 10 KB.
std::string swiftSource(std::size_t i, std::size_t views) {
  std::string text = "import SwiftUI\nimport AppKit\n\n/* Generated screen " + std::to_string(i) +
                     " /* nested */ with struct Fake: View { } inside */\n";
  for (std::size_t k = 0; k < views; ++k) {
    const std::string name = viewName(i, k);
    if (k == 2) {
      text += "final class " + name + ": NSView {\n  override var isFlipped: Bool { true }\n}\n\n";
      continue;
    }
    text += "public struct " + name + ": View {\n";
    if (k == 1) text += "  let title: String\n  @Binding var on: Bool\n";
    text += "  @State private var count = 0\n  var body: some View {\n    VStack {\n      Text(\"" + name +
            " \\(count)\")\n      Button(\"Add\") { count += 1 }\n    }\n  }\n}\n\n";
  }
  std::size_t line = 0;
  while (text.size() < kFileBytes) {
    text += "// Helper " + std::to_string(line) + ": formats a value; \"quoted\" words stay in the comment.\n";
    text += "func helper" + std::to_string(i) + "_" + std::to_string(line) +
            "(_ value: Int) -> String { \"value: \\(value) { not a brace }\" }\n";
    ++line;
  }
  return text;
}

// A folder of `files` sources and one registering file naming every other view, made once per size.
std::filesystem::path const& sourceFolder(std::size_t files) {
  static std::map<std::size_t, std::unique_ptr<testing::TemporaryFolder>> folders;
  std::unique_ptr<testing::TemporaryFolder>& folder = folders[files];
  if (!folder) {
    folder = std::make_unique<testing::TemporaryFolder>("quorbelui-bench-lexical");
    std::string registry = "import QuorbelUI\n\nlet registry = ScenarioRegistry([\n";
    std::size_t view = 0;
    for (std::size_t i = 0; i < files; ++i) {
      const std::size_t views = i % 2 == 0 ? 3 : 2;
      std::filesystem::path dir =
          folder->path() / "Sources" / ("Module" + std::to_string(i % 8)) / ("Group" + std::to_string(i / 50));
      std::filesystem::create_directories(dir);
      foundation::writeFileAtomically(dir / (viewName(i, 0) + ".swift"), swiftSource(i, views));
      for (std::size_t k = 0; k < views; ++k, ++view)
        if (view % 2 == 0)
          registry += "  ScenarioEntry(name: \"" + viewName(i, k) + "\") { " + viewName(i, k) + "() },\n";
    }
    registry += "])\n";
    foundation::writeFileAtomically(folder->path() / "Sources/Registry.swift", registry);
  }
  return folder->path();
}

void BM_LexicalCensus(benchmark::State& state) {
  std::filesystem::path const& root = sourceFolder(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    cli::ScreenCensus::Report report = cli::ScreenCensus::scan(root, std::nullopt);
    benchmark::DoNotOptimize(report);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LexicalCensus)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ReadAndMask(benchmark::State& state) {
  std::filesystem::path const& root = sourceFolder(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".swift") continue;
      bytes += cli::ScreenCensus::masked(foundation::readFile(entry.path())).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndMask)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_HostileSource(benchmark::State& state) {
  const char* shape = state.range(0) == 0 ? "struct A< " : "struct A: View {\n";
  std::string text;
  for (std::int64_t i = 0; i < state.range(1); ++i) text += shape;
  for (auto _ : state) {
    cli::ScreenCensus::Report report = cli::ScreenCensus::census("/bench", {{"A.swift", text}});
    benchmark::DoNotOptimize(report);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_HostileSource)
    ->Args({0, 6400})
    ->Args({0, 64000})
    ->Args({1, 4000})
    ->Args({1, 40000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
