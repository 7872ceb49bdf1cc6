#include "plugin/install/plugin_failure.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kPluginFailureNoTargets = "pass at least one --target <harness> or --all";
constexpr std::string_view kNoProjectScope = ") does not support --scope project; use --scope user";
constexpr std::string_view kModifiedFile = "refusing to overwrite modified file ";
constexpr std::string_view kPassForce = "; pass --force to replace";
constexpr std::string_view kCannotParse = "cannot parse existing JSON at ";
constexpr std::string_view kRefusedNotOverwritten =
    " (comments or trailing commas are refused rather than overwritten)";
constexpr std::string_view kNotTopLevelObject = "expected a top-level JSON object at ";
constexpr std::string_view kNotAnObject = " to be a JSON object";
constexpr std::string_view kNotUtf8 = "the command path is not valid UTF-8 text";
constexpr std::string_view kLinkInProject = "refusing to write through the symbolic link ";
constexpr std::string_view kInsideProject = " inside the project; nothing was written";
constexpr std::string_view kCannotParseToml = "cannot parse existing TOML at ";
constexpr std::string_view kCannotRegister = "cannot register the server in ";
constexpr std::string_view kKeepingToml = " without breaking its TOML";
constexpr std::string_view kLeftAsItIs = "; the file is left as it is";

std::string text(std::string_view part) { return std::string(part); }

}  // namespace

PluginFailure PluginFailure::noTargets() { return {Case::noTargets, text(kPluginFailureNoTargets)}; }

PluginFailure PluginFailure::projectScopeUnsupported(PluginHarness harness) {
  return {Case::projectScopeUnsupported,
          text(rawValue(harness)) + " (" + text(displayName(harness)) + text(kNoProjectScope)};
}

PluginFailure PluginFailure::modifiedFile(const std::filesystem::path& path) {
  return {Case::modifiedFile, text(kModifiedFile) + path.string() + text(kPassForce)};
}

PluginFailure PluginFailure::unparsableJson(const std::filesystem::path& path) {
  return {Case::unparsableJson, text(kCannotParse) + path.string() + text(kRefusedNotOverwritten)};
}

PluginFailure PluginFailure::notTopLevelObject(const std::filesystem::path& path) {
  return {Case::notTopLevelObject, text(kNotTopLevelObject) + path.string()};
}

PluginFailure PluginFailure::containerNotObject(std::string_view containerKey, const std::filesystem::path& path) {
  return {Case::containerNotObject, "expected '" + text(containerKey) + "' in " + path.string() + text(kNotAnObject)};
}

PluginFailure PluginFailure::notUtf8() { return {Case::notUtf8, text(kNotUtf8)}; }

PluginFailure PluginFailure::unparsableToml(const std::filesystem::path& path) {
  return {Case::unparsableToml, text(kCannotParseToml) + path.string() + text(kLeftAsItIs)};
}

PluginFailure PluginFailure::unwritableToml(const std::filesystem::path& path) {
  return {Case::unwritableToml, text(kCannotRegister) + path.string() + text(kKeepingToml) + text(kLeftAsItIs)};
}

PluginFailure PluginFailure::linkInProject(const std::filesystem::path& link) {
  return {Case::linkInProject, text(kLinkInProject) + link.string() + text(kInsideProject)};
}

}  // namespace quorbelui::cli
