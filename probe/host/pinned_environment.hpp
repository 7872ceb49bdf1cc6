#pragma once
// The environment every hosted scenario renders under: the values that would
// otherwise differ between machines, pinned, and a variant's locale, colour
// scheme, type size and direction when one is given.

#include <optional>

#include "platform/ui/view.hpp"
#include "probe/scenario/variant.hpp"

namespace quorbelui::probe {

// The process's pinned locale "en_US", time zone "UTC" and Gregorian calendar in that locale and zone.
const platform::ui::Locale& pinnedLocale();
const platform::ui::TimeZone& pinnedTimeZone();
const platform::ui::Calendar& pinnedCalendar();

class PinnedEnvironmentModifier : public platform::ui::ViewModifier {
 public:
  explicit PinnedEnvironmentModifier(std::optional<Variant> variant) : variant_(std::move(variant)) {}
  platform::ui::View body(const platform::ui::View& content) const override;

 private:
  std::optional<Variant> variant_;
};

inline PinnedEnvironmentModifier quorbelPinnedEnvironment(std::optional<Variant> overriding = std::nullopt) {
  return PinnedEnvironmentModifier(std::move(overriding));
}

}  // namespace quorbelui::probe
