#include <utility>
#include <vector>

#include "discover/syntax/bracket_table.hpp"
#include "discover/syntax/declaration_parser.hpp"
#include "discover/syntax/lexer.hpp"
#include "discover/syntax/line_table.hpp"
#include "discover/syntax/swift_source.hpp"

namespace quorbelui::discover {
namespace {

// The source read by this module's own lexer, with its tables built once.
class LexedSwiftSource final : public SwiftSource {
  static std::string truncated(std::string text) {
    if (text.size() > maxTextSize) text.resize(maxTextSize);
    return text;
  }

 public:
  explicit LexedSwiftSource(std::string text)
      : text_(truncated(std::move(text))),
        tokens_(lexSwift(text_)),
        lines_(text_),
        partners_(matchBrackets(text_, tokens_)),
        declarations_(parseDeclarations(text_, tokens_, partners_)) {}

  std::string_view text() const override { return text_; }
  std::span<Token const> tokens() const override { return tokens_; }
  std::size_t lineOf(std::size_t offset) const override { return lines_.lineOf(offset); }
  std::size_t partnerOf(std::size_t index) const override {
    return index < partners_.size() && partners_[index] != noPartnerEntry ? partners_[index] : noPartner;
  }
  std::string_view trimmedText(TokenSpan span) const override {
    if (span.first > span.last || span.last >= tokens_.size()) return {};
    std::size_t begin = tokens_[span.first].begin;
    return std::string_view(text_).substr(begin, tokens_[span.last].end - begin);
  }
  DeclarationTree const& declarations() const override { return declarations_; }

 private:
  std::string text_;
  std::vector<Token> tokens_;
  LineTable lines_;
  PartnerTable partners_;
  DeclarationTree declarations_;
};

}  // namespace

std::unique_ptr<SwiftSource> parse(std::string text) noexcept {
  return std::make_unique<LexedSwiftSource>(std::move(text));
}

}  // namespace quorbelui::discover
