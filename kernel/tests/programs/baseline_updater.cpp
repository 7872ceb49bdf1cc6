// Replaces the baseline of one scenario over and over until it is killed:
//   baseline_updater <store root> <scenario>
// Writes one byte to standard output just before the first update, so that
// the starter can time its kill from there. Ends with status 1 and one line on
// standard error when an update fails.

#include <cstdio>
#include <exception>
#include <string>

#include <unistd.h>

#include "kernel/baseline/baseline_store.hpp"

int main(int argc, char** argv) {
  using namespace quorbelui;
  if (argc != 3) {
    std::fprintf(stderr, "usage: baseline_updater <store root> <scenario>\n");
    return 2;
  }
  BaselineStore store = BaselineStore::standard(argv[1]);
  std::string scenario = argv[2];
  std::string self = std::to_string(::getpid());
  SemanticNode tree;
  tree.id = "screen";
  tree.children.emplace_back().id = "title";
  if (::write(STDOUT_FILENO, "u", 1) != 1) return 1;
  try {
    for (unsigned long round = 0;; ++round) {
      tree.children[0].text = self + "-" + std::to_string(round);
      store.update(scenario, tree, true);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "baseline_updater: %s\n", error.what());
    return 1;
  }
}
