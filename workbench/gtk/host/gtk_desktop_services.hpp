#pragma once
// The desktop services on GTK: native file choosers, the clipboard and the
// desktop's default handler for URIs. GTK thread only.

#include "workbench/core/page/desktop_services.hpp"

namespace quorbelui::workbench {

class GtkDesktopServices : public DesktopServices {
 public:
  void chooseFolder(const std::string& acceptLabel, Chosen done) override;
  void chooseJsonFile(const std::string& message, Chosen done) override;
  bool copyText(std::string_view text) override;
  void openURI(const std::string& uri) override;
};

}  // namespace quorbelui::workbench
