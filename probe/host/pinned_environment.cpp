#include "probe/host/pinned_environment.hpp"

namespace quorbelui::probe {

namespace ui = platform::ui;

const ui::Locale& pinnedLocale() {
  static const ui::Locale locale{"en_US"};
  return locale;
}

const ui::TimeZone& pinnedTimeZone() {
  static const ui::TimeZone zone{"UTC", 0};
  return zone;
}

const ui::Calendar& pinnedCalendar() {
  static const ui::Calendar calendar{"gregorian", pinnedLocale(), pinnedTimeZone()};
  return calendar;
}

ui::View PinnedEnvironmentModifier::body(const ui::View& content) const {
  const Variant& variant = variant_ ? *variant_ : Variant::baseline();
  return content.environment(ui::Env::displayScale, 1.0)
      .environment(ui::Env::calendar, pinnedCalendar())
      .environment(ui::Env::timeZone, pinnedTimeZone())
      .environment(ui::Env::locale, variant_ ? ui::Locale{variant.localeIdentifier} : pinnedLocale())
      .environment(ui::Env::colorScheme, variant.colorScheme)
      .environment(ui::Env::dynamicTypeSize, variant.dynamicTypeSize)
      .environment(ui::Env::layoutDirection, variant.layoutDirection)
      .environment(ui::Env::legibilityWeight, std::optional<ui::LegibilityWeight>(ui::LegibilityWeight::regular));
}

}  // namespace quorbelui::probe
