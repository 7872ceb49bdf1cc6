#include "kernel/baseline/pending_replacement.hpp"

#include <charconv>

namespace quorbelui {

std::string PendingReplacement::encode() const {
  return scenario + '\n' + copyName + '\n' + previousDigest + '\n' + std::to_string(auditLogSize) + '\n' + auditLine;
}

std::optional<PendingReplacement> PendingReplacement::decode(std::string_view text) {
  // Scenario names hold no line feed, so every field but the last ends at one.
  auto nextField = [&text]() -> std::optional<std::string_view> {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view field = text.substr(0, end);
    text.remove_prefix(end + 1);
    return field;
  };
  std::optional<std::string_view> scenario = nextField(), copyName = nextField(), digest = nextField(),
                                  size = nextField();
  if (!size || text.empty() || text.find('\n') != text.size() - 1) return std::nullopt;
  PendingReplacement pending{std::string(*scenario), std::string(*copyName), std::string(*digest), 0,
                             std::string(text)};
  auto [end, error] = std::from_chars(size->data(), size->data() + size->size(), pending.auditLogSize);
  if (error != std::errc() || end != size->data() + size->size()) return std::nullopt;
  return pending;
}

}  // namespace quorbelui
