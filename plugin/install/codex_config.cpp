#include "plugin/install/codex_config.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include <toml++/toml.h>

#include "plugin/install/config_merge.hpp"
#include "plugin/install/json_string_literal.hpp"
#include "plugin/install/plugin_failure.hpp"
#include "plugin/install/plugin_files.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kHeader = "[mcp_servers.quorbelui]";
constexpr std::string_view kCommandKey = "command = ";
constexpr std::string_view kArguments = "args = [\"mcp\"]";
constexpr std::string_view kMcp = "mcp";
// The members that say how Codex starts or reaches the server: the installer's
// alone, as in the JSON configurations.
constexpr std::array<std::string_view, 6> kCodexConfigTransportMembers = {"args",      "command", "headers",
                                                                          "transport", "type",    "url"};

bool isCodexTransportMember(std::string_view key) {
  return std::find(kCodexConfigTransportMembers.begin(), kCodexConfigTransportMembers.end(), key) !=
         kCodexConfigTransportMembers.end();
}

std::optional<toml::table> parsed(std::string_view text) {
  try {
    return toml::parse(text);
  } catch (const toml::parse_error&) {
    return std::nullopt;
  }
}

// The server's table, however its name is spelled (quoted, dotted, inline).
const toml::table* serverTable(const toml::table& document) {
  return document["mcp_servers"]["quorbelui"].as_table();
}

// Started as a local command, and reached by no other transport.
bool startsACommand(const toml::table& server) {
  if (!server.contains("command")) return false;
  for (std::string_view foreign : {"headers", "transport", "url"})
    if (server.contains(foreign)) return false;
  const toml::node* type = server.get("type");
  return type == nullptr || type->value<std::string_view>() == "stdio";
}

// Started by `command` with "mcp" among its arguments.
bool runsCommand(const toml::table& server, const std::string& command) {
  const toml::array* arguments = server["args"].as_array();
  return startsACommand(server) && server["command"].value<std::string_view>() == command && arguments != nullptr &&
         std::any_of(arguments->begin(), arguments->end(),
                     [](const toml::node& argument) { return argument.value<std::string_view>() == kMcp; });
}

// Made only by the header of a subtable ([mcp_servers.quorbelui.env]): its
// own header may still come.
bool madeBySubtableHeader(const toml::table& server) {
  for (auto&& [key, value] : server)
    if (value.is_table() && value.source().begin == server.source().begin) return true;
  return false;
}

// The text as lines, each with its own line end, so that joining them gives the text back.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    lines.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// The byte offset of a 1-based column, which the parser counts in scalars.
std::size_t byteOffset(std::string_view line, std::size_t column) {
  std::size_t offset = 0;
  for (std::size_t scalars = 1; scalars < column && offset < line.size(); ++scalars) {
    ++offset;
    while (offset < line.size() && (static_cast<unsigned char>(line[offset]) & 0xC0) == 0x80) ++offset;
  }
  return offset;
}

std::size_t lineIndex(const toml::source_position& position) { return static_cast<std::size_t>(position.line) - 1; }

std::string commandValue(const std::string& command) { return std::string(kCommandKey) + jsonStringLiteral(command); }

// The two lines of the server's transport, with the text's own line end.
std::vector<std::string> transportLines(const std::string& prefix, const std::string& command,
                                        std::string_view lineEnd) {
  return {prefix + commandValue(command) + std::string(lineEnd), prefix + std::string(kArguments) + std::string(lineEnd)};
}

// Without the server's table: the section after the text and one empty line.
std::string appended(std::string_view existing, const std::string& command, std::string_view lineEnd) {
  std::string text(existing);
  if (!text.empty() && !text.ends_with('\n')) text += lineEnd;
  if (!text.empty() && !text.ends_with(std::string(lineEnd) + std::string(lineEnd))) text += lineEnd;
  text += std::string(kHeader) + std::string(lineEnd);
  for (const std::string& line : transportLines("", command, lineEnd)) text += line;
  return text;
}

// An inline table `{ … }` (always on one line): its transport members are
// cut out with their commas and the installer's put first.
std::string inlineReplaced(std::vector<std::string> lines, const toml::table& server, const std::string& command) {
  std::string& line = lines[lineIndex(server.source().begin)];
  struct Cut {
    std::size_t begin, end;
  };
  std::vector<Cut> cuts;
  bool othersRemain = false;
  for (auto&& [key, value] : server) {
    if (!isCodexTransportMember(key.str())) {
      othersRemain = true;
      continue;
    }
    Cut cut{byteOffset(line, key.source().begin.column), byteOffset(line, value.source().end.column)};
    std::size_t after = line.find_first_not_of(" \t", cut.end);
    if (after != std::string::npos && line[after] == ',') {
      cut.end = line.find_first_not_of(" \t", after + 1);
    } else {
      std::size_t before = line.find_last_not_of(" \t", cut.begin - 1);
      if (before != std::string::npos && line[before] == ',') cut.begin = before;
    }
    cuts.push_back(cut);
  }
  std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.begin > b.begin; });
  for (const Cut& cut : cuts) line.erase(cut.begin, cut.end - cut.begin);
  std::size_t brace = byteOffset(line, server.source().begin.column) + 1;
  line.erase(brace, line.find_first_not_of(" \t", brace) - brace);
  line.insert(brace, " " + commandValue(command) + ", " + std::string(kArguments) + (othersRemain ? ", " : " "));
  return joined(lines);
}

// A table opened by a header or made by dotted keys: the lines of its
// transport members go, and the installer's two lines come after the header
// (or, for dotted keys, where the first member was, with the same prefix).
// Other members, subtables, comments and line ends stay as they are.
std::string tableReplaced(std::vector<std::string> lines, const toml::table& server, const std::string& command,
                          std::string_view lineEnd) {
  if (!lines.empty() && !lines.back().ends_with('\n')) lines.back() += lineEnd;
  const std::size_t headerLine = lineIndex(server.source().begin);
  const std::string& opening = lines[headerLine];
  const bool hasHeader = opening.find_first_not_of(" \t") != std::string::npos &&
                         opening[opening.find_first_not_of(" \t")] == '[';
  std::vector<bool> removed(lines.size(), false);
  std::optional<std::size_t> place;
  std::string prefix;
  for (auto&& [key, value] : server) {
    const std::size_t first = lineIndex(key.source().begin);
    if (!hasHeader && (!place || first < *place)) {
      place = first;
      prefix = lines[first].substr(0, byteOffset(lines[first], key.source().begin.column));
    }
    if (!isCodexTransportMember(key.str())) continue;
    for (std::size_t line = first; line <= lineIndex(value.source().end) && line < lines.size(); ++line)
      removed[line] = true;
  }
  if (hasHeader) place = headerLine + 1;
  std::vector<std::string> result;
  for (std::size_t line = 0; line <= lines.size(); ++line) {
    if (place && line == *place)
      for (std::string& added : transportLines(prefix, command, lineEnd)) result.push_back(std::move(added));
    if (line < lines.size() && !removed[line]) result.push_back(lines[line]);
  }
  return joined(result);
}

}  // namespace

CodexConfigChange codexConfigText(std::string_view existing, const std::string& command) {
  const std::string_view lineEnd = existing.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  std::optional<toml::table> document = parsed(existing);
  if (!document) return {std::string(existing), false, CodexConfigChange::Outcome::unparsable};
  jsonStringLiteral(command);  // refuses a command that is not UTF-8
  const toml::node* entry = (*document)["mcp_servers"]["quorbelui"].node();
  const toml::table* server = serverTable(*document);
  if (server != nullptr && runsCommand(*server, command)) return {std::string(existing), false};
  std::string text;
  if (entry == nullptr || (server != nullptr && !server->is_inline() && madeBySubtableHeader(*server)))
    text = appended(existing, command, lineEnd);
  else if (server == nullptr)
    return {std::string(existing), false, CodexConfigChange::Outcome::unwritable};
  else if (server->is_inline())
    text = inlineReplaced(linesOf(existing), *server, command);
  else
    text = tableReplaced(linesOf(existing), *server, command, lineEnd);
  // Only a text that still parses, with the server registered, is written.
  std::optional<toml::table> result = parsed(text);
  const toml::table* written = result ? serverTable(*result) : nullptr;
  if (written == nullptr || !runsCommand(*written, command))
    return {std::string(existing), false, CodexConfigChange::Outcome::unwritable};
  return {std::move(text), true};
}

FileOperation upsertCodexConfig(const std::filesystem::path& path, const std::string& command, mode_t defaultMode,
                                bool dryRun) {
  std::optional<std::string> existing = readExistingFile(path, kMaxConfigurationBytes);
  if (existing && !foundation::isValidUtf8(*existing)) throw foundation::FileError::notUtf8Text(path);
  CodexConfigChange change = codexConfigText(existing.value_or(std::string()), command);
  if (change.outcome == CodexConfigChange::Outcome::unparsable) throw PluginFailure::unparsableToml(path);
  if (change.outcome == CodexConfigChange::Outcome::unwritable) throw PluginFailure::unwritableToml(path);
  if (existing && !change.changed) return {path.string(), FileChangeState::unchanged};
  FileChangeState state = existing ? FileChangeState::updated : FileChangeState::created;
  if (!dryRun) atomicWrite(change.text, path, false, existingPermissions(path).value_or(defaultMode));
  return {path.string(), state};
}

bool codexServerRegistered(std::string_view text) {
  std::optional<toml::table> document = parsed(text);
  const toml::table* server = document ? serverTable(*document) : nullptr;
  return server != nullptr && startsACommand(*server);
}

}  // namespace quorbelui::cli
