// The seam through which tests answer modal dialogs, on a small dialog of its own.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <vector>

#include "base/dialogs.h"
#include "shell/details.h"
#include "shell/modalseam.h"
#include "shell/mymessage.h"

namespace ormel {
namespace {

// A modal dialog as every new dialog of the program is built: it mixes in the seam and shows
// itself through ExecModal.
class TAskName : public QDialog, public TModalSeam<TAskName> {
  Q_OBJECT
 public:
  TAskName() {
    setObjectName("TAskName");
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("btnOK");
    connect(ok_, &QPushButton::clicked, this, [this] { Finish(kResOK); });
  }
  int ShowModal() {
    result_ = kResCancel;
    ExecModal([this] { Finish(kResCancel); });
    return result_;
  }
  int closedByCancel = 0;

 private:
  void Finish(int result) {
    if (result == kResCancel) ++closedByCancel;
    result_ = result;
    accept();
  }
  QPushButton* ok_;
  int result_ = kResCancel;
};

// A dialog that leaves closing to the seam's default.
class TPlain : public QDialog, public TModalSeam<TPlain> {
  Q_OBJECT
 public:
  int ShowModal() { return ExecModal(); }
};

TEST(ModalSeam, ActionsRunInOrderOnTheirOwnDialogClassOnly) {
  TAskName dialog;
  std::vector<std::string> seen;
  Tmymessage::SetNextAction([&](Tmymessage&) { seen.push_back("message"); });
  TAskName::SetNextAction([&](TAskName& d) {
    seen.push_back("first " + d.objectName().toStdString());
    EXPECT_TRUE(d.isVisible());
    d.findChild<QPushButton*>("btnOK")->click();
  });
  TAskName::SetNextAction([&](TAskName&) { seen.push_back("second"); });
  EXPECT_TRUE(TAskName::HasPendingActions());
  EXPECT_FALSE(Tdetails::HasPendingActions());

  EXPECT_EQ(dialog.ShowModal(), kResOK);
  EXPECT_EQ(dialog.ShowModal(), kResCancel);  // the second action leaves it open: closed as cancelled
  EXPECT_EQ(dialog.closedByCancel, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"first TAskName", "second"}));
  EXPECT_FALSE(TAskName::HasPendingActions());
  // The message dialog's action still waits for its dialog; clearing drops it.
  EXPECT_TRUE(Tmymessage::HasPendingActions());
  EXPECT_TRUE(modal::AnyPending());
  modal::ClearAll();
  EXPECT_FALSE(Tmymessage::HasPendingActions());
  EXPECT_FALSE(modal::AnyPending());
}

TEST(ModalSeam, ADialogLeftOpenIsRejectedByDefault) {
  TPlain dialog;
  bool ran = false;
  TPlain::SetNextAction([&](TPlain&) { ran = true; });
  EXPECT_EQ(dialog.ShowModal(), QDialog::Rejected);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(dialog.isVisible());

  TPlain::SetNextAction([](TPlain& d) { d.accept(); });
  EXPECT_EQ(dialog.ShowModal(), QDialog::Accepted);
}

TEST(ModalSeam, ADialogWithoutAnAnswerIsReportedAndClosed) {
  // The window tests' main reports such a dialog as a failure; here it is only recorded.
  std::vector<std::string> unanswered;
  modal::SetUnansweredHandler([&](QDialog& d) { unanswered.push_back(d.objectName().toStdString()); });
  TAskName dialog;
  EXPECT_EQ(dialog.ShowModal(), kResCancel);
  EXPECT_EQ(dialog.closedByCancel, 1);
  EXPECT_EQ(unanswered, std::vector<std::string>{"TAskName"});
}

}  // namespace
}  // namespace ormel

#include "test_modalseam_gui.moc"
