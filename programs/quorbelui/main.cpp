// The entry of the command-line program: one invocation per process. In a
// project that declares its own runner program, the daemon and MCP servers
// are a broker in front of that runner, and the commands that host scenarios
// are handed over to it; otherwise the command tree in this process serves
// the command through the runner entry, over the built-in demonstration
// catalogue.

#include <exception>
#include <string>
#include <vector>

#include "runtime/output/output_sink.hpp"
#include "project/runner/project_runner.hpp"
#include "project/runner/runner_broker.hpp"
#include "cli/root/quorbelui_runner.hpp"
#include "demo-scenarios/catalog/demo_scenarios.hpp"
#include "platform/foundation/heap_pages.hpp"
#include "platform/foundation/kept_until_exit.hpp"

namespace {
// Room for the tree of a large page and its quorbel without growing the heap.
constexpr std::size_t kHeapReserve = std::size_t(64) << 20;
}  // namespace

int main(int argc, char** argv) {
  quorbelui::cli::prepareStandardHandles();
  try {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Neither the broker nor the hand-over needs the large heap.
    if (quorbelui::cli::ProjectRunnerBroker::runIfDeclared(arguments)) return 0;
    quorbelui::cli::ProjectRunner::forwardIfDeclared(arguments);
    quorbelui::foundation::preferHugeHeapPages(kHeapReserve);
    // This process runs the one command and ends: what the command leaves to the exit need not be freed.
    quorbelui::foundation::declareOneShotProcess();
    // The catalogue stands in for a project's scenarios: `list` says so.
    int status = quorbelui::cli::QuorbelUIRunner::main(quorbelui::demo::DemoScenarios::registry(), std::nullopt,
                                                       arguments, /*usesFallbackCatalog=*/true,
                                                       /*allowsExternalWitness=*/true);
    // A status of 2 has had its one error line already.
    if (status != 2) quorbelui::cli::closeStandardOutput();
    return status;
  } catch (const std::exception& error) {
    quorbelui::cli::writeToStandardError("quorbelui: " + std::string(error.what()) + "\n");
    return 2;
  }
}
