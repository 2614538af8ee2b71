#pragma once
// Closes a modal dialog that a window test forgot to answer, and fails that test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ormel::test {

/// A modal dialog that no answer was queued for would wait for ever. A queued answer closes its
/// dialog at once, so a dialog counts as forgotten only once it has stood for half a minute,
/// however slow the machine; then it is closed and the running test fails.
class TModalWatchdog {
 public:
  TModalWatchdog() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
  }
  TModalWatchdog(const TModalWatchdog&) = delete;
  TModalWatchdog& operator=(const TModalWatchdog&) = delete;

  void Start() { timer_.start(1000); }
  void Stop() { timer_.stop(); }

 private:
  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != last_) {
      last_ = modal;
      since_.start();
    } else if (modal && since_.elapsed() >= 30000) {
      ADD_FAILURE() << "unexpected dialog: " << modal->objectName().toStdString() << " "
                    << modal->windowTitle().toStdString();
      modal->close();
    }
  }

  QTimer timer_;
  QPointer<QWidget> last_;  ///< null again once that dialog is gone
  QElapsedTimer since_;
};

}  // namespace ormel::test
