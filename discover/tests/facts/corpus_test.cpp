// Reads the Swift packages that scripts/install-deps.sh fetches into
// .cache/swift-corpus/ (skipped when they are not there): every file yields
// facts, the visitor's frames balance, lines lie in their file, and the
// number of types agrees with a crude count made independently of the parser.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testing/build_paths.hpp"
#include "discover/facts/facts_visitor.hpp"
#include "discover/facts/file_facts.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Counts lines whose first word after attributes and modifiers is a type
// keyword, outside comments and strings and inside no block but those of
// types and extensions.
class CrudeTypeCount {
 public:
  explicit CrudeTypeCount(std::string const& text) : text_(text) {}

  int run() {
    while (i_ < text_.size()) step();
    return count_;
  }

 private:
  void step() {
    char c = text_[i_];
    if (c == '\n') {
      atLineStart_ = true;
      lineKind_ = LineKind::other;
      braceSeenOnLine_ = false;
      ++i_;
      return;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i_;
      return;
    }
    if (text_.compare(i_, 2, "//") == 0) {
      while (i_ < text_.size() && text_[i_] != '\n') ++i_;
      return;
    }
    if (text_.compare(i_, 2, "/*") == 0) {
      skipBlockComment();
      return;
    }
    if (c == '"' || (c == '#' && i_ + 1 < text_.size() && text_[i_ + 1] == '"')) {
      skipString();
      atLineStart_ = false;
      return;
    }
    if (atLineStart_) readLineHead();
    atLineStart_ = false;
    if (c == '{') {
      bool member = !braceSeenOnLine_ && lineKind_ != LineKind::other;
      braceSeenOnLine_ = true;
      blocks_.push_back(member);
    } else if (c == '}') {
      if (!blocks_.empty()) blocks_.pop_back();
    }
    ++i_;
  }

  void skipBlockComment() {
    int depth = 0;
    do {
      if (text_.compare(i_, 2, "/*") == 0) {
        ++depth;
        i_ += 2;
      } else if (text_.compare(i_, 2, "*/") == 0) {
        --depth;
        i_ += 2;
      } else {
        ++i_;
      }
    } while (depth > 0 && i_ < text_.size());
  }

  void skipString() {
    std::size_t hashes = 0;
    while (text_[i_] == '#') ++hashes, ++i_;
    bool multi = text_.compare(i_, 3, "\"\"\"") == 0;
    std::string closer = (multi ? "\"\"\"" : "\"") + std::string(hashes, '#');
    i_ += multi ? 3 : 1;
    std::string escape = "\\" + std::string(hashes, '#');
    while (i_ < text_.size()) {
      if (!multi && text_[i_] == '\n') return;
      if (text_.compare(i_, closer.size(), closer) == 0) {
        i_ += closer.size();
        return;
      }
      if (text_.compare(i_, escape.size(), escape) == 0) {
        i_ += escape.size();
        if (i_ < text_.size() && text_[i_] == '(')
          skipInterpolation();
        else
          ++i_;
        continue;
      }
      ++i_;
    }
  }

  void skipInterpolation() {
    int depth = 0;
    while (i_ < text_.size()) {
      char c = text_[i_];
      if (c == '"') {
        skipString();
        continue;
      }
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) {
        ++i_;
        return;
      }
      ++i_;
    }
  }

  std::string wordAt(std::size_t at) const {
    std::size_t end = at;
    while (end < text_.size() && isWordChar(text_[end])) ++end;
    return text_.substr(at, end - at);
  }

  void readLineHead() {
    static std::vector<std::string> const modifiers{"public", "private", "fileprivate", "internal",    "package",
                                                    "open",   "final",   "indirect",    "nonisolated", "static"};
    static std::vector<std::string> const types{"struct", "enum", "actor", "protocol", "class"};
    std::size_t at = i_;
    while (at < text_.size()) {
      while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\t')) ++at;
      if (at < text_.size() && text_[at] == '@') {
        at = skipAttribute(at + 1);
        continue;
      }
      std::string word = wordAt(at);
      if (word.empty()) return;
      bool modifier = std::find(modifiers.begin(), modifiers.end(), word) != modifiers.end();
      if (std::find(types.begin(), types.end(), word) != types.end() || word == "extension") {
        std::string next = wordAt(skipSpaces(at + word.size()));
        if (word == "class" && (next == "func" || next == "var" || next == "let" || next == "init" ||
                                std::find(modifiers.begin(), modifiers.end(), next) != modifiers.end()))
          return;
        lineKind_ = word == "extension" ? LineKind::extension : LineKind::type;
        if (word != "extension" && std::all_of(blocks_.begin(), blocks_.end(), [](bool member) { return member; }))
          ++count_;
        return;
      }
      if (!modifier) return;
      at += word.size();
      if (at < text_.size() && text_[at] == '(') at = text_.find(')', at) + 1;
    }
  }

  std::size_t skipSpaces(std::size_t at) const {
    while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\t')) ++at;
    return at;
  }

  std::size_t skipAttribute(std::size_t at) const {
    while (at < text_.size() && (isWordChar(text_[at]) || text_[at] == '.')) ++at;
    if (at < text_.size() && text_[at] == '(') {
      int depth = 0;
      for (; at < text_.size(); ++at) {
        if (text_[at] == '(') ++depth;
        if (text_[at] == ')' && --depth == 0) return at + 1;
      }
    }
    return at;
  }

  enum class LineKind { other, type, extension };

  std::string const& text_;
  std::size_t i_ = 0;
  bool atLineStart_ = true;
  LineKind lineKind_ = LineKind::other;
  bool braceSeenOnLine_ = false;
  std::vector<bool> blocks_;  // per open brace: whether it opened a type's or extension's members
  int count_ = 0;
};

std::string readText(fs::path const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SwiftCorpus, EveryFileYieldsConsistentFacts) {
  fs::path corpus = fs::path(quorbelui::testing::sourceDir()) / ".cache" / "swift-corpus";
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus: run scripts/install-deps.sh";

  std::size_t files = 0;
  std::map<std::string, std::pair<int, int>> differences;
  for (auto const& entry : fs::recursive_directory_iterator(corpus)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".swift") continue;
    ++files;
    std::string relative = fs::relative(entry.path(), corpus).generic_string();
    std::string text = readText(entry.path());

    auto source = parse(text);
    FactsVisitor visitor(relative, *source);
    walk(source->declarations(), visitor);
    EXPECT_TRUE(visitor.frames().empty()) << relative;

    FileFacts facts = FileFacts::collect(relative, text);
    std::size_t lines = source->lineOf(text.size());
    for (TypeDecl const& type : facts.types) {
      EXPECT_TRUE(type.line >= 1 && type.line <= lines) << relative << " " << type.qualified;
      for (InitDecl const& init : type.inits) EXPECT_TRUE(init.line >= 1 && init.line <= lines) << relative;
    }
    for (ExtensionDecl const& extension : facts.extensions)
      for (InitDecl const& init : extension.inits) EXPECT_TRUE(init.line >= 1 && init.line <= lines) << relative;

    int crude = CrudeTypeCount(text).run();
    int recorded = static_cast<int>(facts.types.size());
    if (crude != recorded) differences[relative] = {recorded, crude};
  }
  EXPECT_GE(files, 197u);
  // The 197 files of the pinned packages hold 558 types; the two counts agree on every file.
  for (auto const& [file, counts] : differences)
    ADD_FAILURE() << file << ": facts " << counts.first << ", crude count " << counts.second;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
