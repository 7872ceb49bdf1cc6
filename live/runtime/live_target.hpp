#pragma once
// The running application a live command works on, and the surface of it to
// look at: a process given by its id, or an application launched fresh for
// the one operation and ended afterwards. Checks such a description, runs an
// operation with the application's pid, and reads the surface's tree.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "live/runtime/live_services.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/error.hpp"
#include "witness/reading/surface.hpp"

namespace quorbelui::cli {

// A target description that cannot be acted on; the texts name the command-line options.
class LiveTargetProblem : public Error {
 public:
  enum class Case { badSurface, badEnvironment, noTarget, bothTargets, launchOptionsWithoutApp };

  static LiveTargetProblem badSurface(const std::string& surface);
  static LiveTargetProblem badEnvironment(const std::string& entry);
  static LiveTargetProblem noTarget();
  static LiveTargetProblem bothTargets();
  static LiveTargetProblem launchOptionsWithoutApp();

  Case errorCase() const { return case_; }
  std::string description() const { return what(); }

 private:
  LiveTargetProblem(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

struct LiveTarget {
  using Problem = LiveTargetProblem;

  std::optional<std::int32_t> pid;
  std::optional<std::string> app;
  std::vector<std::string> launchArguments;
  std::map<std::string, std::string> environment;
  double timeout = 20;
  std::string surface = "window:0";

  // "KEY=VALUE" entries split at their first "="; a later key replaces an
  // earlier one. An entry without "=" or with an empty key is refused.
  static std::map<std::string, std::string> parseEnvironment(const std::vector<std::string>& entries);

  // No target, both, launch options with a pid, then the surface text.
  void validate() const;
  // The surface, or none for "all" (any case); a text that names none is refused.
  std::optional<witness::Surface> resolvedSurface() const;
  // The surface to read or act on: "all" stands for the first window.
  witness::Surface singleSurface() const;

  // Validates, then runs `body` with the given pid, or with a fresh instance
  // launched with the target's arguments followed by `extraArguments`. A
  // launched instance is ended once the body returns or throws (a
  // cancellation included); a given pid is never ended.
  template <class Body>
  auto withPid(LiveServices& services, const std::vector<std::string>& extraArguments, Body&& body,
               foundation::CancellationToken token = {}) const -> decltype(body(0L)) {
    validate();
    if (pid) return body(static_cast<long>(*pid));
    long launched = launch(services, extraArguments, token);
    struct Ending {
      LiveServices& services;
      long pid;
      ~Ending() { services.terminate(pid); }
    } ending{services, launched};
    return body(launched);
  }

  // The chosen surface's tree, with sampled colours when asked: the capture
  // goes to a scratch file "quorbelui-colors-<UUID>.png" in the temporary
  // folder, made readable by its owner only and removed on every path.
  SemanticNode readTree(LiveServices& services, long pid, bool colors) const;

  friend bool operator==(const LiveTarget&, const LiveTarget&) = default;

 private:
  long launch(LiveServices& services, const std::vector<std::string>& extraArguments,
              foundation::CancellationToken token) const;
};

}  // namespace quorbelui::cli
