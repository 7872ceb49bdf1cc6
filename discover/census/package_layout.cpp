#include "discover/census/package_layout.hpp"

#include <array>
#include <cstddef>
#include <span>

#include "discover/census/resolved_path.hpp"
#include "discover/syntax/swift_source.hpp"

namespace quorbelui::discover {
namespace {

using Kind = PackageLayout::Kind;

struct TargetCall {
  std::string_view name;
  Kind kind;
};

constexpr std::array<TargetCall, 5> kTargetCalls{{{"target", Kind::library},
                                                  {"executableTarget", Kind::executable},
                                                  {"testTarget", Kind::test},
                                                  {"macro", Kind::macro},
                                                  {"plugin", Kind::plugin}}};

constexpr std::array<std::string_view, 5> kKindNames{"library", "executable", "test", "macro", "plugin"};

constexpr std::array<std::string_view, 5> kTestFolders{"Tests", "Sources", "Source", "src", "srcs"};
constexpr std::array<std::string_view, 4> kSourceFolders{"Sources", "Source", "src", "srcs"};

constexpr std::string_view kPackageLayoutManifestName = "/Package.swift";
constexpr std::string_view kMainFile = "/main.swift";

bool isPunctuationToken(SwiftSource const& source, std::size_t index, std::string_view text) {
  auto tokens = source.tokens();
  return index < tokens.size() && tokens[index].kind == TokenKind::punctuation &&
         tokens[index].textIn(source.text()) == text;
}

bool isWord(Token const& token) { return token.kind == TokenKind::identifier || token.kind == TokenKind::keyword; }

// The text of a one-line literal without interpolation, plain or raw; none
// for any other literal.
std::optional<std::string> plainLiteralText(std::string_view literal) {
  std::size_t hashes = 0;
  while (hashes < literal.size() && literal[hashes] == '#') ++hashes;
  std::string_view body = literal.substr(hashes);
  if (body.size() < 2 + hashes || body.starts_with("\"\"\"") || body.front() != '"') return std::nullopt;
  std::string_view closing = body.substr(body.size() - 1 - hashes);
  if (closing.front() != '"' || closing.find_first_not_of('#', 1) != std::string_view::npos) return std::nullopt;
  std::string_view text = body.substr(1, body.size() - 2 - hashes);
  if (text.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  return std::string(text);
}

// One argument of a call: its label when written, and its tokens after the label.
struct Argument {
  std::optional<std::string_view> label;
  std::size_t first;
  std::size_t end;
};

// The top-level arguments between the parentheses at `open` and `close`.
std::vector<Argument> argumentsOf(SwiftSource const& source, std::size_t open, std::size_t close) {
  auto tokens = source.tokens();
  std::vector<Argument> arguments;
  std::size_t start = open + 1;
  auto finish = [&](std::size_t end) {
    if (start >= end) return;
    Argument argument{std::nullopt, start, end};
    if (end - start >= 2 && isWord(tokens[start]) && isPunctuationToken(source, start + 1, ":")) {
      argument.label = tokens[start].textIn(source.text());
      argument.first = start + 2;
    }
    arguments.push_back(argument);
  };
  for (std::size_t i = open + 1; i < close; ++i) {
    if (tokens[i].kind == TokenKind::comment) continue;
    std::size_t partner = source.partnerOf(i);
    if (partner != noPartner && partner > i && partner < close) {
      i = partner;
      continue;
    }
    if (isPunctuationToken(source, i, ",")) {
      finish(i);
      start = i + 1;
    }
  }
  finish(close);
  return arguments;
}

// The string-argument rule: the first argument with the label decides.
std::optional<std::string> stringArgument(SwiftSource const& source, std::vector<Argument> const& arguments,
                                          std::string_view label) {
  auto tokens = source.tokens();
  for (Argument const& argument : arguments) {
    if (argument.label != label) continue;
    std::size_t first = argument.first;
    std::size_t end = argument.end;
    while (first < end && tokens[first].kind == TokenKind::comment) ++first;
    while (end > first && tokens[end - 1].kind == TokenKind::comment) --end;
    if (end - first != 1 || tokens[first].kind != TokenKind::stringLiteral) return std::nullopt;
    return plainLiteralText(tokens[first].textIn(source.text()));
  }
  return std::nullopt;
}

std::optional<Kind> targetCallKind(std::string_view name) {
  for (TargetCall const& call : kTargetCalls)
    if (call.name == name) return call.kind;
  return std::nullopt;
}

// Exactly one "/" between the two parts.
std::string joinComponent(std::string_view root, std::string_view component) {
  while (root.size() > 1 && root.back() == '/') root.remove_suffix(1);
  while (!component.empty() && component.front() == '/') component.remove_prefix(1);
  std::string joined(root);
  if (joined.empty() || joined.back() != '/') joined += '/';
  joined += component;
  return joined;
}

std::string directoryOf(std::string const& root, PackageLayout::Declared const& declared) {
  std::string chosen;
  if (declared.path) {
    chosen = joinComponent(root, *declared.path);
  } else {
    std::span<std::string_view const> folders =
        declared.kind == Kind::test ? std::span<std::string_view const>(kTestFolders) : kSourceFolders;
    for (std::string_view folder : folders) {
      std::string candidate = joinComponent(joinComponent(root, folder), declared.name);
      if (chosen.empty()) chosen = candidate;
      if (entryExists(candidate)) {
        chosen = std::move(candidate);
        break;
      }
    }
  }
  return resolvedPath(chosen);
}

}  // namespace

std::string_view packageKindName(Kind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::vector<PackageLayout::Declared> PackageLayout::declaredTargets(std::string_view manifest) {
  std::unique_ptr<SwiftSource> source = parse(std::string(manifest));
  auto tokens = source->tokens();
  std::vector<Declared> declared;
  for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::identifier && tokens[i].kind != TokenKind::keyword) continue;
    std::optional<Kind> kind = targetCallKind(tokens[i].textIn(source->text()));
    if (!kind || !isPunctuationToken(*source, i - 1, ".") || !isPunctuationToken(*source, i + 1, "(")) continue;
    std::size_t close = source->partnerOf(i + 1);
    if (close == noPartner) close = tokens.size();
    std::vector<Argument> arguments = argumentsOf(*source, i + 1, close);
    std::optional<std::string> name = stringArgument(*source, arguments, "name");
    if (!name) continue;
    declared.push_back({std::move(*name), *kind, stringArgument(*source, arguments, "path")});
  }
  return declared;
}

std::optional<PackageLayout> PackageLayout::load(const std::string& root, const SourceReader& read, bool* tooLarge) {
  SourceText manifest = read(root + std::string(kPackageLayoutManifestName));
  if (tooLarge != nullptr) *tooLarge = manifest.outcome == SourceText::Outcome::tooLarge;
  if (manifest.outcome != SourceText::Outcome::read) return std::nullopt;
  PackageLayout layout{root, {}};
  for (Declared const& declared : declaredTargets(manifest.text)) {
    Target target{declared.name, declared.kind, directoryOf(root, declared)};
    if (target.kind == Kind::library && entryExists(target.directory + std::string(kMainFile)))
      target.kind = Kind::executable;
    layout.targets.push_back(std::move(target));
  }
  return layout;
}

const PackageLayout::Target* PackageLayout::target(std::string_view file) const {
  const Target* best = nullptr;
  for (Target const& candidate : targets) {
    std::string_view directory = candidate.directory;
    bool holds = file.size() > directory.size() && file.starts_with(directory) && file[directory.size()] == '/';
    if (holds && (best == nullptr || directory.size() > best->directory.size())) best = &candidate;
  }
  return best;
}

}  // namespace quorbelui::discover
