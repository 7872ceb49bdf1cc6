#include "simulator/tests/programs/sim_standin/faults.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "simulator/tests/programs/sim_standin/standin_error.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::sim_standin {
namespace {

constexpr std::array<std::string_view, 8> kCommands{"any",        "boot", "launch",  "list",
                                                    "openurl",    "screenshot", "shutdown", "ui"};
constexpr std::size_t kFloodBytes = std::size_t(9) << 20;
constexpr std::size_t kMaxFaultsBytes = std::size_t(64) << 10;

struct NamedMode {
  std::string_view command;
  std::string_view name;
  Fault::Kind kind;
};

constexpr std::array<NamedMode, 9> kModes{{
    {"", "hang", Fault::Kind::hang},
    {"", "flood", Fault::Kind::flood},
    {"list", "malformed", Fault::Kind::listMalformed},
    {"list", "no-devices-key", Fault::Kind::listNoDevicesKey},
    {"list", "lowercase-state", Fault::Kind::listLowercaseState},
    {"list", "unavailable-entry", Fault::Kind::listUnavailableEntry},
    {"screenshot", "uniform", Fault::Kind::screenshotUniform},
    {"screenshot", "no-file", Fault::Kind::screenshotNoFile},
    {"screenshot", "oversized", Fault::Kind::screenshotOversized},
}};

bool knownCommand(std::string_view command) {
  for (std::string_view known : kCommands)
    if (known == command) return true;
  return false;
}

Fault parseMode(std::string_view command, std::string_view mode) {
  if (mode.starts_with("exit:")) {
    std::string_view digits = mode.substr(5);
    int status = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), status);
    if (error != std::errc() || end != digits.data() + digits.size() || status < 1 || status > 255)
      throw StandinError::faultsInvalid("'" + std::string(mode) + "' needs a status from 1 to 255");
    return {Fault::Kind::exitStatus, status};
  }
  for (const NamedMode& known : kModes)
    if (known.name == mode && (known.command.empty() || known.command == command)) return {known.kind, 0};
  throw StandinError::faultsInvalid("'" + std::string(mode) + "' is not a mode of '" + std::string(command) + "'");
}

}  // namespace

Fault faultFor(const StandinHome& home, std::string_view command) {
  std::filesystem::path file = home.faultsFile();
  std::error_code missing;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, missing))) return {};
  std::optional<std::string> own, any;
  try {
    std::string text = foundation::readFile(file, kMaxFaultsBytes);
    foundation::JsonDocument document = foundation::parseJson(text);
    foundation::JsonPath path;
    foundation::forEachMemberInKeyOrder(document.root(), path, [&](std::string_view key, foundation::JsonValue value) {
      if (!knownCommand(key)) throw StandinError::faultsInvalid("'" + std::string(key) + "' is not a command");
      std::string mode = foundation::readString(value, path.key(key));
      parseMode(key, mode);
      if (key == command) own = mode;
      if (key == "any") any = mode;
    });
  } catch (const StandinError&) {
    throw;
  } catch (const Error& error) {
    throw StandinError::faultsInvalid(error.what());
  }
  if (own) return parseMode(command, *own);
  if (any) return parseMode("any", *any);
  return {};
}

void actOutCommonFault(const Fault& fault) {
  switch (fault.kind) {
    case Fault::Kind::exitStatus:
      std::fprintf(stderr, "simctl failed with an injected status %d\n", fault.status);
      std::exit(fault.status);
    case Fault::Kind::hang:
      for (;;) ::pause();
    case Fault::Kind::flood: {
      std::string chunk(std::size_t(64) << 10, 'x');
      for (std::size_t written = 0; written < kFloodBytes; written += chunk.size())
        if (std::fwrite(chunk.data(), 1, chunk.size(), stdout) != chunk.size()) std::exit(1);
      std::fflush(stdout);
      std::exit(0);
    }
    default: return;
  }
}

}  // namespace quorbelui::sim_standin
