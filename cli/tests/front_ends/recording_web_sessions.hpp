#pragma once
// A stand-in for the browser sessions that records each call, with its
// arguments, as one line, and answers fixed values.

#include <optional>
#include <string>
#include <vector>

#include "cli/front_ends/web_session_port.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::cli::testing {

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
  void close(const std::string& profile) override {
    calls.push_back("close " + profile);
    if (closeFailure) throw *closeFailure;
  }
};

}  // namespace quorbelui::cli::testing
