#include "project/init/project_naming.hpp"

#include <optional>
#include <vector>

#include "platform/foundation/code_point_text.hpp"
#include "platform/foundation/parsed_url.hpp"
#include "platform/foundation/text_pieces.hpp"
#include "platform/foundation/unicode.hpp"
#include "project/init/project_stack_detection.hpp"

namespace quorbelui::cli::ProjectInitializer {
namespace {

constexpr std::string_view kEmptySlug = "project";
constexpr std::string_view kEmptyProductName = "App";

bool isNameSeparator(char32_t point) { return !foundation::isLetterOrNumber(point); }

// The words of a name; decomposed letters are composed first, so that an
// accent stays with its letter.
std::vector<std::string> nameWords(std::string_view text) {
  return foundation::nonEmptyCodePointPieces(foundation::toNFC(text), isNameSeparator);
}

// The URL's path, percent-decoded.
std::string decodedPath(const foundation::ParsedUrl& url) {
  std::string path;
  for (const UriPathSegmentA* segment = url.uri().pathHead; segment != nullptr; segment = segment->next)
    path.append("/").append(foundation::ParsedUrl::component(segment->text));
  std::vector<char> bytes(path.begin(), path.end());
  bytes.push_back('\0');
  const char* end = uriUnescapeInPlaceExA(bytes.data(), URI_FALSE, URI_BR_DONT_TOUCH);
  return std::string(static_cast<const char*>(bytes.data()), end);
}

}  // namespace

std::string slugify(std::string_view text) {
  std::string slug;
  for (const std::string& word : nameWords(foundation::toLowerCase(text))) slug += (slug.empty() ? "" : "-") + word;
  return slug.empty() ? std::string(kEmptySlug) : slug;
}

std::string urlSlug(std::string_view text, const std::string& fallback) {
  foundation::ParsedUrl url(text);
  if (!url.isValid()) return fallback;
  const std::vector<std::string> pieces = foundation::nonEmptyPieces(decodedPath(url), [](char c) { return c == '/'; });
  if (!pieces.empty()) return slugify(pieces.back());
  const std::string_view host = foundation::ParsedUrl::component(url.uri().hostText);
  if (!host.empty()) return slugify(host);
  return fallback;
}

std::string runnerProductName(const std::filesystem::path& root) {
  const std::string name = xcodeProjectName(root).value_or(rootFolderName(root));
  std::string product;
  for (const std::string& word : nameWords(name)) {
    const std::vector<std::string> characters = foundation::graphemeClusters(word);
    product += foundation::toUpperCase(characters.front());
    for (std::size_t i = 1; i < characters.size(); ++i) product += characters[i];
  }
  return product.empty() ? std::string(kEmptyProductName) : product;
}

}  // namespace quorbelui::cli::ProjectInitializer
