#pragma once
// What of the machine decides how a host draws: the renderer, the accent
// colour and four display settings. Its fingerprint is part of a pixel cache key.

#include <string>

namespace quorbelui::probe {

struct HostAppearance {
  std::string appearanceName;
  // "%.4f,%.4f,%.4f,%.4f" of the sRGB components, or "unresolvable".
  std::string accentColor;
  bool increaseContrast = false;
  bool reduceTransparency = false;
  bool differentiateWithoutColor = false;
  bool invertColors = false;

  // The six fields joined with "|", the flags written "true" or "false".
  std::string fingerprint() const;

  friend bool operator==(const HostAppearance&, const HostAppearance&) = default;
};

}  // namespace quorbelui::probe
