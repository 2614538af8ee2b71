#include "wizard/schritt2a.h"
#include "shell/guidialogs.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QTextEdit>
#include <QTimer>

#include "base/dialogs.h"
#include "controls/hover.h"
#include "controls/listpainter.h"
#include "controls/qtcolour.h"
#include "controls/zaplabel.h"
#include "shell/outfits.h"
#include "shell/refusal.h"
#include "shell/themedwindow.h"
#include "wizard/creationrecovery.h"
#include "wizard/creationsession.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

void Fill(QListWidget* list, const std::vector<std::string>& lines) {
  list->clear();
  for (const auto& l : lines) list->addItem(QString::fromStdString(l));
  // With the first row current, Enter can confirm at once. An empty list keeps no current row,
  // which PickSelected tests for.
  if (list->count() > 0) list->setCurrentRow(0);
}

}  // namespace

Tschritt2a::Tschritt2a(TCreationSession& session, QWidget* parent)
    : TThemedWindow(parent), session_(session), wizard_(session.WizardState()) {
  SetUpToolWindow(this, "schritt2a", "Automatische Boni verteilen", 720, 480);

  instruction_ = AddFormLabel(this, "ZapLabel1", "Einen Eintrag auswählen", {8, 8, 704, 22}, true, tzlvalue);
  instruction_->setFont(ArialFont(15, true));
  AddFormLabel(this, "ZapLabel2", "Aktuelle Auswahl (Doppelklick bestätigt)", {8, 40, 330, 18}, true, tzltext);
  einzel_ = new QListWidget(this);
  einzel_->setObjectName("einzel");
  einzel_->setGeometry(8, 60, 330, 412);
  einzel_->setItemDelegate(new TListLinePainter(einzel_));
  einzel_->installEventFilter(this);
  connect(einzel_, &QListWidget::itemDoubleClicked, this, [this] { PickSelected(); });
  wertel_ = new QListWidget(this);
  wertel_->setObjectName("wertel");
  wertel_->setGeometry(346, 60, 56, 412);
  wertel_->hide();

  AddFormLabel(this, "ZapLabel4", "Bereits aktiv", {410, 40, 302, 18}, true, tzltext);
  standl_ = new QListWidget(this);
  standl_->setObjectName("standl");
  standl_->setGeometry(410, 60, 302, 120);
  standl_->setSelectionMode(QAbstractItemView::NoSelection);
  AddFormLabel(this, "ZapLabel5", "Offene Boni (der oberste wird bearbeitet)", {410, 190, 302, 18}, true, tzltext);
  richEdit_ = new QTextEdit(this);
  richEdit_->setObjectName("RichEdit1");
  richEdit_->setGeometry(410, 210, 302, 262);
  richEdit_->setReadOnly(true);

  // Without any choice the step shows for half a second before step 2 follows.
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(500);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, [this] {
    timer_->stop();
    if (model_ && model_->Fertig()) close();
  });
  // From the built hero on, the choices of step 1 and of this step are unsaved work. A copy
  // cannot bring the step back (its open choices are no part of the hero), only the hero.
  recovery_ = new TRecoveryKeeper(
      TRecoveryKind::Creation,
      [this]() -> std::optional<TRecoverySnapshot> {
        if (!keeping_ || !wizard_.held) return std::nullopt;
        return CreationSnapshot(*wizard_.held, "2a");
      },
      this);
}

void Tschritt2a::Start() {
  abandoned_ = false;
  keeping_ = false;
  timer_->stop();
  // The questions of this hero go to the dialogs in force now.
  model_ = &session_.Step2a();
  richEdit_->clear();
  einzel_->clear();
  standl_->clear();
  wertel_->hide();
  CenterOnScreen(this);
  show();
  raise();
  TStatus s = session_.BuildHero();
  if (!s) {
    Fail(s);
    return;
  }
  keeping_ = true;
  Redraw();
  if (model_->Fertig()) timer_->start();
}

void Tschritt2a::PickSelected() {
  // While the timer runs the model is already finished, and a double click or Enter in that half
  // second must not pick again.
  if (!model_ || model_->Fertig()) return;
  const int alternative = einzel_->currentRow();
  if (alternative < 0) return;
  // The value row counts only while the value list is shown. No current row gives -1, which
  // becomes 0, the first value.
  const int value = model_->ValuesVisible() ? std::max(0, wertel_->currentRow()) : 0;
  TStatus s = model_->Pick(alternative, value);
  if (!s) {
    Fail(s);
    return;
  }
  Redraw();
  if (model_->Fertig()) close();
}

void Tschritt2a::Fail(const TStatus& status) {
  ShowRefusal(status);
  abandoned_ = true;
  close();
}

void Tschritt2a::Redraw() {
  instruction_->setText(QString::fromStdString(model_->Instruction()));
  Fill(einzel_, model_->AlternativeLines());
  wertel_->setVisible(model_->ValuesVisible());
  Fill(wertel_, model_->Values());
  Fill(standl_, model_->HeldLines());
  QString html;
  bool first = true;
  for (const auto& p : model_->OpenParagraphs()) {
    // Escaped before the tags go round it, so angle brackets in a text appear as written. The
    // first paragraph, the bonus being worked on, is set in bold.
    QString text = QString::fromStdString(p).toHtmlEscaped();
    html += first ? "<p><b>" + text + "</b></p><p></p>" : "<p>" + text + "</p><p></p>";
    first = false;
  }
  richEdit_->setHtml(html);
}

bool Tschritt2a::eventFilter(QObject* watched, QEvent* event) {
  if (watched == einzel_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      PickSelected();
      // Swallows the key, so the list does not act on it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Tschritt2a::closeEvent(QCloseEvent* e) {
  Hover(nullptr);
  if (model_ && model_->Fertig() && !abandoned_) {
    timer_->stop();
    e->accept();
    // Step 2 keeps the copy from here on: this one goes first.
    keeping_ = false;
    recovery_->Sync();
    // A hero step 2 cannot show ends the creation after telling why.
    if (TStatus s = session_.LeaveStep2a(); !s) {
      ShowRefusal(s);
      session_.Abandon();
    }
    return;
  }
  // Closed by the window button: the choices of step 1 and those made here are the player's
  // work, so the creation ends only after "Ja". A failed step has told its reason already.
  if (model_ && !abandoned_ && model_->Hero() && !model_->AskAbandon()) {
    e->ignore();
    return;
  }
  timer_->stop();
  e->accept();
  // Nothing of the hero and its templates stays.
  keeping_ = false;
  recovery_->Sync();
  session_.Abandon();
}

}  // namespace ormel
