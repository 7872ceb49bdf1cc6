#pragma once
// Faults a test asks of the stand-in through faults.json in the state folder:
// an object from a command ("list", "boot", "shutdown", "launch",
// "screenshot", "ui", "openurl", or "any" for every command) to a mode. The
// command's own entry wins over "any". Every command takes "exit:N" (end at
// once with status N, 1 to 255), "hang" (never end) and "flood" (9 MiB on
// standard output, then status 0); "list" also takes "malformed",
// "no-devices-key", "lowercase-state" and "unavailable-entry"; "screenshot"
// takes "uniform" (one colour), "no-file" (status 0, nothing written) and
// "oversized" (a PNG whose header declares 8193 x 1 pixels).

#include <string_view>

#include "simulator/tests/programs/sim_standin/standin_home.hpp"

namespace quorbelui::sim_standin {

struct Fault {
  enum class Kind {
    none,
    exitStatus,
    hang,
    flood,
    listMalformed,
    listNoDevicesKey,
    listLowercaseState,
    listUnavailableEntry,
    screenshotUniform,
    screenshotNoFile,
    screenshotOversized,
  };
  Kind kind = Kind::none;
  int status = 0;
};

// The fault for a command; none without faults.json. Fails with a
// StandinError when the file is not such an object or names an unknown
// command or mode.
Fault faultFor(const StandinHome& home, std::string_view command);

// Acts out the faults every command shares: exits, hangs or floods; returns for any other.
void actOutCommonFault(const Fault& fault);

}  // namespace quorbelui::sim_standin
