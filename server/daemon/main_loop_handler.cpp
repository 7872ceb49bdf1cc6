#include "server/daemon/main_loop_handler.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "server/daemon/quorbel_daemon.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kCancelled = "request cancelled";

// One request's hand-over between the serving side and the loop.
struct LoopJob {
  bool started = false;
  bool abandoned = false;
  std::optional<DaemonResponse> response;
};

// What the serving side and the loop share; every field under `mutex`.
struct LoopHandOver {
  std::mutex mutex;
  std::condition_variable_any changed;
  // A posted request has not finished on the loop (it may have been given up
  // at its deadline and still run).
  bool busy = false;
};

// Runs on the loop: answers the job unless it was given up before it began.
void answerOnLoop(LoopHandOver& shared, LoopJob& job, const DaemonRequest& request, const QuorbelEngine& engine,
                  const DaemonPixelPlaces& pixels, std::stop_token stop) {
  {
    std::lock_guard lock(shared.mutex);
    if (job.abandoned) return;
    job.started = true;
  }
  DaemonResponse response = QuorbelDaemon::handle(request, engine, pixels, std::move(stop));
  {
    std::lock_guard lock(shared.mutex);
    job.response = std::move(response);
    shared.busy = false;
  }
  shared.changed.notify_all();
}

}  // namespace

DaemonHandler mainLoopHandler(const QuorbelEngine& engine, DaemonPixelPlaces pixels) {
  auto shared = std::make_shared<LoopHandOver>();
  auto places = std::make_shared<const DaemonPixelPlaces>(std::move(pixels));
  return [&engine, shared, places](const DaemonRequest& request, std::stop_token stop) {
    if (!QuorbelDaemon::runsOnMainLoop(request)) return QuorbelDaemon::handle(request, engine, *places, stop);
    auto job = std::make_shared<LoopJob>();
    std::unique_lock lock(shared->mutex);
    if (!shared->changed.wait(lock, stop, [&] { return !shared->busy; }))
      return DaemonResponse::failure(request.id, std::string(kCancelled));
    shared->busy = true;
    lock.unlock();
    engine.loop().post(
        [shared, job, request, &engine, places, stop] { answerOnLoop(*shared, *job, request, engine, *places, stop); });
    lock.lock();
    if (shared->changed.wait(lock, stop, [&] { return job->response.has_value(); })) return std::move(*job->response);
    // Given up before the loop took it: dropped unanswered, and the loop is free.
    if (!job->started) {
      job->abandoned = true;
      shared->busy = false;
      shared->changed.notify_all();
    }
    return DaemonResponse::failure(request.id, std::string(kCancelled));
  };
}

}  // namespace quorbelui::cli
