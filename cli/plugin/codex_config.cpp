#include "cli/plugin/codex_config.hpp"

#include <optional>
#include <vector>

#include "cli/plugin/config_merge.hpp"
#include "cli/plugin/json_string_literal.hpp"
#include "cli/plugin/plugin_files.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kHeader = "[mcp_servers.quorbelui]";
constexpr std::string_view kSubtablePrefix = "[mcp_servers.quorbelui.";
constexpr std::string_view kCommandPrefix = "command = ";
constexpr std::string_view kArguments = "args = [\"mcp\"]";
constexpr std::string_view kQuotedMcp = "\"mcp\"";
constexpr std::string_view kBasicDelimiter = "\"\"\"";
constexpr std::string_view kLiteralDelimiter = "'''";

std::string_view trimmed(std::string_view line) {
  std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Where the scan of a TOML text stands at a line's end: inside a multi-line
// string, or inside arrays and inline tables that continue on later lines.
struct ScanState {
  enum class Within { nothing, basicText, literalText };
  Within within = Within::nothing;
  int depth = 0;

  bool atTopLevel() const { return within == Within::nothing && depth == 0; }
};

// The index past a one-line string that opens at `i`.
std::size_t pastString(std::string_view line, std::size_t i) {
  char quote = line[i];
  for (++i; i < line.size(); ++i) {
    if (quote == '"' && line[i] == '\\')
      ++i;
    else if (line[i] == quote)
      return i + 1;
  }
  return i;
}

void scanLine(std::string_view line, ScanState& state) {
  using Within = ScanState::Within;
  for (std::size_t i = 0; i < line.size();) {
    std::string_view rest = line.substr(i);
    if (state.within == Within::basicText) {
      if (rest.starts_with('\\')) {
        i += 2;
      } else if (rest.starts_with(kBasicDelimiter)) {
        state.within = Within::nothing;
        i += kBasicDelimiter.size();
      } else {
        ++i;
      }
      continue;
    }
    if (state.within == Within::literalText) {
      if (rest.starts_with(kLiteralDelimiter)) {
        state.within = Within::nothing;
        i += kLiteralDelimiter.size();
      } else {
        ++i;
      }
      continue;
    }
    char c = line[i];
    if (c == '#') return;
    if (rest.starts_with(kBasicDelimiter)) {
      state.within = Within::basicText;
      i += kBasicDelimiter.size();
    } else if (rest.starts_with(kLiteralDelimiter)) {
      state.within = Within::literalText;
      i += kLiteralDelimiter.size();
    } else if (c == '"' || c == '\'') {
      i = pastString(line, i);
    } else {
      if (c == '[' || c == '{') ++state.depth;
      if ((c == ']' || c == '}') && state.depth > 0) --state.depth;
      ++i;
    }
  }
}

// For each line, whether it is a table header: a line that begins with "["
// where no multi-line string or array is open.
std::vector<bool> tableHeaders(const std::vector<std::string_view>& lines) {
  std::vector<bool> headers(lines.size(), false);
  ScanState state;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (state.atTopLevel() && trimmed(lines[i]).starts_with('[')) {
      headers[i] = true;
      continue;
    }
    scanLine(lines[i], state);
  }
  return headers;
}

// The server's own header, alone on its line or followed by a comment.
bool isServerHeader(std::string_view line) {
  std::string_view text = trimmed(line);
  if (!text.starts_with(kHeader)) return false;
  std::string_view after = trimmed(text.substr(kHeader.size()));
  return after.empty() || after.starts_with('#');
}

std::optional<std::size_t> serverHeaderIndex(const std::vector<std::string_view>& lines,
                                             const std::vector<bool>& headers) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (headers[i] && isServerHeader(lines[i])) return i;
  return std::nullopt;
}

std::vector<std::string> sectionLines(const std::string& command) {
  return {std::string(kHeader), std::string(kCommandPrefix) + jsonStringLiteral(command), std::string(kArguments)};
}

template <class Lines>
std::string joined(const Lines& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace

CodexConfigChange codexConfigText(std::string_view existing, const std::string& command) {
  std::vector<std::string> section = sectionLines(command);
  std::vector<std::string_view> lines = linesOf(existing);
  std::vector<bool> headers = tableHeaders(lines);
  std::optional<std::size_t> header = serverHeaderIndex(lines, headers);
  if (!header) {
    std::string text(existing);
    if (!text.empty() && !text.ends_with('\n')) text += '\n';
    if (!text.empty() && !text.ends_with("\n\n")) text += '\n';
    return {text + joined(section) + "\n", true};
  }
  std::size_t end = *header + 1;
  while (end < lines.size() && !(headers[end] && !trimmed(lines[end]).starts_with(kSubtablePrefix))) ++end;
  std::string current = joined(std::vector<std::string_view>(lines.begin() + *header, lines.begin() + end));
  if (current.find(section[1]) != std::string::npos && current.find(kQuotedMcp) != std::string::npos)
    return {std::string(existing), false};

  std::vector<std::string> result(lines.begin(), lines.begin() + *header);
  result.insert(result.end(), section.begin(), section.end());
  if (end < lines.size()) {
    result.emplace_back();
    result.insert(result.end(), lines.begin() + end, lines.end());
  }
  std::string text = joined(result);
  if (!text.ends_with('\n')) text += '\n';
  bool changed = text != existing;
  return {std::move(text), changed};
}

FileOperation upsertCodexConfig(const std::filesystem::path& path, const std::string& command, mode_t defaultMode,
                                bool dryRun) {
  std::optional<std::string> existing = readExistingFile(path, kMaxConfigurationBytes);
  if (existing && !foundation::isValidUtf8(*existing)) throw foundation::FileError::notUtf8Text(path);
  CodexConfigChange change = codexConfigText(existing.value_or(std::string()), command);
  if (existing && !change.changed) return {path.string(), FileChangeState::unchanged};
  FileChangeState state = existing ? FileChangeState::updated : FileChangeState::created;
  if (!dryRun) atomicWrite(change.text, path, false, existingPermissions(path).value_or(defaultMode));
  return {path.string(), state};
}

bool codexSectionPresent(std::string_view text) {
  std::vector<std::string_view> lines = linesOf(text);
  return serverHeaderIndex(lines, tableHeaders(lines)).has_value();
}

}  // namespace quorbelui::cli
