#pragma once
// Why an application could not be launched into a readable state.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::witness {

class AppLauncherFailure : public Error {
 public:
  enum class Case { notAnApp, launchFailed, neverReadable, cancelled };

  static AppLauncherFailure notAnApp(const std::string& path) {
    return {Case::notAnApp, path + " is not an application bundle"};
  }
  static AppLauncherFailure launchFailed(const std::string& text) {
    return {Case::launchFailed, "could not launch the app: " + text};
  }
  static AppLauncherFailure neverReadable(const std::string& text) {
    return {Case::neverReadable, "the launched app never published a readable surface: " + text};
  }
  // The caller cancelled the wait; the instance has been ended.
  static AppLauncherFailure cancelled() { return {Case::cancelled, "the launch was cancelled"}; }

  Case errorCase() const { return case_; }
  std::string description() const { return what(); }

 private:
  AppLauncherFailure(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::witness
