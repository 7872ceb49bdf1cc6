#include "web/browser/browser_locator.hpp"

#include <optional>

#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web::BrowserLocator {
namespace {

constexpr std::string_view kHeadlessOnlyMarker = "headless-shell";

std::optional<std::string> overrideValue(const EnvironmentTable& environment,
                                         const EnvironmentTable& processEnvironment) {
  for (const EnvironmentTable* table : {&environment, &processEnvironment}) {
    auto found = table->find(std::string(overrideEnvironmentKey));
    if (found != table->end()) return found->second;
  }
  return std::nullopt;
}

std::filesystem::path checkedOverride(const std::string& value, const FileTest& fileExists) {
  if (!fileExists(value)) throw WebBrowserError::overrideNotExecutable(value);
  return std::filesystem::absolute(value);
}

std::filesystem::path searchChannels(const std::vector<Channel>& channels, const FileTest& fileExists) {
  std::vector<std::string> tried;
  for (const Channel& channel : channels) {
    tried.push_back(channel.name);
    if (fileExists(channel.path)) return std::filesystem::absolute(channel.path);
  }
  throw WebBrowserError::browserNotFound(std::move(tried));
}

}  // namespace

const std::vector<Channel>& candidateChannels() {
  static const std::vector<Channel> channels = {
      {"Google Chrome stable", "/usr/bin/google-chrome-stable"},
      {"Chromium", "/usr/bin/chromium"},
  };
  return channels;
}

std::filesystem::path locate(const EnvironmentTable& environment, const EnvironmentTable& processEnvironment,
                             const std::vector<Channel>& channels, const FileTest& fileExists) {
  if (auto value = overrideValue(environment, processEnvironment)) return checkedOverride(*value, fileExists);
  return searchChannels(channels, fileExists);
}

std::filesystem::path locateHeaded(const EnvironmentTable& environment, const EnvironmentTable& processEnvironment,
                                   const std::vector<Channel>& channels, const FileTest& fileExists) {
  auto value = overrideValue(environment, processEnvironment);
  if (value && value->find(kHeadlessOnlyMarker) == std::string::npos) return checkedOverride(*value, fileExists);
  return searchChannels(channels, fileExists);
}

}  // namespace quorbelui::web::BrowserLocator
