#pragma once
// Drains a MainLoop on the GTK thread: a GSource in the thread's default main
// context that runs the loop's posted jobs and due timers whenever the loop
// wakes it (a post or a timer from any thread) or its earliest timer falls
// due. Work handed to MainLoop::main() thus runs on the GTK thread, beside
// the toolkit's own events, and the GTK thread never blocks on it.

#include <memory>

#include "platform/foundation/main_loop.hpp"

namespace quorbelui::workbench {

class MainLoopSource {
 public:
  // Attaches to the calling thread's default main context and becomes the
  // loop's wake hook; the loop must outlive the source.
  explicit MainLoopSource(foundation::MainLoop& loop = foundation::MainLoop::main());
  // Removes the wake hook and the source.
  ~MainLoopSource();
  MainLoopSource(const MainLoopSource&) = delete;
  MainLoopSource& operator=(const MainLoopSource&) = delete;

  struct Source;

 private:
  foundation::MainLoop& loop_;
  std::shared_ptr<Source> source_;
};

}  // namespace quorbelui::workbench
