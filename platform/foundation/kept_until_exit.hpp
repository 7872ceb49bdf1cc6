#pragma once
// Results a one-shot process leaves to the operating system at exit. A
// process that prints one large result and ends would otherwise free it
// object by object just before its memory goes all at once; one that runs
// many commands (the daemon, a test) never declares itself one-shot, and
// there keepUntilExit leaves the value to be destroyed as usual.
//
// A kept value stays reachable from a global list until exit, so a leak
// checker counts it as memory still in use, not as a leak.

#include <utility>

namespace quorbelui::foundation {

// Declared once by a program's main, before any thread starts, when the
// process runs one command and ends.
void declareOneShotProcess();
bool isOneShotProcess();

struct KeptUntilExit {
  KeptUntilExit* next = nullptr;
};

// Links `kept`, never freed, into the list of kept values.
void keepLinked(KeptUntilExit* kept);

template <class T>
struct KeptValue final : KeptUntilExit {
  explicit KeptValue(T&& kept) : value(std::move(kept)) {}
  T value;
};

// In a one-shot process, moves `value` where it lasts until exit, leaving it
// moved from; elsewhere leaves it as it is.
template <class T>
void keepUntilExit(T& value) {
  if (isOneShotProcess()) keepLinked(new KeptValue<T>(std::move(value)));
}

}  // namespace quorbelui::foundation
