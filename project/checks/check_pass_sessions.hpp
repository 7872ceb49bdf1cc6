#pragma once
// The browser sessions of one check pass: a private folder of its own
// (created 0700, never reused) that holds the pass's browser profiles, and
// the session manager rooted there. Closing every session removes the
// folder, without following links, unless some browser would not close.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorbelui::web {
class WebSessionManager;
}

namespace quorbelui::cli {

class CheckPassSessions {
 public:
  // "<temporary folder>/<prefix><UUID>"; throws FileError when it cannot be made (also when it exists).
  explicit CheckPassSessions(std::string_view prefix);
  // Leaves the folder and the sessions as they are.
  ~CheckPassSessions();
  CheckPassSessions(const CheckPassSessions&) = delete;
  CheckPassSessions& operator=(const CheckPassSessions&) = delete;

  web::WebSessionManager& manager() { return *manager_; }
  const std::filesystem::path& folder() const { return folder_; }

  // Closes every session; removes the folder when all closed. Returns the failures' descriptions.
  std::vector<std::string> closeAll();
  // Removes the folder and what it holds; links inside are removed, not followed.
  static void removeFolder(const std::filesystem::path& folder);

 private:
  std::filesystem::path folder_;
  std::unique_ptr<web::WebSessionManager> manager_;
};

}  // namespace quorbelui::cli
