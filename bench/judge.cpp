// Judging a tree with the standard rules, beside reading the same tree from
// JSON, for generated page-like trees of 1,000, 10,000 and 100,000 nodes; and
// judging crowds of nodes on one spot, whose overlaps the rules count rather
// than list (3,000 and 30,000 siblings; 100 and 1,000 groups of 1,000 leaves).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "kernel/lint/rule_engine.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace {

using quorbelui::LintContext;
using quorbelui::Rect;
using quorbelui::Role;
using quorbelui::RuleEngine;
using quorbelui::SemanticNode;

// Sections of list rows at mixed depths; row contents often spill into the
// next row or onto their neighbours, so the overlap rules have work to do.
class PageGenerator {
 public:
  explicit PageGenerator(std::size_t nodeCount) : target_(nodeCount), random_(20231114) {}

  SemanticNode page() {
    SemanticNode root = make("page", Role::Kind::container, Rect{0, 0, 390, 0});
    std::size_t count = 1;
    double y = 0;
    while (count < target_) {
      int nesting = between(0, 3);
      SemanticNode section = makeSection(y, nesting, count);
      y = section.frame.maxY() + 16;
      root.children.push_back(std::move(section));
    }
    root.frame.height = y;
    return root.withAssignedStructuralPaths("root");
  }

 private:
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

  SemanticNode make(std::string id, Role role, Rect frame) {
    SemanticNode node;
    node.id = std::move(id);
    node.role = std::move(role);
    node.frame = frame;
    return node;
  }

  std::string nextID(const char* prefix) { return prefix + std::to_string(serial_++); }

  SemanticNode makeSection(double y, int nesting, std::size_t& count) {
    SemanticNode section = make(nextID("section"), Role::Kind::list, Rect{0, y, 390, 0});
    ++count;
    SemanticNode* parent = &section;
    for (int level = 0; level < nesting && count < target_; ++level) {
      parent->children.push_back(make(chance(0.5) ? nextID("group") : "", Role::Kind::container, Rect{0, y, 390, 0}));
      ++count;
      parent = &parent->children.back();
    }
    int rows = between(4, 30);
    double rowY = y;
    for (int r = 0; r < rows && count < target_; ++r) {
      parent->children.push_back(makeRow(rowY, count));
      rowY += parent->children.back().frame.height + (chance(0.8) ? 8 : between(2, 20));
    }
    // Containers enclose what they hold.
    for (SemanticNode* node = &section; node;) {
      node->frame.height = rowY - y;
      node = node->children.empty() || node->children.front().role.kind() != Role::Kind::container ? nullptr
                                                                                                      : &node->children.front();
    }
    return section;
  }

  SemanticNode makeRow(double y, std::size_t& count) {
    SemanticNode row = make(chance(0.7) ? nextID("row") : "", Role::Kind::listRow, Rect{0, y, 390, 44});
    ++count;
    int cells = between(2, 6);
    double x = 8;
    for (int c = 0; c < cells && count < target_; ++c) {
      double width = between(30, 120);
      if (x + width > 382) break;
      double height = chance(0.1) ? between(46, 70) : between(16, 40);  // some spill into the next row
      double overlap = chance(0.2) ? between(1, 12) : 0;               // some overlap their neighbour
      Rect frame{x - overlap, y + (chance(0.1) ? between(1, 3) : 2), width, height};
      if (chance(0.15) && count + 3 < target_) {
        SemanticNode stack = make(nextID("stack"), Role::Kind::container, frame);
        ++count;
        for (int i = 0; i < 2; ++i) {
          stack.children.push_back(leaf(Rect{frame.x, frame.y + i * frame.height / 2, frame.width, frame.height / 2}));
          ++count;
        }
        row.children.push_back(std::move(stack));
      } else {
        row.children.push_back(leaf(frame));
        ++count;
      }
      x += width + between(0, 12);
    }
    return row;
  }

  SemanticNode leaf(Rect frame) {
    int kind = between(0, 9);
    if (kind < 6) {
      SemanticNode text = make(chance(0.8) ? nextID("text") : "", Role::Kind::text, frame);
      text.text = "Label";
      std::int64_t lines = chance(0.1) ? 2 : 1;
      text.textMetrics = quorbelui::TextMetrics{frame.width * (chance(0.1) ? 1.3 : 0.9), 1, lines};
      if (chance(0.2)) text.attributes.emplace("color.contrast", 2.0 + between(0, 60) / 10.0);
      return text;
    }
    if (kind < 9) return make(nextID("button"), Role::Kind::button, frame);
    return make("", Role::Kind::image, frame);
  }

  std::size_t target_;
  std::mt19937 random_;
  std::size_t serial_ = 0;
};

struct Page {
  SemanticNode tree;
  std::string json;
  LintContext context;
};

const Page& page(std::size_t nodes) {
  static std::map<std::size_t, Page> pages;
  auto it = pages.find(nodes);
  if (it == pages.end()) {
    SemanticNode tree = PageGenerator(nodes).page();
    std::string json = quorbelui::writeSemanticNode(tree);
    LintContext context = LintContext::macOS(tree.frame, "bench");
    it = pages.emplace(nodes, Page{std::move(tree), std::move(json), context}).first;
  }
  return it->second;
}

void judge(benchmark::State& state) {
  const Page& p = page(static_cast<std::size_t>(state.range(0)));
  std::size_t findings = 0;
  for (auto _ : state) {
    quorbelui::Quorbel quorbel = RuleEngine::run(RuleEngine::standardRules(), p.tree, p.context, false);
    findings = quorbel.findings.size();
    benchmark::DoNotOptimize(quorbel);
  }
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["nodes"] = static_cast<double>(p.tree.flattened().size());
}

void readJson(benchmark::State& state) {
  const Page& p = page(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(quorbelui::readSemanticNode(p.json));
  state.counters["bytes"] = static_cast<double>(p.json.size());
}

SemanticNode spot(std::string id, Role role) {
  SemanticNode node;
  node.id = std::move(id);
  node.role = std::move(role);
  node.frame = Rect{0, 0, 10, 10};
  return node;
}

// `siblings` nodes on one 10 x 10 frame under a root.
SemanticNode crowd(std::size_t siblings) {
  SemanticNode root = spot("root", Role::Kind::container);
  root.frame = Rect{0, 0, 390, 844};
  for (std::size_t i = 0; i < siblings; ++i) root.children.push_back(spot("s" + std::to_string(i), Role::Kind::text));
  return root;
}

// `groups` containers of 1,000 leaves each, all on one spot.
SemanticNode crowdedGroups(std::size_t groups) {
  SemanticNode root = spot("root", Role::Kind::container);
  root.frame = Rect{0, 0, 390, 844};
  for (std::size_t g = 0; g < groups; ++g) {
    root.children.push_back(spot("g" + std::to_string(g), Role::Kind::container));
    root.children.back().children.assign(1000, spot("", Role::Kind::text));
  }
  return root;
}

void judgeTree(benchmark::State& state, const SemanticNode& tree) {
  LintContext context = LintContext::macOS(Rect{0, 0, 390, 844}, "bench");
  std::size_t findings = 0;
  for (auto _ : state) {
    quorbelui::Quorbel quorbel = RuleEngine::run(RuleEngine::standardRules(), tree, context, false);
    findings = quorbel.findings.size();
    benchmark::DoNotOptimize(quorbel);
  }
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["nodes"] = static_cast<double>(tree.flattened().size());
}

void judgeCrowd(benchmark::State& state) { judgeTree(state, crowd(static_cast<std::size_t>(state.range(0)))); }

void judgeCrowdedGroups(benchmark::State& state) {
  judgeTree(state, crowdedGroups(static_cast<std::size_t>(state.range(0))));
}

BENCHMARK(judge)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(judgeCrowd)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(judgeCrowdedGroups)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(readJson)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Keeps the console output and collects the times for the summary table
// (the fastest of the repetitions asked for with --benchmark_repetitions).
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      std::string name = run.run_name.function_name;
      long nodes = std::stol(run.run_name.args);
      // The fastest repetition is the one least disturbed by other work on the machine.
      auto [it, added] = milliseconds[name].try_emplace(nodes, run.GetAdjustedRealTime());  // in the unit set above
      if (!added) it->second = std::min(it->second, run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, std::map<long, double>> milliseconds;
};

}  // namespace

int main(int argc, char** argv) {
  // Keep freed memory in the process, as a long-running judge would, so the
  // times measure the work and not the kernel handing out fresh pages again.
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%10s %14s %14s %8s\n", "nodes", "judge ms", "read JSON ms", "ratio");
  for (const auto& [nodes, judgeMs] : reporter.milliseconds["judge"]) {
    double readMs = reporter.milliseconds["readJson"][nodes];
    std::printf("%10ld %14.2f %14.2f %8.2f\n", nodes, judgeMs, readMs, readMs > 0 ? judgeMs / readMs : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
