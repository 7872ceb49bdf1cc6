#pragma once
// What the applications of one bus folder share, in session.json: the
// frontmost pid and the next window number. Each change is read, made and
// written atomically under an exclusive lock on session.lock, so numbers are
// unique across processes. Ordering a window front draws a new number as its
// stamp, so window lists sort front to back by stamp.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace quorbelui::platform::accessibility {

struct SessionState {
  std::optional<std::int64_t> frontmostPid;
  std::int64_t nextWindowNumber = 1;
  friend bool operator==(const SessionState&, const SessionState&) = default;
};

class SessionFile {
 public:
  // Held by every change of the state, in the bus folder.
  static constexpr std::string_view lockFileName = "session.lock";

  explicit SessionFile(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The state as last written; the initial state when none was or it is unreadable.
  SessionState read() const;
  // A number no window of the session had: window numbers and stamps alike.
  std::int64_t drawNumber();
  void setFrontmost(std::int64_t pid);
  // Forgets the frontmost pid when it is this one.
  void resign(std::int64_t pid);

 private:
  template <class Change>
  SessionState update(Change change);

  std::filesystem::path folder_;
};

}  // namespace quorbelui::platform::accessibility
