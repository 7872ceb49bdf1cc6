#pragma once
// An action on a scenario probe as clients name it: a kind, a probe and the
// text or value the kind needs.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/error.hpp"
#include "probe/scenario/probe_action.hpp"

namespace quorbelui::cli {

struct DaemonAction {
  // The kinds in the order error texts list them.
  static constexpr std::array<std::string_view, 4> kinds{"tap", "toggle", "setText", "setSlider"};

  class TranslationError : public Error {
   public:
    enum class Case { unknownKind, missingArgument };

    // "unknown action '<kind>' — expected one of: tap, toggle, setText, setSlider"
    static TranslationError unknownKind(const std::string& kind);
    // "action '<kind>' requires a '<argument>' argument"
    static TranslationError missingArgument(const std::string& kind, const std::string& argument);

    Case errorCase() const { return case_; }

   private:
    TranslationError(Case c, const std::string& text) : Error(text), case_(c) {}
    Case case_;
  };

  std::string kind;
  std::string probe;
  std::optional<std::string> text;
  std::optional<double> value;

  // Kinds match exactly; fields a kind does not use are ignored, and a value
  // is not tested for finiteness here.
  probe::ProbeAction probeAction() const;

  friend bool operator==(const DaemonAction&, const DaemonAction&) = default;
};

}  // namespace quorbelui::cli
