#pragma once
// One rendering condition of a scenario: locale, colour scheme, dynamic type
// size, layout direction and, optionally, a viewport. Its name is its stable
// text identity ("ar/dark/ax3/rtl/390x844").

#include <optional>
#include <string>
#include <vector>

#include "kernel/tree/geometry.hpp"
#include "platform/ui/view.hpp"

namespace quorbelui::probe {

struct Variant {
  std::string localeIdentifier = "en_US";
  platform::ui::ColorScheme colorScheme = platform::ui::ColorScheme::light;
  platform::ui::DynamicTypeSize dynamicTypeSize = platform::ui::DynamicTypeSize::medium;
  platform::ui::LayoutDirection layoutDirection = platform::ui::LayoutDirection::leftToRight;
  // Absent: the scenario's own size.
  std::optional<Size> viewport;

  // en_US, light, medium, left to right, no viewport.
  static const Variant& baseline();

  std::string name() const;

  // The Cartesian product, locales outermost and viewports varying fastest;
  // an empty list stands for the baseline's value (for viewports: absent).
  static std::vector<Variant> matrix(std::vector<std::string> locales,
                                     std::vector<platform::ui::ColorScheme> colorSchemes,
                                     std::vector<platform::ui::DynamicTypeSize> dynamicTypeSizes,
                                     std::vector<platform::ui::LayoutDirection> layoutDirections,
                                     std::vector<std::optional<Size>> viewports);

  friend bool operator==(const Variant&, const Variant&) = default;
};

// Applies a variant's locale, colour scheme, type size and direction to the content.
class VariantModifier : public platform::ui::ViewModifier {
 public:
  explicit VariantModifier(Variant variant) : variant_(std::move(variant)) {}
  platform::ui::View body(const platform::ui::View& content) const override;

 private:
  Variant variant_;
};

inline VariantModifier quorbelVariant(Variant variant) { return VariantModifier(std::move(variant)); }

}  // namespace quorbelui::probe
