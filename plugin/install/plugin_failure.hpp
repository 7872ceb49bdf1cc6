#pragma once
// The plug-in installer's error: a request it refuses, or a file it will not
// overwrite. what() is the whole message, printed after "quorbelui plugin: ".

#include <filesystem>
#include <string>
#include <string_view>

#include "plugin/install/plugin_harness.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class PluginFailure : public Error {
 public:
  enum class Case {
    noTargets,
    projectScopeUnsupported,
    modifiedFile,
    unparsableJson,
    notTopLevelObject,
    containerNotObject,
    notUtf8,
    linkInProject,
    unparsableToml,
    unwritableToml,
  };

  static PluginFailure noTargets();
  static PluginFailure projectScopeUnsupported(PluginHarness harness);
  static PluginFailure modifiedFile(const std::filesystem::path& path);
  static PluginFailure unparsableJson(const std::filesystem::path& path);
  static PluginFailure notTopLevelObject(const std::filesystem::path& path);
  static PluginFailure containerNotObject(std::string_view containerKey, const std::filesystem::path& path);
  // Text bound for a configuration that is not UTF-8.
  static PluginFailure notUtf8();
  // A symbolic link among the folders and files that a project-scope install would write.
  static PluginFailure linkInProject(const std::filesystem::path& link);
  static PluginFailure unparsableToml(const std::filesystem::path& path);
  // A TOML file that the server's registration would break.
  static PluginFailure unwritableToml(const std::filesystem::path& path);

  Case errorCase() const { return case_; }

  friend bool operator==(const PluginFailure& a, const PluginFailure& b) {
    return std::string_view(a.what()) == std::string_view(b.what());
  }

 private:
  PluginFailure(Case c, const std::string& description) : Error(description), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::cli
