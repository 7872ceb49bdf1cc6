#pragma once
// One user interaction with a probed element, addressed by its probe id,
// which is taken in NFC as the tree and the state know it.

#include <functional>
#include <string>
#include <variant>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::probe {

class ScenarioState;

class ProbeAction {
 public:
  enum class Case { tap, setText, toggle, setSlider, custom };
  using CustomStep = std::function<void(ScenarioState&)>;

  static ProbeAction tap(std::string id) { return ProbeAction(Case::tap, std::move(id)); }
  static ProbeAction setText(std::string id, std::string text);
  static ProbeAction toggle(std::string id) { return ProbeAction(Case::toggle, std::move(id)); }
  static ProbeAction setSlider(std::string id, double value);
  static ProbeAction custom(std::string id, CustomStep step);

  Case actionCase() const { return case_; }
  const std::string& probeID() const { return probeID_; }
  // "tap(save)", "setText(email, \"hello\")", "setSlider(volume, 3.0)", "custom(reset)".
  std::string description() const;

  // Performs the action on the state; throws the state's `ProbeActionError`.
  void apply(ScenarioState& state) const;

 private:
  ProbeAction(Case c, std::string_view id) : case_(c), probeID_(foundation::toNFC(id)) {}
  Case case_;
  std::string probeID_;
  std::string text_;
  double value_ = 0;
  CustomStep step_;
};

}  // namespace quorbelui::probe
