#pragma once
// Ends the process with one fixed line on standard error and a fixed exit
// code when it reads a mapped page that is gone, instead of dying of a bus
// error: a mapped file cut short in place by another process takes the pages
// past its new end away. The line is composed before the reading starts; the
// handler only writes it and exits.
//
//   MappedFile file = *MappedFile::map(path, limit, padding);
//   BusErrorExit cutShort("quorbelui: 'tree.json' was cut short while it was read\n", 2);
//   parse(file.bytes());
//
// One guard is active at a time, on the thread that reads; the handler that
// was there before comes back when the guard goes.

#include <csignal>
#include <string>

namespace quorbelui::foundation {

class BusErrorExit {
 public:
  BusErrorExit(std::string line, int exitCode);
  ~BusErrorExit();
  BusErrorExit(const BusErrorExit&) = delete;
  BusErrorExit& operator=(const BusErrorExit&) = delete;

 private:
  std::string line_;
  int exitCode_;
  struct sigaction previous_ {};
};

}  // namespace quorbelui::foundation
