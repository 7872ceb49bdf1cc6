// The acceptance run's page operations: every phase acts on the packaged page
// through these. They run on the run thread; each touch of the web view is
// posted to the GTK thread and awaited.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/foundation/digest.hpp"
#include "platform/foundation/unicode.hpp"
#include "workbench/core/acceptance/acceptance_page_scripts.hpp"
#include "workbench/gtk/acceptance/packaged_page_rule.hpp"
#include "workbench/gtk/acceptance/surface_png.hpp"
#include "workbench/gtk/acceptance/workbench_acceptance.hpp"
#include "workbench/gtk/host/bundle_lookup.hpp"

namespace quorbelui::workbench {

namespace {

namespace acceptance_page_texts {
constexpr std::string_view kDeadlineExceeded = "acceptance deadline exceeded";
constexpr std::string_view kStateDidNotArrive = "observed state did not arrive: ";
constexpr std::size_t kConditionShown = 120;
constexpr std::string_view kCaptureUnavailable = "native PNG capture unavailable";
constexpr std::string_view kSubmitChecksForm = "document.getElementById('checks-form').requestSubmit()";
constexpr std::string_view kChecksFormSaved =
    "document.getElementById('save-status').textContent === 'No unsaved changes' && "
    "!document.getElementById('run-checks').disabled";
constexpr std::string_view kOverviewControl = "[data-view='overview']";
constexpr auto kPollInterval = std::chrono::milliseconds(20);
}  // namespace acceptance_page_texts
using Json = WorkbenchAcceptance::Json;
using Dictionary = WorkbenchAcceptance::Dictionary;

// A page value's JSON text as a tree; scalars included.
std::optional<Json> pageValueTree(const PageValue& value) {
  if (!value.json) return std::nullopt;
  Json wrapped = Json::parse("[" + *value.json + "]");
  return wrapped.array().at(0);
}

struct SnapshotCapture {
  std::optional<SurfacePng> png;
  std::optional<std::string> error;
  double viewWidth = 0;
  double viewHeight = 0;
};

}  // namespace

std::optional<WorkbenchAcceptance::Json> WorkbenchAcceptance::evaluate(const std::string& script) {
  checkCancelled();
  if (!(Clock::now() < deadline)) throw Failure(acceptance_page_texts::kDeadlineExceeded);
  const PageEvaluation outcome = awaitOnGtkThread<PageEvaluation>([this, script](auto promise) {
    host.view->evaluate(script, [promise](PageEvaluation evaluation) { promise->set_value(std::move(evaluation)); });
  });
  if (!outcome.succeeded()) throw Failure(*outcome.exception);
  return pageValueTree(outcome.value);
}

void WorkbenchAcceptance::waitFor(const std::string& condition) {
  for (;;) {
    if (!(Clock::now() < deadline))
      throw Failure(std::string(acceptance_page_texts::kStateDidNotArrive) + foundation::graphemePrefix(condition, acceptance_page_texts::kConditionShown));
    const std::optional<Json> value = evaluate(condition);
    if (value && value->isBool() && value->boolean()) {
      ++assertions;
      return;
    }
    sleepFor(acceptance_page_texts::kPollInterval);
  }
}

void WorkbenchAcceptance::click(const std::string& selector) {
  evaluate("document.querySelector(" + javaScriptStringLiteral(selector) + ").click()");
}

void WorkbenchAcceptance::setValue(const std::string& id, const std::string& value, const std::string& event) {
  evaluate("{const e=document.getElementById(" + javaScriptStringLiteral(id) + ");e.value=" +
           javaScriptStringLiteral(value) + ";e.dispatchEvent(new Event('" + event + "',{bubbles:true}));}");
}

void WorkbenchAcceptance::saveChecksForm() {
  evaluate(std::string(acceptance_page_texts::kSubmitChecksForm));
  waitFor(std::string(acceptance_page_texts::kChecksFormSaved));
  click(std::string(acceptance_page_texts::kOverviewControl));
}

void WorkbenchAcceptance::recordPhase(const std::string& id, Dictionary observations) {
  phases.push_back(Dictionary{{"id", id}, {"status", "pass"}, {"observations", std::move(observations)}});
}

void WorkbenchAcceptance::snapshot(const std::string& name) {
  checkCancelled();
  const SnapshotCapture capture = awaitOnGtkThread<SnapshotCapture>([this](auto promise) {
    struct Pending {
      std::shared_ptr<std::promise<SnapshotCapture>> promise;
      GtkWidget* widget;
    };
    GtkWidget* widget = host.view->widget();
    g_object_ref(widget);
    webkit_web_view_get_snapshot(
        WEBKIT_WEB_VIEW(widget), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
          SnapshotCapture capture;
          GError* error = nullptr;
          cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
          if (surface != nullptr) {
            try {
              capture.png = pngOfSurface(surface);
            } catch (const std::exception&) {
            }
            cairo_surface_destroy(surface);
          } else if (error != nullptr) {
            capture.error = error->message != nullptr ? error->message : "";
          }
          g_clear_error(&error);
          // The view's bounds in points, read again now.
          capture.viewWidth = gtk_widget_get_allocated_width(pending->widget);
          capture.viewHeight = gtk_widget_get_allocated_height(pending->widget);
          g_object_unref(pending->widget);
          pending->promise->set_value(std::move(capture));
        },
        new Pending{promise, widget});
  });
  if (capture.error) throw Failure(*capture.error);
  if (!capture.png) throw Failure(acceptance_page_texts::kCaptureUnavailable);
  const std::string file = name + ".png";
  writeArtifact(capture.png->bytes, file);
  std::string digest;
  for (const std::string& pair : hexDigest(foundation::sha256(capture.png->bytes))) digest += pair;
  snapshots.push_back(Dictionary{{"phase", name},
                                 {"path", file},
                                 {"sha256", digest},
                                 {"width", capture.png->width},
                                 {"height", capture.png->height},
                                 {"viewport", Dictionary{{"width", capture.viewWidth}, {"height", capture.viewHeight}}}});
}

std::string WorkbenchAcceptance::checkLoadedPage() {
  const std::optional<std::string> page = onGtkThread([this] { return host.view->uri(); });
  if (const auto problem = packagedPageProblem(mainBundleFor(runningExecutable()), page)) throw Failure(*problem);
  ++assertions;
  return *page;
}

std::optional<WorkbenchAcceptance::Json> WorkbenchAcceptance::readMotionObservation() {
  return evaluate(std::string(acceptance_scripts::motionObservation));
}

std::string WorkbenchAcceptance::javaScriptStringLiteral(std::string_view text) {
  foundation::JsonWriter out;
  out.string(text);
  // The writer leaves "/" alone; in a string's JSON text every "/" is the
  // character itself, so each one can take its escaped form.
  std::string literal;
  for (const char c : out.take()) {
    if (c == '/') literal += '\\';
    literal += c;
  }
  return literal;
}

std::vector<std::string> WorkbenchAcceptance::hexDigest(const std::array<std::uint8_t, 32>& digest) {
  std::vector<std::string> pairs;
  pairs.reserve(digest.size());
  for (const std::uint8_t byte : digest) pairs.push_back(foundation::hexLower(&byte, 1));
  return pairs;
}

}  // namespace quorbelui::workbench
