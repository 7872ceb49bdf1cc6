#pragma once
// A stand-in for the browser sessions that records each call, with its
// arguments, as one line, and answers fixed values.

#include <optional>
#include <string>
#include <vector>

#include "front_ends/web/web_session_port.hpp"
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
  Quorbel upload(const std::string& profile, const std::string& nodeID, const std::vector<std::string>& files,
                 const std::optional<std::string>& expectText) override {
    std::string list;
    for (const std::string& file : files) list += "[" + file + "]";
    calls.push_back("upload " + profile + " " + nodeID + " " + list + " " + expectText.value_or("<absent>"));
    return quorbel();
  }
  web::WebDownloadReport download(const std::string& profile, const std::optional<std::string>& nodeID,
                                  const std::optional<std::string>& url,
                                  const std::optional<std::string>& outputDirectory, double timeout) override {
    calls.push_back("download " + profile + " " + nodeID.value_or("<absent>") + " " + url.value_or("<absent>") + " " +
                    outputDirectory.value_or("<absent>") + " " + std::to_string(static_cast<int>(timeout)));
    return {profile, "f", "/p/f", 1, "h"};
  }
  web::WebEvalReport evaluate(const std::string& profile, const std::string& expression,
                              const std::optional<std::string>& nodeID) override {
    calls.push_back("eval " + profile + " [" + expression + "] " + nodeID.value_or("<absent>"));
    return {profile, "u", "number", web::CDPValue(std::int64_t(42))};
  }
  web::SurfacePixelReport capturePixels(const std::string& profile, const std::optional<std::string>& nodeID,
                                        const std::optional<std::string>& outputPath,
                                        const std::optional<std::string>& baselinePath) override {
    calls.push_back("capture " + profile + " " + nodeID.value_or("<absent>") + " [" + outputPath.value_or("<absent>") +
                    "] [" + baselinePath.value_or("<absent>") + "]");
    return {};
  }
  web::WebHandoffReport handoff(const web::WebHandoffRequest& r) override {
    calls.push_back("handoff " + r.profile + " " + r.url.value_or("<absent>") + " " +
                    r.cdpEndpoint.value_or("<absent>") + " " + r.expectText.value_or("<absent>") + " " +
                    r.expectURLSubstring.value_or("<absent>") + " " + std::to_string(static_cast<int>(r.timeout)) +
                    " " + (r.keepHeaded ? "headed" : "headless") + " " + std::to_string(r.width) + "x" +
                    std::to_string(r.height));
    return {r.profile, "attached", 0, "u", "cdp_attached"};
  }
  void close(const std::string& profile) override {
    calls.push_back("close " + profile);
    if (closeFailure) throw *closeFailure;
  }
};

}  // namespace quorbelui::cli::testing
