#pragma once
// What to start as a child process: the program, its arguments (without the
// program's own path, which is prepended), its working directory, its whole
// environment, and its standard descriptors (absent means /dev/null).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorbelui::guardian {

struct LaunchRequest {
  std::filesystem::path executable{};
  std::vector<std::string> arguments{};
  std::filesystem::path directory{};
  // Passed sorted by key, each entry as "key=value".
  std::map<std::string, std::string> environment{};
  std::optional<std::int32_t> standardInput{};
  std::optional<std::int32_t> standardOutput{};
  std::optional<std::int32_t> standardError{};
};

}  // namespace quorbelui::guardian
