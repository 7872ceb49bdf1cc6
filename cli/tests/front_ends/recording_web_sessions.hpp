#pragma once
// A stand-in for the browser sessions that records each call, with its
// arguments, as one line, and answers fixed values.

#include <optional>
#include <string>
#include <vector>

#include "cli/front_ends/web_session_port.hpp"
#include "platform/foundation/overloaded.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::cli::testing {

// One line naming the action's kind and fields, lists joined with "|".
inline std::string describe(const web::WebAction& action) {
  return std::visit(
      Overloaded{
          [](const web::ClickAction& a) { return "click(" + a.nodeID + ")"; },
          [](const web::SubmitAction& a) { return "submit(" + a.nodeID + ")"; },
          [](const web::TypeAction& a) { return "type(" + a.nodeID + "," + a.text + ")"; },
          [](const web::CredentialAction& a) { return "credential(" + a.nodeID + "," + a.reference + ")"; },
          [](const web::KeyAction& a) {
            std::string modifiers;
            for (const std::string& m : a.modifiers) modifiers += (modifiers.empty() ? "" : "|") + m;
            return "key(" + a.nodeID.value_or("<absent>") + "," + a.key + "," + modifiers + ")";
          },
      },
      action);
}

inline Quorbel quorbel() { return Quorbel("web/p", {}, std::chrono::system_clock::time_point{}); }

class RecordingWebSessions final : public WebSessionPort {
 public:
  std::vector<std::string> calls;
  std::vector<web::WebSessionInfo> sessions{{"a", 11, "http://127.0.0.1/a"}, {"b", 12, "http://127.0.0.1/b"}};
  std::optional<web::WebBrowserError> closeFailure;

  std::vector<web::WebSessionInfo> list() override {
    calls.push_back("list");
    return sessions;
  }
  web::WebSessionInfo open(const std::string& profile, const std::string& url, int width, int height) override {
    calls.push_back("open " + profile + " " + url + " " + std::to_string(width) + "x" + std::to_string(height));
    return {profile, 7, url};
  }
  SemanticNode render(const std::string& profile) override {
    calls.push_back("render " + profile);
    SemanticNode root;
    root.id = "web-root";
    return root;
  }
  Quorbel verify(const std::string& profile, const std::optional<std::string>& expectText) override {
    calls.push_back("verify " + profile + " " + expectText.value_or("<absent>"));
    return quorbel();
  }
  Quorbel act(const std::string& profile, const web::WebAction& action,
              const std::optional<std::string>& expectText) override {
    calls.push_back("act " + profile + " " + describe(action) + " " + expectText.value_or("<absent>"));
    return quorbel();
  }
  void close(const std::string& profile) override {
    calls.push_back("close " + profile);
    if (closeFailure) throw *closeFailure;
  }
};

}  // namespace quorbelui::cli::testing
