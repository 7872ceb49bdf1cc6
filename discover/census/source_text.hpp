#pragma once
// Reading one Swift source or manifest whole, as UTF-8 text of bounded size.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quorbelui::discover {

// Larger files are not read.
inline constexpr std::size_t kMaxSourceBytes = std::size_t(16) << 20;

struct SourceText {
  enum class Outcome { read, unreadable, tooLarge };
  Outcome outcome = Outcome::unreadable;
  // The file's text when it was read.
  std::string text;
};

// Missing, unreadable and non-UTF-8 files are all unreadable.
SourceText readSourceText(const std::string& path);

// How a scan reads files, so that a test can watch its reads.
using SourceReader = std::function<SourceText(const std::string& path)>;

// "<path> is larger than 16 MiB and was not read"
std::string tooLargeNote(std::string_view path);

}  // namespace quorbelui::discover
