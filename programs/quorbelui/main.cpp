// The entry of the command-line program: one invocation per process, served
// by the command tree in this process.
//
// A project that declares its own runner program will be served first by the
// runner broker and the hand-over to that runner, ahead of the command tree.

#include <exception>
#include <string>

#include "cli/output_sink.hpp"
#include "cli/root_command.hpp"

int main(int argc, char** argv) {
  try {
    return quorbelui::cli::QuorbelUITool::main(argc, argv);
  } catch (const std::exception& error) {
    quorbelui::cli::writeToStandardError("quorbelui: " + std::string(error.what()) + "\n");
    return 2;
  }
}
