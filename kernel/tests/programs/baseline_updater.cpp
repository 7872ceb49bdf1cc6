// Replaces the baseline of one scenario over and over until it is killed:
//   baseline_updater <store root> <scenario>
// Writes one byte to standard output once it is set up and starts updating
// when one byte arrives on standard input, so that the starter can start it
// ahead and time its kill from the go. Ends with status 1 and one line on
// standard error when an update fails.

#include <cstdio>
#include <exception>
#include <string>

#include <signal.h>
#include <sys/prctl.h>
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
  // Dies with its starter; a starter that died before this closed the pipe, so no go arrives.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  char go = 0;
  if (::write(STDOUT_FILENO, "r", 1) != 1 || ::read(STDIN_FILENO, &go, 1) != 1) return 1;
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
