#include "workbench/core/resources/workbench_settings.hpp"

#include <uriparser/Uri.h>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json.hpp"
#include "platform/foundation/parsed_url.hpp"

namespace quorbelui::workbench {

namespace {

constexpr foundation::JsonKeys kSettingsKeys{"docsURL", "feedbackURL"};
// A settings file is a few lines; anything larger is not one.
constexpr std::size_t kMaximumSettingsBytes = 64 << 10;

std::string optionalAddress(const foundation::JsonMembers<kSettingsKeys>& members,
                            foundation::JsonMembers<kSettingsKeys>::Key key) {
  try {
    return WorkbenchSettings::validAddress(members.readOptional(key, foundation::readString).value_or(""));
  } catch (const foundation::JsonError&) {
    return "";
  }
}

}  // namespace

std::string WorkbenchSettings::validAddress(const std::string& address) {
  if (address.empty()) return "";
  foundation::ParsedUrl url(address);
  if (!url.isValid()) return "";
  std::string_view scheme = foundation::ParsedUrl::component(url.uri().scheme);
  bool web = scheme == "http" || scheme == "https";
  if (!web || foundation::ParsedUrl::component(url.uri().hostText).empty()) return "";
  return address;
}

WorkbenchSettings WorkbenchSettings::read(const std::filesystem::path& bundleFolder) {
  WorkbenchSettings settings;
  try {
    std::string bytes = foundation::readFile(bundleFolder / fileName, kMaximumSettingsBytes);
    foundation::JsonDocument document = foundation::parseJson(bytes);
    foundation::JsonPath root;
    foundation::JsonMembers<kSettingsKeys> members(document.root(), root);
    settings.docsURL = optionalAddress(members, "docsURL");
    settings.feedbackURL = optionalAddress(members, "feedbackURL");
  } catch (const std::exception&) {
    return {};
  }
  return settings;
}

}  // namespace quorbelui::workbench
