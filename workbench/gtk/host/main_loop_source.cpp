#include "workbench/gtk/host/main_loop_source.hpp"

#include <chrono>
#include <mutex>

#include <glib.h>

namespace quorbelui::workbench {

namespace {

// GLib's ready times are microseconds of the monotonic clock, as the loop's
// steady clock is on Linux.
gint64 readyTimeOf(foundation::LoopTime due) {
  return std::chrono::duration_cast<std::chrono::microseconds>(due.time_since_epoch()).count();
}

}  // namespace

// The wake hook may run on any thread, at any time until it is removed: it
// reaches the GSource only through this shared state, under its mutex.
struct MainLoopSource::Source {
  std::mutex mutex;
  GSource* gsource = nullptr;
  bool woken = false;

  void wake() {
    std::lock_guard lock(mutex);
    woken = true;
    if (gsource != nullptr) g_source_set_ready_time(gsource, 0);
  }

  // After a drain: ready again at once when woken meanwhile, else when the
  // earliest timer is due, else only when woken.
  void rearm(foundation::MainLoop& loop) {
    const auto due = loop.nextTimerDue();
    std::lock_guard lock(mutex);
    if (gsource == nullptr) return;
    g_source_set_ready_time(gsource, woken ? 0 : (due ? std::max<gint64>(readyTimeOf(*due), 0) : -1));
  }

  void beginDrain() {
    std::lock_guard lock(mutex);
    woken = false;
  }
};

namespace {

struct LoopGSource {
  GSource base;
  foundation::MainLoop* loop;
  MainLoopSource::Source* source;
};

}  // namespace

MainLoopSource::MainLoopSource(foundation::MainLoop& loop) : loop_(loop), source_(std::make_shared<Source>()) {
  static GSourceFuncs functions = {
      nullptr,
      nullptr,
      [](GSource* gsource, GSourceFunc, gpointer) -> gboolean {
        auto* self = reinterpret_cast<LoopGSource*>(gsource);
        self->source->beginDrain();
        self->loop->runPending();
        self->source->rearm(*self->loop);
        return G_SOURCE_CONTINUE;
      },
      nullptr,
      nullptr,
      nullptr,
  };
  GSource* gsource = g_source_new(&functions, sizeof(LoopGSource));
  reinterpret_cast<LoopGSource*>(gsource)->loop = &loop_;
  reinterpret_cast<LoopGSource*>(gsource)->source = source_.get();
  g_source_set_name(gsource, "quorbelui main loop");
  {
    std::lock_guard lock(source_->mutex);
    source_->gsource = gsource;
  }
  g_source_attach(gsource, nullptr);
  loop_.setWakeHook([source = source_] { source->wake(); });
  // Work posted before the source existed.
  source_->wake();
}

MainLoopSource::~MainLoopSource() {
  loop_.setWakeHook({});
  GSource* gsource = nullptr;
  {
    std::lock_guard lock(source_->mutex);
    std::swap(gsource, source_->gsource);
  }
  g_source_destroy(gsource);
  g_source_unref(gsource);
}

}  // namespace quorbelui::workbench
