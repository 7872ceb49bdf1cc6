#pragma once
// The settings the page bundle carries in its settings.json: the addresses
// of the documentation and feedback pages.

#include <filesystem>
#include <string>

namespace quorbelui::workbench {

struct WorkbenchSettings {
  // Empty when the bundle gives none or an address that is not a valid http(s) URL.
  std::string docsURL;
  std::string feedbackURL;

  static constexpr const char* fileName = "settings.json";

  // Reads the settings file of a page bundle folder; a missing, unreadable
  // or malformed file gives empty addresses.
  static WorkbenchSettings read(const std::filesystem::path& bundleFolder);
  // The address when it is a valid absolute http or https URL, else empty.
  static std::string validAddress(const std::string& address);
};

}  // namespace quorbelui::workbench
