#pragma once
// The one error type of the view toolkit.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::platform::ui {

class UiError : public quorbelui::Error {
 public:
  enum class Case { fontLibraryNotStarted, fontFileNotLoaded, surfaceNotAllocated, nestedTooDeeply };

  static UiError fontLibraryNotStarted();
  static UiError fontFileNotLoaded(const std::string& path);
  static UiError surfaceNotAllocated(int width, int height);
  // Views resolve inside one another more than `levels` deep.
  static UiError nestedTooDeeply(int levels);

  Case errorCase() const { return case_; }

 private:
  UiError(Case c, const std::string& text) : quorbelui::Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::platform::ui
