#pragma once
// Calls into a loop's thread from another thread: the job is posted to the
// loop and the caller waits until it has run there; its result, or what it
// threw, comes back to the caller. Never call it from the loop's own thread.

#include <exception>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/foundation/main_loop.hpp"

namespace quorbelui::foundation {

template <class Job>
auto callOnLoop(MainLoop& loop, Job job) -> std::invoke_result_t<Job&> {
  using Result = std::invoke_result_t<Job&>;
  auto promise = std::make_shared<std::promise<Result>>();
  std::future<Result> result = promise->get_future();
  loop.post([promise, job = std::move(job)]() mutable {
    try {
      if constexpr (std::is_void_v<Result>) {
        job();
        promise->set_value();
      } else {
        promise->set_value(job());
      }
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  });
  return result.get();
}

}  // namespace quorbelui::foundation
