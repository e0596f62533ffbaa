#pragma once

#include <QWidget>

class MainQueue;
class Surfaces;

// The floating panel that holds one toast or card: never focused, never activates
// the application, above normal windows. Ordering it out hides and destroys it.
class FeedbackPanel : public QWidget {
  Q_OBJECT

public:
  FeedbackPanel(Surfaces &surfaces, MainQueue &queue, QWidget *content);

  QWidget *content() const { return content_; }
  // Shows the panel without activating anything.
  void orderFrontRegardless();
  // Hides the panel at once and frees it on a later turn of the event loop.
  void orderOut();
  bool isOrderedOut() const { return orderedOut_; }
  // Animates the window's opacity to `alpha` over `seconds`; `completion` runs on
  // the main queue when that time has passed, if the panel is still there.
  void fade(double alpha, double seconds, std::function<void()> completion = {});
  // The opacity the panel is fading to or has.
  double targetAlpha() const { return targetAlpha_; }
  void setAlpha(double alpha);

private:
  MainQueue &queue_;
  QWidget *content_;
  bool orderedOut_ = false;
  double targetAlpha_ = 1;
};
