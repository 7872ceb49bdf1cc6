#include "front_ends/discover/screen_census.hpp"

namespace quorbelui::cli::ScreenCensus {
namespace {

// The text with every carriage return that precedes a line feed dropped.
std::string withLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

class Masker {
 public:
  explicit Masker(std::string_view text) : text_(text) { out_.reserve(text.size()); }

  std::string run() {
    while (i_ < text_.size()) {
      if (depth_ > 0)
        blockComment();
      else if (at("//"))
        lineComment();
      else if (at("/*"))
        blank(2), depth_ = 1;
      else if (text_[i_] == '"')
        literal();
      else
        out_ += text_[i_++];
    }
    return std::move(out_);
  }

 private:
  bool at(std::string_view token) const { return text_.substr(i_, token.size()) == token; }
  void blank(std::size_t count) {
    out_.append(count, ' ');
    i_ += count;
  }
  void keepLineFeedOrBlank() {
    if (text_[i_] == '\n') {
      out_ += '\n';
      ++i_;
    } else {
      blank(1);
    }
  }

  void blockComment() {
    if (at("*/")) {
      blank(2);
      --depth_;
    } else if (at("/*")) {
      blank(2);
      ++depth_;
    } else {
      keepLineFeedOrBlank();
    }
  }

  void lineComment() {
    while (i_ < text_.size() && text_[i_] != '\n') blank(1);
  }

  void literal() {
    const bool triple = at("\"\"\"");
    blank(triple ? 3 : 1);
    while (i_ < text_.size()) {
      if (text_[i_] == '\\') {
        // A line feed after the backslash stays, so the lines keep their numbers.
        const bool lineFeedNext = i_ + 1 < text_.size() && text_[i_ + 1] == '\n';
        blank(lineFeedNext || i_ + 1 == text_.size() ? 1 : 2);
        continue;
      }
      if (triple) {
        if (at("\"\"\"")) return blank(3);
        keepLineFeedOrBlank();
        continue;
      }
      if (text_[i_] == '"') return blank(1);
      if (text_[i_] == '\n') return;
      blank(1);
    }
  }

  std::string_view text_;
  std::string out_;
  std::size_t i_ = 0;
  int depth_ = 0;
};

}  // namespace

std::string masked(std::string_view text) {
  const std::string normalised = withLineFeeds(text);
  return Masker(normalised).run();
}

}  // namespace quorbelui::cli::ScreenCensus
