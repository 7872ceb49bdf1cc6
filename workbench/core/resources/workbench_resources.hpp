#pragma once
// Finds the page folder inside a page bundle folder: exactly one of the two
// layouts must be present, made of real folders, holding a regular index.html.

#include <filesystem>

#include "platform/foundation/error.hpp"

namespace quorbelui::workbench {

class WorkbenchResourcesError : public Error {
 public:
  enum class Case { invalidDirectory, missingOrAmbiguousLayout, invalidPage };

  static WorkbenchResourcesError invalidDirectory(std::filesystem::path path);
  static WorkbenchResourcesError missingOrAmbiguousLayout(std::filesystem::path bundle);
  static WorkbenchResourcesError invalidPage(std::filesystem::path path);

  Case errorCase() const { return case_; }

 private:
  WorkbenchResourcesError(Case errorCase, const std::string& text);
  Case case_;
};

struct WorkbenchResources {
  static constexpr const char* pageFileName = "index.html";

  // The page folder of the bundle folder. Throws WorkbenchResourcesError, or
  // FileError::cannotRead for a path whose attributes cannot be read (a
  // missing index.html included).
  static std::filesystem::path directory(const std::filesystem::path& bundle);
};

}  // namespace quorbelui::workbench
