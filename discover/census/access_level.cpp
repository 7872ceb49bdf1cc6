#include "discover/census/access_level.hpp"

#include <array>
#include <cstddef>

namespace quorbelui::discover::TypedCensus {
namespace {

constexpr std::array<std::string_view, 6> kAccessNames{"private", "fileprivate", "internal",
                                                       "package", "public",      "open"};

}  // namespace

std::string_view accessName(Access access) { return kAccessNames[static_cast<std::size_t>(access)]; }

std::optional<Access> accessNamed(std::string_view name) {
  for (std::size_t i = 0; i < kAccessNames.size(); ++i)
    if (kAccessNames[i] == name) return static_cast<Access>(i);
  return std::nullopt;
}

}  // namespace quorbelui::discover::TypedCensus
