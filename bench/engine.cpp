// The engine's verify of a scenario of 200 probed rows, beside the same
// work done by hand (a host from the registry entry, the settle wait and
// RuleEngine::run): what the engine adds must stay small. And a sweep of 12
// variants beside 12 verifies of the same scenario: one host per cell either way.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/probed_rows.hpp"
#include "engine/scenario/quorbel_engine.hpp"
#include "kernel/lint/rule_engine.hpp"

namespace {

namespace ui = quorbelui::platform::ui;
using quorbelui::BaselineStore;
using quorbelui::RuleEngine;
using quorbelui::SemanticNode;
using quorbelui::Size;
using quorbelui::cli::QuorbelEngine;
using quorbelui::foundation::MainLoop;
using quorbelui::foundation::ManualTimeSource;
using quorbelui::probe::ScenarioEntry;
using quorbelui::probe::ScenarioRegistry;
using quorbelui::probe::Variant;

constexpr int kRows = 200;
constexpr double kDeadline = 3.0;

struct Bench {
  MainLoop loop{std::make_shared<ManualTimeSource>()};
  ScenarioRegistry registry{
      {ScenarioEntry(Size{390, 4096}, [] { return std::make_shared<quorbelui::bench::ProbedRows>(kRows); })}};
  QuorbelEngine engine{registry, BaselineStore::standard("/nonexistent-bench-root"), true,
                       nullptr,  quorbelui::cli::WitnessAccess::standard(),          loop};
};

std::vector<Variant> twelveVariants() {
  return Variant::matrix({"en_US", "de_DE", "ar_SA"}, {ui::ColorScheme::light, ui::ColorScheme::dark},
                         {ui::DynamicTypeSize::medium, ui::DynamicTypeSize::accessibility3}, {}, {});
}

void engineVerify(benchmark::State& state) {
  Bench bench;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        bench.engine.verify("probed-rows", RuleEngine::standardRules(), false, std::nullopt, kDeadline, false, false));
}
BENCHMARK(engineVerify)->Unit(benchmark::kMillisecond);

void hostSettleAndRulesByHand(benchmark::State& state) {
  Bench bench;
  for (auto _ : state) {
    const ScenarioEntry entry = *bench.registry.entry("probed-rows");
    auto host = entry.host(entry.viewport(), kDeadline, std::nullopt, bench.loop);
    auto capture = host->settledTree();
    const SemanticNode& tree = std::get<SemanticNode>(capture.value);
    benchmark::DoNotOptimize(RuleEngine::run(RuleEngine::standardRules(), tree,
                                             quorbelui::LintContext::macOS(tree.frame, "probed-rows"), false));
  }
}
BENCHMARK(hostSettleAndRulesByHand)->Unit(benchmark::kMillisecond);

void sweepOfTwelveVariants(benchmark::State& state) {
  Bench bench;
  const std::vector<Variant> variants = twelveVariants();
  for (auto _ : state)
    benchmark::DoNotOptimize(bench.engine.sweep("probed-rows", variants, RuleEngine::standardRules(), kDeadline));
}
BENCHMARK(sweepOfTwelveVariants)->Unit(benchmark::kMillisecond);

void twelveVerifies(benchmark::State& state) {
  Bench bench;
  for (auto _ : state)
    for (int i = 0; i < 12; ++i)
      benchmark::DoNotOptimize(bench.engine.verify("probed-rows", RuleEngine::standardRules(), false, std::nullopt,
                                                   kDeadline, false, false));
}
BENCHMARK(twelveVerifies)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
