#include "platform/foundation/kept_until_exit.hpp"

#include <atomic>

namespace quorbelui::foundation {
namespace {

bool oneShotProcess = false;
// Of a type with no destructor, so the list outlives every static object.
std::atomic<KeptUntilExit*> keptValues{nullptr};

}  // namespace

void declareOneShotProcess() { oneShotProcess = true; }

bool isOneShotProcess() { return oneShotProcess; }

void keepLinked(KeptUntilExit* kept) {
  kept->next = keptValues.load(std::memory_order_relaxed);
  while (!keptValues.compare_exchange_weak(kept->next, kept, std::memory_order_release, std::memory_order_relaxed)) {
  }
}

}  // namespace quorbelui::foundation
