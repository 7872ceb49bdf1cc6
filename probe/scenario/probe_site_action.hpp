#pragma once
// What a probed view accepts to be acted on: a bool, text or number through
// the view's own binding, or a tap through its own closure.

#include <functional>
#include <string>
#include <variant>

#include "platform/ui/binding.hpp"

namespace quorbelui::probe {

using ProbeTapAction = std::function<void()>;

struct ProbeSiteAction {
  enum class Case { boolean, text, slider, tap };
  using Value = std::variant<platform::ui::Binding<bool>, platform::ui::Binding<std::string>,
                             platform::ui::Binding<double>, ProbeTapAction>;

  static ProbeSiteAction boolean(platform::ui::Binding<bool> binding) { return {Value(std::move(binding))}; }
  static ProbeSiteAction text(platform::ui::Binding<std::string> binding) { return {Value(std::move(binding))}; }
  static ProbeSiteAction slider(platform::ui::Binding<double> binding) { return {Value(std::move(binding))}; }
  static ProbeSiteAction tap(ProbeTapAction perform) { return {Value(std::move(perform))}; }

  Case actionCase() const { return static_cast<Case>(value.index()); }

  Value value;
};

}  // namespace quorbelui::probe
