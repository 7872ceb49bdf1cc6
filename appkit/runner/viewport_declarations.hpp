#pragma once
// Per-subject viewports declared in ".quorbelui/viewports.json" under a
// project folder: {"Card": "390x844"}, width "x" height in positive points.

#include <filesystem>
#include <map>
#include <string>

#include "appkit/render/appkit_renderer.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui::appkit {

struct ViewportDeclarations {
  // The largest declarations file read.
  static constexpr std::uintmax_t maximumFileBytes = 1 << 20;

  class Invalid : public Error {
   public:
    enum class Case { notReadableJSON, notAnObject, invalidMember };
    static Invalid notReadableJSON(const std::string& reason);
    static Invalid notAnObject();
    static Invalid invalidMember(const std::string& name);
    Case errorCase() const { return case_; }
    std::string description() const { return what(); }

   private:
    Invalid(Case errorCase, const std::string& description) : Error(description), case_(errorCase) {}
    Case case_;
  };

  // No file: no declarations. Members are checked in the file's order; the first bad one is the error.
  static std::map<std::string, ViewportSize> load(const std::filesystem::path& projectFolder);
};

}  // namespace quorbelui::appkit
