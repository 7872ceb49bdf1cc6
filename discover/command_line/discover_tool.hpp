#pragma once
// The discover program: parses its command line, runs the one command and
// writes every byte of its output through the two sinks.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "discover/command_line/discover_exit.hpp"

namespace quorbelui::discover {

// Receives one text, written unchanged; each text carries its own line feeds.
using OutputWriter = std::function<void(std::string_view)>;

namespace DiscoverTool {

// "QuorbelUI <release>, quorbelui-discover protocol <n>": the program that made a generated file.
std::string generatorText();

// Never throws: a failure is one "quorbelui-discover: ..." line on `err` and
// couldNotProduce, with nothing on `out`.
DiscoverExit run(const std::vector<std::string>& arguments, const std::optional<std::string>& generator,
                 const OutputWriter& out, const OutputWriter& err);

}  // namespace DiscoverTool
}  // namespace quorbelui::discover
