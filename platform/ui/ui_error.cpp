#include "platform/ui/ui_error.hpp"

namespace quorbelui::platform::ui {

UiError UiError::fontLibraryNotStarted() {
  return UiError(Case::fontLibraryNotStarted, "the font library could not start FreeType.");
}

UiError UiError::fontFileNotLoaded(const std::string& path) {
  return UiError(Case::fontFileNotLoaded,
                 "the font file '" + path + "' could not be loaded; install the DejaVu fonts (fonts-dejavu-core).");
}

UiError UiError::surfaceNotAllocated(int width, int height) {
  return UiError(Case::surfaceNotAllocated,
                 "could not allocate a " + std::to_string(width) + "x" + std::to_string(height) + " drawing surface.");
}

UiError UiError::nestedTooDeeply(int levels) {
  return UiError(Case::nestedTooDeeply, "the view hierarchy nests more than " + std::to_string(levels) +
                                            " levels deep; flatten it so that it can be laid out and drawn.");
}

}  // namespace quorbelui::platform::ui
