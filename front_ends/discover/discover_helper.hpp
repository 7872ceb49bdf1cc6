#pragma once
// The link to the companion program quorbelui-discover: found beside this
// program, run once bounded, its run classified as answered (exit status 0
// or 2) or unusable with a short reason; and the notice printed when the
// command falls back to its own lexical scan.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorbelui::cli::DiscoverHelper {

inline constexpr std::string_view programName = "quorbelui-discover";
inline constexpr double timeLimit = 300;
inline constexpr std::int64_t outputCap = 64 * 1024 * 1024;

// The program ran to completion with status 0 or 2.
struct Exited {
  std::int32_t code = 0;
  std::string standardOutput;  // bytes as written
  std::string standardError;   // UTF-8, invalid sequences replaced
  friend bool operator==(const Exited&, const Exited&) = default;
};
struct Unusable {
  std::string reason;
  friend bool operator==(const Unusable&, const Unusable&) = default;
};
using Outcome = std::variant<Exited, Unusable>;

using IsExecutable = std::function<bool(const std::filesystem::path&)>;
bool isExecutableFile(const std::filesystem::path& path);

// The program in the folder of the executable with its links resolved, else
// in the folder of the executable as given; none without an executable.
std::optional<std::filesystem::path> locate(const std::optional<std::filesystem::path>& executable,
                                            const IsExecutable& isExecutable = isExecutableFile);

// The kernel's link to the running executable.
inline constexpr const char* runningExecutable = "/proc/self/exe";
// The path this program was started by: its argument 0 when that names a
// folder, else the program of that name that PATH finds, as the shell did.
std::optional<std::filesystem::path> invokedPath(std::string_view argumentZero, std::string_view pathVariable);
// The same for this process's argument 0 and PATH.
std::optional<std::filesystem::path> invokedPath();

// Runs in the current folder with no extra environment, standard error apart.
// Never throws: a failure to run is unusable.
Outcome run(const std::filesystem::path& program, const std::vector<std::string>& arguments, std::int64_t cap,
            double limit);

// "quorbelui: quorbelui-discover is unavailable (<reason>); falling back to
// the lexical scan, ..." and a line feed.
std::string fallbackNotice(std::string_view reason);

}  // namespace quorbelui::cli::DiscoverHelper
