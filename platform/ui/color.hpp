#pragma once
// Colours. A colour is either fixed components or a system colour whose
// components depend on the colour scheme (light or dark) and, for the accent
// colour, on the environment's accent. `resolve` turns it into components.

#include <optional>

namespace quorbelui::platform::ui {

enum class ColorScheme { light, dark };

// Straight (not premultiplied) components from 0 to 1.
struct ResolvedColor {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;
  friend bool operator==(const ResolvedColor&, const ResolvedColor&) = default;
};

// Linear interpolation of every component; t = 0 gives a, t = 1 gives b.
ResolvedColor interpolate(const ResolvedColor& a, const ResolvedColor& b, double t);

enum class SystemColor {
  clear,
  black,
  white,
  gray,
  red,
  orange,
  yellow,
  green,
  blue,
  purple,
  pink,
  primary,
  secondary,
  accent,
  controlBackground,
  separator
};

class Color {
 public:
  Color() : Color(SystemColor::clear) {}
  Color(SystemColor system) : system_(system) {}  // NOLINT: colours read like constants
  static Color rgb(double red, double green, double blue, double alpha = 1);
  static Color white(double level, double alpha = 1) { return rgb(level, level, level, alpha); }

  static Color clear() { return SystemColor::clear; }
  static Color black() { return SystemColor::black; }
  static Color white() { return SystemColor::white; }
  static Color gray() { return SystemColor::gray; }
  static Color red() { return SystemColor::red; }
  static Color orange() { return SystemColor::orange; }
  static Color yellow() { return SystemColor::yellow; }
  static Color green() { return SystemColor::green; }
  static Color blue() { return SystemColor::blue; }
  static Color purple() { return SystemColor::purple; }
  static Color pink() { return SystemColor::pink; }
  static Color primary() { return SystemColor::primary; }
  static Color secondary() { return SystemColor::secondary; }
  static Color accentColor() { return SystemColor::accent; }

  // The same colour with its alpha multiplied by `factor`.
  Color opacity(double factor) const;

  // Components under a scheme; `accent` is what the accent colour stands for.
  ResolvedColor resolve(ColorScheme scheme, const Color& accent) const;
  ResolvedColor resolve(ColorScheme scheme) const;

  friend bool operator==(const Color&, const Color&) = default;

 private:
  std::optional<SystemColor> system_;
  ResolvedColor fixed_;
  double opacity_ = 1;
};

}  // namespace quorbelui::platform::ui
