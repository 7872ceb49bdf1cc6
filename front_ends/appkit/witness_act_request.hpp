#pragma once
// One act on one element of a witnessed AppKit subject, written
// "<verb>:<structural-path>[=<text>]".

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/error.hpp"
#include "witness/acting/ax_action.hpp"

namespace quorbelui::cli {

struct WitnessActRequest {
  // The rule of the finding an act that changed nothing adds.
  static constexpr std::string_view noEffectRule = "act-no-effect";

  class ParseError : public Error {
   public:
    enum class Case { malformed, unknownVerb };
    // "--act '<text>' must look like <verb>:<structural-path>[=<text>], e.g. press:root/group[0]/checkBox[0]"
    static ParseError malformed(const std::string& text);
    // "--act verb '<verb>' is not accepted here (or lacks its value); verbs: <the 18 verbs>"
    static ParseError unknownVerb(const std::string& verb);
    Case errorCase() const { return case_; }

   private:
    ParseError(Case errorCase, const std::string& description) : Error(description), case_(errorCase) {}
    Case case_;
  };

  std::string verb;  // with its "ax:" prefix when written
  std::string path;  // begins with "root" once parsed
  std::optional<std::string> value;

  static WitnessActRequest parse(std::string_view text);
  // The action of the verb and value; none when they do not make one.
  std::optional<witness::AXAction> action() const;

  friend bool operator==(const WitnessActRequest&, const WitnessActRequest&) = default;
};

}  // namespace quorbelui::cli
