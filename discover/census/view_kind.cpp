#include "discover/census/view_kind.hpp"

#include <array>
#include <cstddef>

namespace quorbelui::discover::TypedCensus {
namespace {

constexpr std::array<std::string_view, 3> kKindNames{"swiftui-view", "appkit-view", "appkit-view-controller"};

}  // namespace

std::string_view kindName(Kind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::optional<Kind> kindNamed(std::string_view name) {
  for (std::size_t i = 0; i < kKindNames.size(); ++i)
    if (kKindNames[i] == name) return static_cast<Kind>(i);
  return std::nullopt;
}

}  // namespace quorbelui::discover::TypedCensus
