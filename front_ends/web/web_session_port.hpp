#pragma once
// What the web request handler asks of the browser sessions: the session
// manager's operations, behind an interface so that the handler's choices
// can be checked against a recording fake. `ManagerWebSessionPort` is the
// real one, over the process's `WebSessionManager` with the request's stop
// token.

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "web/session/web_action.hpp"
#include "web/session/web_session_info.hpp"
#include "web/session/web_session_manager.hpp"

namespace quorbelui::cli {

class WebSessionPort {
 public:
  virtual ~WebSessionPort() = default;
  virtual std::vector<web::WebSessionInfo> list() = 0;
  virtual web::WebSessionInfo open(const std::string& profile, const std::string& url, int width, int height) = 0;
  virtual SemanticNode render(const std::string& profile) = 0;
  virtual Quorbel verify(const std::string& profile, const std::optional<std::string>& expectText) = 0;
  virtual void close(const std::string& profile) = 0;
  virtual Quorbel act(const std::string& profile, const web::WebAction& action,
                      const std::optional<std::string>& expectText) = 0;
  virtual Quorbel upload(const std::string& profile, const std::string& nodeID, const std::vector<std::string>& files,
                         const std::optional<std::string>& expectText) = 0;
  virtual web::WebDownloadReport download(const std::string& profile, const std::optional<std::string>& nodeID,
                                          const std::optional<std::string>& url,
                                          const std::optional<std::string>& outputDirectory, double timeout) = 0;
  virtual web::WebEvalReport evaluate(const std::string& profile, const std::string& expression,
                                      const std::optional<std::string>& nodeID) = 0;
  virtual web::SurfacePixelReport capturePixels(const std::string& profile, const std::optional<std::string>& nodeID,
                                                const std::optional<std::string>& outputPath,
                                                const std::optional<std::string>& baselinePath) = 0;
  virtual web::WebHandoffReport handoff(const web::WebHandoffRequest& request) = 0;
};

class ManagerWebSessionPort final : public WebSessionPort {
 public:
  ManagerWebSessionPort(web::WebSessionManager& manager, std::stop_token stop) : manager_(manager), stop_(stop) {}

  std::vector<web::WebSessionInfo> list() override { return manager_.list(); }
  web::WebSessionInfo open(const std::string& profile, const std::string& url, int width, int height) override {
    return manager_.open(profile, url, width, height, stop_);
  }
  SemanticNode render(const std::string& profile) override { return manager_.render(profile, stop_); }
  Quorbel verify(const std::string& profile, const std::optional<std::string>& expectText) override {
    return manager_.verify(profile, expectText, stop_);
  }
  void close(const std::string& profile) override { manager_.close(profile); }
  Quorbel act(const std::string& profile, const web::WebAction& action,
              const std::optional<std::string>& expectText) override {
    return manager_.act(profile, action, expectText, stop_);
  }
  Quorbel upload(const std::string& profile, const std::string& nodeID, const std::vector<std::string>& files,
                 const std::optional<std::string>& expectText) override {
    return manager_.upload(profile, nodeID, files, expectText, stop_);
  }
  web::WebDownloadReport download(const std::string& profile, const std::optional<std::string>& nodeID,
                                  const std::optional<std::string>& url,
                                  const std::optional<std::string>& outputDirectory, double timeout) override {
    return manager_.download(profile, nodeID, url, outputDirectory, timeout, stop_);
  }
  web::WebEvalReport evaluate(const std::string& profile, const std::string& expression,
                              const std::optional<std::string>& nodeID) override {
    return manager_.evaluate(profile, expression, nodeID, stop_);
  }
  web::SurfacePixelReport capturePixels(const std::string& profile, const std::optional<std::string>& nodeID,
                                        const std::optional<std::string>& outputPath,
                                        const std::optional<std::string>& baselinePath) override {
    return manager_.capturePixels(profile, nodeID, outputPath, baselinePath, stop_);
  }
  web::WebHandoffReport handoff(const web::WebHandoffRequest& request) override {
    return manager_.handoff(request, stop_);
  }

 private:
  web::WebSessionManager& manager_;
  std::stop_token stop_;
};

}  // namespace quorbelui::cli
