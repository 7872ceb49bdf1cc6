#pragma once
// Chooses the browser executable a web session starts: an explicit override
// from the environment, else the first installed Chromium-family channel of a
// fixed table. Starts nothing and keeps no state.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "web/browser/process_environment.hpp"

namespace quorbelui::web::BrowserLocator {

struct Channel {
  std::string name;
  std::string path;
  friend bool operator==(const Channel&, const Channel&) = default;
};

inline constexpr std::string_view overrideEnvironmentKey = "QUORBELUI_WEB_BROWSER";

// The channels searched without an override, in order.
const std::vector<Channel>& candidateChannels();

using FileTest = std::function<bool(const std::string& path)>;

// The override when either table has the key (the caller's own table first),
// else the first channel whose path passes `fileExists`. Fails with
// overrideNotExecutable for an override that does not pass, and with
// browserNotFound naming every channel tried. A relative override is taken
// relative to the current directory.
std::filesystem::path locate(const EnvironmentTable& environment, const EnvironmentTable& processEnvironment,
                             const std::vector<Channel>& channels, const FileTest& fileExists);

// As locate, except that an override naming a headless-only build (its value
// contains "headless-shell") is passed over in favour of the channel table.
std::filesystem::path locateHeaded(const EnvironmentTable& environment, const EnvironmentTable& processEnvironment,
                                   const std::vector<Channel>& channels, const FileTest& fileExists);

}  // namespace quorbelui::web::BrowserLocator
