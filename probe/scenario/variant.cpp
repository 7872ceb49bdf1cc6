#include "probe/scenario/variant.hpp"

#include "platform/foundation/number_text.hpp"

namespace quorbelui::probe {
namespace ui = platform::ui;
namespace {

const char* abbreviation(ui::DynamicTypeSize size) {
  switch (size) {
    case ui::DynamicTypeSize::xSmall: return "xs";
    case ui::DynamicTypeSize::small: return "s";
    case ui::DynamicTypeSize::medium: return "m";
    case ui::DynamicTypeSize::large: return "l";
    case ui::DynamicTypeSize::xLarge: return "xl";
    case ui::DynamicTypeSize::xxLarge: return "xxl";
    case ui::DynamicTypeSize::xxxLarge: return "xxxl";
    case ui::DynamicTypeSize::accessibility1: return "ax1";
    case ui::DynamicTypeSize::accessibility2: return "ax2";
    case ui::DynamicTypeSize::accessibility3: return "ax3";
    case ui::DynamicTypeSize::accessibility4: return "ax4";
    case ui::DynamicTypeSize::accessibility5: return "ax5";
  }
  return "unknown";
}

template <typename T>
std::vector<T> orDefault(std::vector<T> values, T fallback) {
  if (values.empty()) values.push_back(std::move(fallback));
  return values;
}

}  // namespace

const Variant& Variant::baseline() {
  static const Variant kBaseline;
  return kBaseline;
}

std::string Variant::name() const {
  std::string text = localeIdentifier;
  text += colorScheme == ui::ColorScheme::dark ? "/dark" : "/light";
  text += "/";
  text += abbreviation(dynamicTypeSize);
  text += layoutDirection == ui::LayoutDirection::rightToLeft ? "/rtl" : "/ltr";
  if (viewport)
    text += "/" + foundation::formatNumber(viewport->width) + "x" + foundation::formatNumber(viewport->height);
  return text;
}

std::vector<Variant> Variant::matrix(std::vector<std::string> locales, std::vector<ui::ColorScheme> colorSchemes,
                                     std::vector<ui::DynamicTypeSize> dynamicTypeSizes,
                                     std::vector<ui::LayoutDirection> layoutDirections,
                                     std::vector<std::optional<Size>> viewports) {
  const Variant& base = baseline();
  locales = orDefault(std::move(locales), base.localeIdentifier);
  colorSchemes = orDefault(std::move(colorSchemes), base.colorScheme);
  dynamicTypeSizes = orDefault(std::move(dynamicTypeSizes), base.dynamicTypeSize);
  layoutDirections = orDefault(std::move(layoutDirections), base.layoutDirection);
  viewports = orDefault(std::move(viewports), std::optional<Size>());
  std::vector<Variant> result;
  result.reserve(locales.size() * colorSchemes.size() * dynamicTypeSizes.size() * layoutDirections.size() *
                 viewports.size());
  for (const auto& locale : locales)
    for (auto scheme : colorSchemes)
      for (auto size : dynamicTypeSizes)
        for (auto direction : layoutDirections)
          for (const auto& viewport : viewports) result.push_back(Variant{locale, scheme, size, direction, viewport});
  return result;
}

ui::View VariantModifier::body(const ui::View& content) const {
  return content.environment(ui::Env::locale, ui::Locale{variant_.localeIdentifier})
      .environment(ui::Env::colorScheme, variant_.colorScheme)
      .environment(ui::Env::dynamicTypeSize, variant_.dynamicTypeSize)
      .environment(ui::Env::layoutDirection, variant_.layoutDirection);
}

}  // namespace quorbelui::probe
