#pragma once
// The web view that shows the packaged page: a WebKitGTK view on a private,
// non-persistent context whose scripts open no windows, reading only inside
// the page folder. Its main frame's documents post with
// window.quorbeluiPost(message), which wraps the message with a secret of the
// view's for the script message handler "quorbelui"; the view hands the
// messages so posted, as JSON text, to a handler, and drops every other (a
// subframe's). It asks a navigation policy about every load. GTK thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "workbench/core/page/page_view.hpp"

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;

namespace quorbelui::workbench {

class WebKitPageView : public PageView, public std::enable_shared_from_this<WebKitPageView> {
 public:
  using MessageHandler = std::function<void(std::string_view json)>;
  // True lets a load of the URI go on; `mainFrame` is false for a new window.
  using NavigationPolicy = std::function<bool(const std::optional<std::string>& uri, bool mainFrame)>;

  // A view of the given size in pixels, not yet in a window.
  static std::shared_ptr<WebKitPageView> create(int width, int height);
  ~WebKitPageView() override;
  WebKitPageView(const WebKitPageView&) = delete;
  WebKitPageView& operator=(const WebKitPageView&) = delete;

  // Registers the script message handler "quorbelui" with `handler`.
  void setMessageHandler(MessageHandler handler);
  // Without a policy every load is cancelled.
  void setNavigationPolicy(NavigationPolicy policy);
  // Runs the script at the start of every document of the main frame, before the page's own scripts.
  void addStartScript(const std::string& script);
  // Limits the view's reads to the page's folder, then loads the page; both
  // asynchronous. When the read limit cannot be set up, nothing is loaded and
  // one line is logged.
  void loadPage(const std::filesystem::path& page);

  GtkWidget* widget() const;

  void evaluate(const std::string& script, EvaluationDone done) override;
  // The address of the document last committed in the main frame, as it was
  // loaded: a fragment or history change within the document leaves it.
  std::optional<std::string> uri() const override;
  // True from the start of a load until its document is committed (or the
  // load fails): the view's URI may then name a document not yet shown.
  bool loading() const override { return pending_; }
  void removeMessageHandler() override;

 private:
  WebKitPageView() = default;
  void connectSignals();
  void startLoad(const std::string& pageURI);

  WebKitWebView* view_ = nullptr;
  MessageHandler messageHandler_;
  NavigationPolicy navigationPolicy_;
  bool handlerRegistered_ = false;
  bool pending_ = false;
  std::optional<std::string> documentURI_;
  // Known to the main frame's poster and to this view only.
  std::string secret_;
  // The 0700 folder of the compiled content filter; removed with the view.
  std::filesystem::path filterFolder_;
};

}  // namespace quorbelui::workbench
