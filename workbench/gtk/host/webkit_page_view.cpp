#include "workbench/gtk/host/webkit_page_view.hpp"

#include <cstdlib>
#include <system_error>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/foundation/random_id.hpp"
#include "workbench/core/log/workbench_log.hpp"
#include "workbench/gtk/host/page_read_scope.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;

namespace {

namespace page_view_texts {
constexpr const char* kHandlerName = "quorbelui";
constexpr const char* kFilterIdentifier = "page-read-scope";
constexpr const char* kFilterFolderTemplate = "quorbelui-page-filter-XXXXXX";
constexpr std::string_view kReadScopeFailed = "QuorbelUI page read limit could not be set up; the page is not loaded";
// The page's poster: the main frame's documents get it, with the view's
// secret, before their own scripts run; subframes never do.
constexpr std::string_view kPosterHead = "(() => { const secret = '";
constexpr std::string_view kPosterTail =
    "'; const handler = window.webkit.messageHandlers.quorbelui; Object.defineProperty(window, 'quorbeluiPost', "
    "{value: Object.freeze(message => handler.postMessage({secret, message}))}); })();";
}  // namespace page_view_texts
using namespace page_view_texts;

std::string exceptionText(const GError* error) { return error->message != nullptr ? error->message : ""; }

// The text of a string member of a JavaScript object; none for anything else.
std::optional<std::string> stringMember(JSCValue* object, const char* name) {
  JSCValue* member = jsc_value_object_get_property(object, name);
  std::optional<std::string> text;
  if (member != nullptr && jsc_value_is_string(member)) {
    gchar* value = jsc_value_to_string(member);
    if (value != nullptr) text = value;
    g_free(value);
  }
  if (member != nullptr) g_object_unref(member);
  return text;
}

// The JSON text of the message a poster sent with this secret; none for
// anything else (a subframe's message, a forged envelope, undefined).
std::optional<std::string> postedMessage(JSCValue* value, const std::string& secret) {
  if (value == nullptr || !jsc_value_is_object(value)) return std::nullopt;
  if (stringMember(value, "secret") != secret) return std::nullopt;
  JSCValue* message = jsc_value_object_get_property(value, "message");
  std::optional<std::string> json;
  // Undefined and functions have no JSON text: no message.
  if (message != nullptr && !jsc_value_is_undefined(message)) {
    gchar* text = jsc_value_to_json(message, 0);
    if (text != nullptr) json = text;
    g_free(text);
  }
  if (message != nullptr) g_object_unref(message);
  return json;
}

// A freshly made 0700 folder in the temporary folder; empty when none could be made.
fs::path privateTemporaryFolder() {
  std::string pattern = (fs::path(g_get_tmp_dir()) / kFilterFolderTemplate).string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace

std::shared_ptr<WebKitPageView> WebKitPageView::create(int width, int height) {
  std::shared_ptr<WebKitPageView> page(new WebKitPageView());
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  page->view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                             content, "settings", settings, nullptr));
  g_object_ref_sink(page->view_);
  g_object_unref(settings);
  g_object_unref(content);
  g_object_unref(context);
  gtk_widget_set_size_request(GTK_WIDGET(page->view_), width, height);
  page->secret_ = foundation::randomUuid();
  page->addStartScript(std::string(kPosterHead) + page->secret_ + std::string(kPosterTail));
  page->connectSignals();
  return page;
}

WebKitPageView::~WebKitPageView() {
  removeMessageHandler();
  g_signal_handlers_disconnect_by_data(view_, this);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(view_), this);
  g_object_unref(view_);
  if (!filterFolder_.empty()) {
    std::error_code ignored;
    fs::remove_all(filterFolder_, ignored);
  }
}

GtkWidget* WebKitPageView::widget() const { return GTK_WIDGET(view_); }

void WebKitPageView::connectSignals() {
  // Scripts open no windows: a request for one gets no view.
  g_signal_connect(view_, "create", G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* {
                     return nullptr;
                   }),
                   this);
  g_signal_connect(view_, "decide-policy",
                   G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                  gpointer data) -> gboolean {
                     if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
                     auto* self = static_cast<WebKitPageView*>(data);
                     auto* action = webkit_navigation_policy_decision_get_navigation_action(
                         WEBKIT_NAVIGATION_POLICY_DECISION(decision));
                     const gchar* target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
                     std::optional<std::string> uri;
                     if (target != nullptr) uri = target;
                     // The view names no frame of a navigation: loads of
                     // subframes are judged like the main frame's, and the
                     // read limit keeps them inside the page folder.
                     const bool mainFrame = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION;
                     if (self->navigationPolicy_ && self->navigationPolicy_(uri, mainFrame))
                       webkit_policy_decision_use(decision);
                     else
                       webkit_policy_decision_ignore(decision);
                     return TRUE;
                   }),
                   this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                     auto* self = static_cast<WebKitPageView*>(data);
                     self->pending_ = event == WEBKIT_LOAD_STARTED || event == WEBKIT_LOAD_REDIRECTED;
                     // The document's own address; later changes within the
                     // document (a fragment, the history API) do not count.
                     if (event == WEBKIT_LOAD_COMMITTED) {
                       const gchar* uri = webkit_web_view_get_uri(self->view_);
                       self->documentURI_ = uri != nullptr ? std::optional<std::string>(uri) : std::nullopt;
                     }
                   }),
                   this);
  g_signal_connect(view_, "load-failed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer data) -> gboolean {
                     static_cast<WebKitPageView*>(data)->pending_ = false;
                     return FALSE;
                   }),
                   this);
  std::string signal = std::string("script-message-received::") + kHandlerName;
  g_signal_connect(webkit_web_view_get_user_content_manager(view_), signal.c_str(),
                   G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
                     auto* self = static_cast<WebKitPageView*>(data);
                     if (!self->handlerRegistered_ || !self->messageHandler_) return;
                     // The view names no frame of a message: only the main
                     // frame's poster knows the secret.
                     std::optional<std::string> json =
                         postedMessage(webkit_javascript_result_get_js_value(result), self->secret_);
                     if (json) self->messageHandler_(*json);
                   }),
                   this);
}

void WebKitPageView::setMessageHandler(MessageHandler handler) {
  messageHandler_ = std::move(handler);
  if (handlerRegistered_) return;
  handlerRegistered_ =
      webkit_user_content_manager_register_script_message_handler(webkit_web_view_get_user_content_manager(view_),
                                                                   kHandlerName) != FALSE;
}

void WebKitPageView::addStartScript(const std::string& script) {
  WebKitUserScript* userScript =
      webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view_), userScript);
  webkit_user_script_unref(userScript);
}

void WebKitPageView::setNavigationPolicy(NavigationPolicy policy) { navigationPolicy_ = std::move(policy); }

void WebKitPageView::removeMessageHandler() {
  if (!handlerRegistered_) return;
  webkit_user_content_manager_unregister_script_message_handler(webkit_web_view_get_user_content_manager(view_),
                                                                kHandlerName);
  handlerRegistered_ = false;
  messageHandler_ = nullptr;
}

void WebKitPageView::loadPage(const fs::path& page) {
  const fs::path folder = page.lexically_normal().parent_path();
  const std::string pageURI = fileURIOf(page.lexically_normal());
  filterFolder_ = privateTemporaryFolder();
  if (filterFolder_.empty() || pageURI.empty()) {
    logLine(kReadScopeFailed);
    return;
  }
  const std::string rules = pageReadScopeRules(folder);
  GBytes* bytes = g_bytes_new(rules.data(), rules.size());
  WebKitUserContentFilterStore* store = webkit_user_content_filter_store_new(filterFolder_.c_str());
  struct Pending {
    std::weak_ptr<WebKitPageView> page;
    std::string pageURI;
  };
  webkit_user_content_filter_store_save(
      store, kFilterIdentifier, bytes, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
        GError* error = nullptr;
        WebKitUserContentFilter* filter =
            webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(source), result, &error);
        if (filter == nullptr) {
          g_clear_error(&error);
          logLine(kReadScopeFailed);
          return;
        }
        if (auto self = pending->page.lock()) {
          webkit_user_content_manager_add_filter(webkit_web_view_get_user_content_manager(self->view_), filter);
          self->startLoad(pending->pageURI);
        }
        webkit_user_content_filter_unref(filter);
      },
      new Pending{weak_from_this(), pageURI});
  g_bytes_unref(bytes);
  g_object_unref(store);
}

void WebKitPageView::startLoad(const std::string& pageURI) { webkit_web_view_load_uri(view_, pageURI.c_str()); }

void WebKitPageView::evaluate(const std::string& script, EvaluationDone done) {
  webkit_web_view_evaluate_javascript(
      view_, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<EvaluationDone> done(static_cast<EvaluationDone*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        PageEvaluation outcome;
        if (value == nullptr) {
          outcome.exception = error != nullptr ? exceptionText(error) : std::string();
          g_clear_error(&error);
        } else {
          if (!jsc_value_is_undefined(value)) {
            gchar* json = jsc_value_to_json(value, 0);
            if (json != nullptr) outcome.value.json = json;
            g_free(json);
          }
          g_object_unref(value);
        }
        if (*done) (*done)(std::move(outcome));
      },
      new EvaluationDone(std::move(done)));
}

std::optional<std::string> WebKitPageView::uri() const { return documentURI_; }

}  // namespace quorbelui::workbench
