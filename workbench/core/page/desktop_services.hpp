#pragma once
// The desktop's own services that page actions use: file choosers, the
// clipboard and the default browser. Called on the GUI thread only.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::workbench {

class DesktopServices {
 public:
  // The chosen path, or none when the chooser was cancelled.
  using Chosen = std::function<void(std::optional<std::filesystem::path>)>;

  virtual ~DesktopServices() = default;

  // A chooser of one folder whose confirming button reads `acceptLabel`.
  // Returns at once; `done` runs later on the GUI thread.
  virtual void chooseFolder(const std::string& acceptLabel, Chosen done) = 0;
  // A chooser of one JSON file that shows `message`. Returns at once; `done`
  // runs later on the GUI thread.
  virtual void chooseJsonFile(const std::string& message, Chosen done) = 0;
  // Replaces the clipboard's text; false when the clipboard refused it.
  virtual bool copyText(std::string_view text) = 0;
  // Opens the URI with the desktop's default handler (a browser for http).
  virtual void openURI(const std::string& uri) = 0;
};

}  // namespace quorbelui::workbench
