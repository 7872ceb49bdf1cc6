#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "front_ends/discover/screen_census.hpp"

namespace quorbelui::cli::ScreenCensus {
namespace {

// A generic clause is at most 512 bytes between its angle brackets, so that a
// "<" that is never closed costs each declaration-like text bounded work
// rather than a scan to the end of the file.
constexpr std::string_view kDeclarationPattern =
    R"(\b(struct|class)\s+([A-Za-z_][A-Za-z0-9_]*)\s*(<[^>{]{0,512}>)?\s*:\s*([^{]+)\{)";
// Bounds on the work of one file's search: a file beyond them yields no declarations.
constexpr std::uint32_t kDeclarationMatchLimit = 10'000'000;
constexpr std::uint32_t kDeclarationDepthLimit = 1'000'000;
constexpr std::string_view kWhereClause = " where ";
constexpr std::string_view kBlanksAndBreaks = " \t\r\n";
constexpr std::string_view kSpacesAndTabs = " \t";
constexpr std::array<std::string_view, 8> kEnvironmentWrappers{
    "Environment", "EnvironmentObject", "FocusState",           "AccessibilityFocusState", "Namespace",
    "Query",       "FetchRequest",      "SectionedFetchRequest"};
constexpr std::array<std::string_view, 3> kPassedWrappers{"Binding", "ObservedObject", "Bindable"};

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct ContextDeleter {
  void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};
struct DataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

const pcre2_code* declarationExpression() {
  static const std::unique_ptr<pcre2_code, CodeDeleter> code = [] {
    int error = 0;
    PCRE2_SIZE offset = 0;
    return std::unique_ptr<pcre2_code, CodeDeleter>(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kDeclarationPattern.data()), kDeclarationPattern.size(), 0, &error,
                      &offset, nullptr));
  }();
  return code.get();
}

std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string_view trimmed(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view candidate : names)
    if (candidate == name) return true;
  return false;
}

bool hasWord(const std::vector<std::string_view>& words, std::string_view word) {
  for (std::string_view candidate : words)
    if (candidate == word) return true;
  return false;
}

std::vector<std::string> inheritedNames(std::string_view clause) {
  if (std::size_t where = clause.find(kWhereClause); where != std::string_view::npos) clause = clause.substr(0, where);
  std::vector<std::string> names;
  for (std::string_view piece : split(clause, ",")) {
    std::vector<std::string_view> parts = split(piece, "<");
    std::string_view base = trimmed(parts.empty() ? std::string_view() : parts.front(), kBlanksAndBreaks);
    if (base.empty()) continue;
    std::vector<std::string_view> dotted = split(base, ".");
    if (!dotted.empty()) names.emplace_back(dotted.back());
  }
  return names;
}

// Every "{" of a text with the "}" that closes it (npos when none does), found
// in one pass, so that each body's end is looked up rather than scanned for.
class BraceTable {
 public:
  explicit BraceTable(std::string_view text) {
    std::vector<std::size_t> pending;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '{') {
        pending.push_back(opens_.size());
        opens_.push_back(i);
        closes_.push_back(std::string_view::npos);
      } else if (text[i] == '}' && !pending.empty()) {
        closes_[pending.back()] = i;
        pending.pop_back();
      }
    }
  }
  // The "}" that closes the "{" at `open`, npos when none does.
  std::size_t closing(std::size_t open) const {
    const auto found = std::lower_bound(opens_.begin(), opens_.end(), open);
    return closes_[static_cast<std::size_t>(found - opens_.begin())];
  }

 private:
  std::vector<std::size_t> opens_;
  std::vector<std::size_t> closes_;
};

// The body of the type whose opening brace is at `open`: from just after it
// up to its closing brace, or the rest less its last character when the text
// ends first. Every nested block is replaced by "{}".
std::string topLevelBody(std::string_view text, std::size_t open, const BraceTable& braces) {
  const std::size_t close = braces.closing(open);
  const std::size_t end = close != std::string_view::npos ? close : std::max(open + 1, text.size() - 1);
  std::string out;
  for (std::size_t i = open + 1; i < end; ++i) {
    if (text[i] == '}') continue;
    if (text[i] != '{') {
      out += text[i];
      continue;
    }
    out += "{}";
    const std::size_t nested = braces.closing(i);
    if (nested == std::string_view::npos || nested >= end) break;
    i = nested;
  }
  return out;
}

Access accessBefore(std::string_view text, std::size_t matchStart) {
  const std::size_t lineFeed = text.rfind('\n', matchStart == 0 ? 0 : matchStart - 1);
  const std::size_t lineStart = (lineFeed == std::string_view::npos || lineFeed >= matchStart) ? 0 : lineFeed + 1;
  for (std::string_view word : split(text.substr(lineStart, matchStart - lineStart), kSpacesAndTabs))
    if (std::optional<Access> access = accessFromRawValue(word)) return *access;
  return Access::internal;
}

std::string_view leadingAttribute(std::string_view line) {
  if (line.empty() || line[0] != '@') return {};
  std::size_t end = 1;
  while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
  return line.substr(1, end - 1);
}

// The body rule over a body already reduced to its top level.
bool topLevelNeedsArguments(std::string_view level) {
  bool sawInitializer = false;
  bool parameterless = false;
  for (std::string_view raw : split(level, "\n;")) {
    const std::string_view line = trimmed(raw, kSpacesAndTabs);
    if (line.empty()) continue;
    if (line.find("init(") != std::string_view::npos || line.find("init?(") != std::string_view::npos) {
      sawInitializer = true;
      if (line.find("init()") != std::string_view::npos) parameterless = true;
    }
    const std::vector<std::string_view> words = split(line, " ");
    if (!(hasWord(words, "let") || hasWord(words, "var")) || line.find(':') == std::string_view::npos) continue;
    if (hasWord(words, "static") || hasWord(words, "func") || line.find('=') != std::string_view::npos ||
        line.find("{}") != std::string_view::npos)
      continue;
    const std::string_view attribute = leadingAttribute(line);
    if (among(kEnvironmentWrappers, attribute)) continue;
    if (among(kPassedWrappers, attribute)) return true;
    if (hasWord(words, "var") && line.back() == '?') continue;
    return true;
  }
  return sawInitializer && !parameterless;
}

}  // namespace

bool bodyNeedsArguments(std::string_view body) {
  const std::string braced = "{" + std::string(body) + "}";
  return topLevelNeedsArguments(topLevelBody(braced, 0, BraceTable(braced)));
}

std::vector<Declaration> declarations(std::string_view text, const std::string& file) {
  const pcre2_code* expression = declarationExpression();
  if (expression == nullptr) return {};
  std::unique_ptr<pcre2_match_context, ContextDeleter> context(pcre2_match_context_create(nullptr));
  pcre2_set_match_limit(context.get(), kDeclarationMatchLimit);
  pcre2_set_depth_limit(context.get(), kDeclarationDepthLimit);
  std::unique_ptr<pcre2_match_data, DataDeleter> data(pcre2_match_data_create_from_pattern(expression, nullptr));
  const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  // Every match ends in "{": the text after the last one cannot hold a match,
  // and an inheritance clause is never scanned past it.
  const std::size_t lastBrace = text.rfind('{');
  if (lastBrace == std::string_view::npos) return {};
  const std::size_t searched = lastBrace + 1;
  const BraceTable braces(text);

  std::vector<Declaration> found;
  std::int64_t line = 1;
  std::size_t counted = 0;
  std::size_t offset = 0;
  while (offset <= searched) {
    const int matched = pcre2_match(expression, subject, searched, offset, 0, data.get(), context.get());
    if (matched == PCRE2_ERROR_NOMATCH) break;
    if (matched < 0) return {};
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    auto group = [&](int index) -> std::optional<std::string_view> {
      if (index >= matched || ovector[2 * index] == PCRE2_UNSET) return std::nullopt;
      return text.substr(ovector[2 * index], ovector[2 * index + 1] - ovector[2 * index]);
    };
    const std::size_t start = ovector[0];
    const std::size_t end = ovector[1];
    for (; counted < start; ++counted)
      if (text[counted] == '\n') ++line;
    Declaration declaration;
    declaration.isClass = *group(1) == "class";
    declaration.name = std::string(*group(2));
    declaration.nameOffset = ovector[4];
    declaration.inherited = inheritedNames(*group(4));
    declaration.file = file;
    declaration.line = line;
    declaration.needsArguments = group(3).has_value() || topLevelNeedsArguments(topLevelBody(text, end - 1, braces));
    declaration.access = accessBefore(text, start);
    found.push_back(std::move(declaration));
    offset = end > start ? end : end + 1;
  }
  return found;
}

std::optional<std::string> moduleOf(std::string_view path) {
  const std::vector<std::string_view> parts = split(path, "/");
  for (std::size_t i = parts.size(); i-- > 0;) {
    if (parts[i] != "Sources") continue;
    if (i + 2 < parts.size()) return std::string(parts[i + 1]);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace quorbelui::cli::ScreenCensus
