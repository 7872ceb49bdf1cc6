#pragma once
// A private offscreen toplevel that holds a page host's web view, so that the
// view renders and animates with no window on screen. A carrier is never
// counted as a window of the application. GTK thread only.

typedef struct _GtkWidget GtkWidget;

namespace quorbelui::workbench {

class ViewCarrier {
 public:
  // Puts the view (not yet in a container) into a new, shown carrier.
  explicit ViewCarrier(GtkWidget* view);
  // Takes the view out, if it is still inside, and destroys the carrier.
  ~ViewCarrier();
  ViewCarrier(const ViewCarrier&) = delete;
  ViewCarrier& operator=(const ViewCarrier&) = delete;

  static bool isCarrier(GtkWidget* window);

 private:
  GtkWidget* window_;
};

}  // namespace quorbelui::workbench
