#pragma once
// The stand-in's simctl command line: list, boot, shutdown, launch, io
// screenshot, ui appearance and content_size, and openurl, each on the
// device state of one state folder.

#include <string>
#include <vector>

#include "simulator/tests/programs/sim_standin/device_store.hpp"
#include "simulator/tests/programs/sim_standin/faults.hpp"

namespace quorbelui::sim_standin {

// Appends the call (the arguments after the program's name) to calls.jsonl as one JSON array.
void logCall(const StandinHome& home, const std::vector<std::string>& arguments);

// The command a fault of faults.json is keyed by, for the arguments after "simctl".
std::string faultCommand(const std::vector<std::string>& arguments);

// Runs one call, `arguments` being those after "simctl", under the fault for
// its command. Returns the output for standard output; fails with a
// StandinError for bad input, leaving the state as it was.
std::string runSimctl(const std::vector<std::string>& arguments, const DeviceStore& store, const Fault& fault);

}  // namespace quorbelui::sim_standin
