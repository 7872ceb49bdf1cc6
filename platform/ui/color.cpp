#include "platform/ui/color.hpp"

namespace quorbelui::platform::ui {
namespace {

ResolvedColor systemComponents(SystemColor color, ColorScheme scheme) {
  const bool dark = scheme == ColorScheme::dark;
  switch (color) {
    case SystemColor::clear: return {0, 0, 0, 0};
    case SystemColor::black: return {0, 0, 0, 1};
    case SystemColor::white: return {1, 1, 1, 1};
    case SystemColor::gray: return dark ? ResolvedColor{0.596, 0.596, 0.616, 1} : ResolvedColor{0.557, 0.557, 0.576, 1};
    case SystemColor::red: return dark ? ResolvedColor{1.0, 0.271, 0.227, 1} : ResolvedColor{1.0, 0.231, 0.188, 1};
    case SystemColor::orange: return dark ? ResolvedColor{1.0, 0.624, 0.039, 1} : ResolvedColor{1.0, 0.584, 0.0, 1};
    case SystemColor::yellow: return dark ? ResolvedColor{1.0, 0.839, 0.039, 1} : ResolvedColor{1.0, 0.8, 0.0, 1};
    case SystemColor::green: return dark ? ResolvedColor{0.188, 0.82, 0.345, 1} : ResolvedColor{0.204, 0.78, 0.349, 1};
    case SystemColor::blue: return dark ? ResolvedColor{0.039, 0.518, 1.0, 1} : ResolvedColor{0.0, 0.478, 1.0, 1};
    case SystemColor::purple:
      return dark ? ResolvedColor{0.749, 0.353, 0.949, 1} : ResolvedColor{0.686, 0.322, 0.871, 1};
    case SystemColor::pink: return dark ? ResolvedColor{1.0, 0.216, 0.373, 1} : ResolvedColor{1.0, 0.176, 0.333, 1};
    case SystemColor::primary: return dark ? ResolvedColor{1, 1, 1, 0.85} : ResolvedColor{0, 0, 0, 0.85};
    case SystemColor::secondary: return dark ? ResolvedColor{1, 1, 1, 0.55} : ResolvedColor{0, 0, 0, 0.5};
    case SystemColor::controlBackground: return dark ? ResolvedColor{0.25, 0.25, 0.25, 1} : ResolvedColor{1, 1, 1, 1};
    case SystemColor::separator: return dark ? ResolvedColor{1, 1, 1, 0.1} : ResolvedColor{0, 0, 0, 0.1};
    case SystemColor::accent: break;  // resolved by the caller
  }
  return {0, 0, 0, 1};
}

}  // namespace

ResolvedColor interpolate(const ResolvedColor& a, const ResolvedColor& b, double t) {
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue), mix(a.alpha, b.alpha)};
}

Color Color::rgb(double red, double green, double blue, double alpha) {
  Color color;
  color.system_.reset();
  color.fixed_ = {red, green, blue, alpha};
  return color;
}

Color Color::opacity(double factor) const {
  Color copy = *this;
  copy.opacity_ *= factor;
  return copy;
}

ResolvedColor Color::resolve(ColorScheme scheme, const Color& accent) const {
  ResolvedColor components = fixed_;
  if (system_ == SystemColor::accent) {
    // An accent standing for itself falls back to blue.
    const Color& base = accent.system_ == SystemColor::accent ? Color(SystemColor::blue) : accent;
    components = base.resolve(scheme, Color(SystemColor::blue));
  } else if (system_) {
    components = systemComponents(*system_, scheme);
  }
  components.alpha *= opacity_;
  return components;
}

ResolvedColor Color::resolve(ColorScheme scheme) const { return resolve(scheme, Color(SystemColor::blue)); }

}  // namespace quorbelui::platform::ui
