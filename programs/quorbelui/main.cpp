// The entry of the command-line program: one invocation per process, served
// by the command tree in this process through the runner entry.
//
// A project that declares its own runner program will be served first by the
// runner broker and the hand-over to that runner, ahead of the command tree.

#include <exception>
#include <string>
#include <vector>

#include "cli/command_line/output_sink.hpp"
#include "cli/runtime/quorbelui_runner.hpp"
#include "platform/foundation/heap_pages.hpp"

namespace {
// Room for the tree of a large page and its quorbel without growing the heap.
constexpr std::size_t kHeapReserve = std::size_t(64) << 20;
}  // namespace

int main(int argc, char** argv) {
  quorbelui::cli::prepareStandardHandles();
  quorbelui::foundation::preferHugeHeapPages(kHeapReserve);
  try {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // No scenario catalogue is compiled into this program yet: its registry is empty.
    int status = quorbelui::cli::QuorbelUIRunner::main(quorbelui::probe::ScenarioRegistry({}), std::nullopt, arguments,
                                                       false, true);
    // A status of 2 has had its one error line already.
    if (status != 2) quorbelui::cli::closeStandardOutput();
    return status;
  } catch (const std::exception& error) {
    quorbelui::cli::writeToStandardError("quorbelui: " + std::string(error.what()) + "\n");
    return 2;
  }
}
