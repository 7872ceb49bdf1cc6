#include "discover/command_line/program_line.hpp"

namespace quorbelui::discover {
namespace {

constexpr std::string_view kPrefix = "quorbelui-discover: ";

}  // namespace

std::string programLine(std::string_view text) {
  std::string line(kPrefix);
  line += text;
  line += '\n';
  return line;
}

}  // namespace quorbelui::discover
