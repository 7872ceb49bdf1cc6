#include "cli/daemon/main_loop_handler.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "cli/daemon/quorbel_daemon.hpp"

namespace quorbelui::cli {
namespace {

// One request's hand-over between the serving side and the loop.
struct LoopJob {
  std::mutex mutex;
  std::condition_variable_any changed;
  bool started = false;
  bool abandoned = false;
  std::optional<DaemonResponse> response;
};

}  // namespace

DaemonHandler mainLoopHandler(const QuorbelEngine& engine) {
  // Held from posting a request until its answer, so that a request stopped
  // after its deadline still finishes before the next one is posted.
  auto oneAtATime = std::make_shared<std::mutex>();
  return [&engine, oneAtATime](const DaemonRequest& request, std::stop_token stop) {
    std::lock_guard serial(*oneAtATime);
    auto job = std::make_shared<LoopJob>();
    engine.loop().post([job, request, &engine] {
      {
        std::lock_guard lock(job->mutex);
        if (job->abandoned) return;
        job->started = true;
      }
      DaemonResponse response = QuorbelDaemon::handle(request, engine);
      std::lock_guard lock(job->mutex);
      job->response = std::move(response);
      job->changed.notify_all();
    });
    std::unique_lock lock(job->mutex);
    job->changed.wait(lock, stop, [&] { return job->response.has_value(); });
    // Stopped before the loop took the request: it is dropped unanswered.
    if (!job->response && !job->started) {
      job->abandoned = true;
      return DaemonResponse::failure(request.id, "request cancelled");
    }
    job->changed.wait(lock, [&] { return job->response.has_value(); });
    return std::move(*job->response);
  };
}

}  // namespace quorbelui::cli
