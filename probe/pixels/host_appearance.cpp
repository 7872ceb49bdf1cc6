#include "probe/pixels/host_appearance.hpp"

namespace quorbelui::probe {
namespace {

const char* flagText(bool flag) { return flag ? "true" : "false"; }

}  // namespace

std::string HostAppearance::fingerprint() const {
  std::string text = appearanceName + "|" + accentColor;
  for (bool flag : {increaseContrast, reduceTransparency, differentiateWithoutColor, invertColors})
    text += std::string("|") + flagText(flag);
  return text;
}

}  // namespace quorbelui::probe
