#include "platform/foundation/parsed_url.hpp"

namespace quorbelui::foundation {

ParsedUrl::ParsedUrl(std::string_view text) : text_(text) {
  const char* errorPosition = nullptr;
  valid_ = uriParseSingleUriExA(&uri_, text_.data(), text_.data() + text_.size(), &errorPosition) == URI_SUCCESS;
}

ParsedUrl::~ParsedUrl() {
  if (valid_) uriFreeUriMembersA(&uri_);
}

std::string_view ParsedUrl::component(const UriTextRangeA& range) {
  if (range.first == nullptr || range.afterLast == nullptr) return {};
  return std::string_view(range.first, static_cast<std::size_t>(range.afterLast - range.first));
}

}  // namespace quorbelui::foundation
