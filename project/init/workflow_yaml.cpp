#include "project/init/workflow_yaml.hpp"

#include <array>
#include <cstdio>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::ProjectInitializer {
namespace {

constexpr std::string_view kWorkflowTitle = "QuorbelUI Verification (";

// Every line after the first.
constexpr std::array<std::string_view, 26> kWorkflowBody{
    "",
    "on:",
    "  pull_request:",
    "  push:",
    "    branches: [main]",
    "",
    "permissions:",
    "  contents: read",
    "  security-events: write",
    "",
    "jobs:",
    "  quorbelui:",
    "    runs-on: ubuntu-24.04",
    "    steps:",
    "      - uses: actions/checkout@v4",
    "",
    "      - name: Verify UI with QuorbelUI",
    "        uses: qorim-dev/quorbelui-action@v1",
    "        with:",
    "          args: check --format sarif --output quorbelui-results.sarif",
    "",
    "      - name: Upload QuorbelUI SARIF",
    "        if: always()",
    "        uses: github/codeql-action/upload-sarif@v3",
    "        with:",
    "          sarif_file: quorbelui-results.sarif",
};

// Characters that leave a plain scalar plain wherever they stand in the title.
bool isPlainNameCharacter(char32_t point) {
  return foundation::isLetterOrDigit(point) || point == ' ' || point == '.' || point == '_' || point == '-';
}

// Characters a double-quoted scalar must not hold as they are: controls,
// the YAML line breaks beyond line feed, and the non-characters.
bool needsEscape(char32_t point) {
  return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029 || point == 0xFEFF ||
         point == 0xFFFE || point == 0xFFFF;
}

std::string escapedForDoubleQuotes(std::string_view text) {
  std::string out;
  for (char32_t point : foundation::codePoints(text)) {
    if (point == '\\' || point == '"') {
      out += '\\';
      out += static_cast<char>(point);
    } else if (point == '\r') {
      out += "\\r";
    } else if (point == '\t') {
      out += "\\t";
    } else if (needsEscape(point)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(point));
      out += escape;
    } else {
      foundation::appendUtf8(out, point);
    }
  }
  return out;
}

std::string titleLine(std::string_view projectName) {
  std::string name(projectName);
  for (char& c : name)
    if (c == '\n') c = ' ';
  const std::vector<char32_t> points = foundation::codePoints(name);
  bool plain = foundation::isValidUtf8(name);
  for (char32_t point : points) plain = plain && isPlainNameCharacter(point);
  if (plain) return "name: " + std::string(kWorkflowTitle) + name + ")";
  return "name: \"" + escapedForDoubleQuotes(std::string(kWorkflowTitle) + name + ")") + "\"";
}

}  // namespace

std::string workflowYAML(std::string_view projectName) {
  std::string text = titleLine(projectName);
  for (std::string_view line : kWorkflowBody) text.append("\n").append(line);
  return text;
}

}  // namespace quorbelui::cli::ProjectInitializer
