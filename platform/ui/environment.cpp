#include "platform/ui/environment.hpp"

namespace quorbelui::platform::ui {

ResolvedColor resolveColor(const Color& color, const EnvironmentValues& environment) {
  return color.resolve(environment[Env::colorScheme], environment[Env::accentColor]);
}

ResolvedFont resolveFont(const EnvironmentValues& environment) {
  return environment[Env::font].resolve(environment[Env::dynamicTypeSize],
                                        environment[Env::legibilityWeight].value_or(LegibilityWeight::regular));
}

}  // namespace quorbelui::platform::ui
