#include "discover/census/source_text.hpp"

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::discover {
namespace {

constexpr std::string_view kTooLarge = " is larger than 16 MiB and was not read";

}  // namespace

SourceText readSourceText(const std::string& path) {
  try {
    std::string text = foundation::readFile(path, kMaxSourceBytes);
    if (!foundation::isValidUtf8(text)) return {};
    return {SourceText::Outcome::read, std::move(text)};
  } catch (const foundation::FileError& error) {
    if (error.errorCase() == foundation::FileError::Case::tooLarge) return {SourceText::Outcome::tooLarge, {}};
    return {};
  }
}

std::string tooLargeNote(std::string_view path) {
  std::string note(path);
  note += kTooLarge;
  return note;
}

}  // namespace quorbelui::discover
