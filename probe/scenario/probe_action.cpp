#include "probe/scenario/probe_action.hpp"

#include "platform/foundation/number_text.hpp"
#include "probe/scenario/scenario_state.hpp"

namespace quorbelui::probe {

ProbeAction ProbeAction::setText(std::string id, std::string text) {
  ProbeAction action(Case::setText, std::move(id));
  action.text_ = std::move(text);
  return action;
}

ProbeAction ProbeAction::setSlider(std::string id, double value) {
  ProbeAction action(Case::setSlider, std::move(id));
  action.value_ = value;
  return action;
}

ProbeAction ProbeAction::custom(std::string id, CustomStep step) {
  ProbeAction action(Case::custom, std::move(id));
  action.step_ = std::move(step);
  return action;
}

std::string ProbeAction::description() const {
  switch (case_) {
    case Case::tap: return "tap(" + probeID_ + ")";
    case Case::setText: return "setText(" + probeID_ + ", \"" + text_ + "\")";
    case Case::toggle: return "toggle(" + probeID_ + ")";
    case Case::setSlider: return "setSlider(" + probeID_ + ", " + foundation::platformDescription(value_) + ")";
    case Case::custom: return "custom(" + probeID_ + ")";
  }
  return {};
}

void ProbeAction::apply(ScenarioState& state) const {
  switch (case_) {
    case Case::tap: state.tap(probeID_); return;
    case Case::setText: state.setText(probeID_, text_); return;
    case Case::toggle: state.toggle(probeID_); return;
    case Case::setSlider: state.setSlider(probeID_, value_); return;
    case Case::custom:
      if (step_) step_(state);
      return;
  }
}

}  // namespace quorbelui::probe
