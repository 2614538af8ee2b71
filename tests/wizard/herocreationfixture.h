#pragma once
// Hero creation in the real windows, started from the main menu of a start directory that holds
// the sample data and its template index: finding controls by name, clicking, and answering the
// modal dialogs (which also records their prompts).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <functional>

#include "app/startup.h"
#include "catalog/sf.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "rules/typ.h"
#include "shell/details.h"
#include "shell/hauptmenue.h"
#include "shell/mymessage.h"
#include "shell/shellfixture.h"
#include "support/modalwatchdog.h"
#include "support/teststatus.h"
#include "wizard/creationsession.h"
#include "wizard/rkpindex.h"
#include "wizard/schritt1.h"
#include "wizard/schritt2.h"
#include "wizard/schritt2a.h"
#include "wizard/wizardstate.h"

namespace ormel {

/// The steps of hero creation in the windows of a started run (`windows`): finding controls by
/// name, clicking, and the queued answers of the modal dialogs. HeroCreationFixture starts the run
/// on a prepared start directory; a test of the whole program starts it as the program does.
class THeroCreationDriver {
 protected:
  template <class T>
  T* Find(QWidget* window, const char* name) {
    T* w = window->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  /// When the creation session enters `step`, `hook` runs instead of showing the step's window
  /// (or before it, with `thenShow`).
  void HookStep(TCreationStep step, std::function<void()> hook, bool thenShow = false) {
    windows.session->OnStep = [step, hook, thenShow, shown = windows.session->OnStep](TCreationStep entered) {
      if (entered == step) hook();
      if (entered != step || thenShow) shown(entered);
    };
  }
  Tschritt1& Step1() { return *windows.step1; }
  Tschritt2a& Step2a() { return *windows.step2a; }
  Tschritt2& Step2() { return *windows.step2; }
  void ClickButton(QWidget* window, const char* name) {
    QTest::mouseClick(Find<TZapButton>(window, name), Qt::LeftButton, {}, QPoint(5, 5));
  }
  std::string Text(QWidget* window, const char* name) { return Find<TZapLabel>(window, name)->text().toStdString(); }

  /// Clicks the node with this text below the top-level node `category` (variants: below `name`).
  void ClickTree(const QString& category, const QString& text, const QString& below = {}) {
    auto* tree = Find<QTreeWidget>(&Step1(), "tree");
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* c = tree->topLevelItem(i);
      if (c->text(0) != category) continue;
      for (int j = 0; j < c->childCount(); ++j) {
        QTreeWidgetItem* n = c->child(j);
        if (below.isEmpty() && n->text(0) == text) item = n;
        if (!below.isEmpty() && n->text(0) == below)
          for (int k = 0; k < n->childCount(); ++k)
            if (n->child(k)->text(0) == text) item = n->child(k);
      }
    }
    ASSERT_NE(item, nullptr) << text.toStdString();
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
  }

  /// The next entry chooser must ask `prompt`; the line `line` is taken with "OK".
  void Chooser(const std::string& prompt, const QString& line) {
    Tdetails::SetNextAction([asked = asked, prompt, line](Tdetails& d) {
      asked->push_back(d.findChild<TZapLabel*>("prompt")->text().toStdString());
      EXPECT_EQ(asked->back(), prompt);
      auto* list = d.findChild<QListWidget*>("liste");
      auto found = list->findItems(line, Qt::MatchExactly);
      ASSERT_FALSE(found.isEmpty()) << line.toStdString();
      list->setCurrentItem(found.first());
      QTest::mouseClick(d.findChild<TZapButton*>("btnOK"), Qt::LeftButton, {}, QPoint(5, 5));
    });
  }
  /// The next message dialog must show `text`; `input` is typed (when given) and `button` pressed.
  void Message(const std::string& text, const QString& input = QString(), const char* button = "btnOK") {
    Tmymessage::SetNextAction([asked = asked, text, input, button](Tmymessage& m) {
      asked->push_back(m.findChild<TZapLabel*>("meldung")->text().toStdString());
      EXPECT_EQ(asked->back(), text);
      if (!input.isNull()) m.findChild<QLineEdit*>("eingabe")->setText(input);
      auto* b = m.findChild<TZapButton*>(button);
      ASSERT_TRUE(b && b->isVisible()) << button;
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    });
  }

  /// Double click on the line of `einzel` (after selecting the line `value` of `wertel`).
  void PickLine(const QString& line, const QString& value = QString()) {
    auto* einzel = Find<QListWidget>(&Step2a(), "einzel");
    if (!value.isNull()) {
      auto* wertel = Find<QListWidget>(&Step2a(), "wertel");
      ASSERT_TRUE(wertel->isVisible());
      auto v = wertel->findItems(value, Qt::MatchExactly);
      ASSERT_FALSE(v.isEmpty()) << value.toStdString();
      QTest::mouseClick(wertel->viewport(), Qt::LeftButton, {}, wertel->visualItemRect(v.first()).center());
    }
    auto found = einzel->findItems(line, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << line.toStdString() << " in " << Lines("einzel").size() << " lines";
    const QPoint at = einzel->visualItemRect(found.first()).center();
    QTest::mouseClick(einzel->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(einzel->viewport(), Qt::LeftButton, {}, at);
  }
  std::vector<std::string> Lines(const char* list) {
    std::vector<std::string> out;
    auto* l = Find<QListWidget>(&Step2a(), list);
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
    return out;
  }
  std::string Instruction() { return Text(&Step2a(), "ZapLabel1"); }
  /// The paragraphs of "Offene Boni" and whether the first one is bold.
  std::pair<std::vector<std::string>, bool> Open() {
    auto* edit = Find<QTextEdit>(&Step2a(), "RichEdit1");
    std::vector<std::string> paragraphs;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
      if (!b.text().isEmpty()) paragraphs.push_back(b.text().toStdString());
    QTextCursor first(edit->document()->begin());
    first.movePosition(QTextCursor::NextCharacter);
    bool bold = first.charFormat().fontWeight() >= QFont::Bold;
    return {paragraphs, bold};
  }
  TWert& Talent(const std::string& id) { return Wizard().held->FindTalent(id)->value; }

  /// Hero creation from the main menu up to step 1.
  void OpenStep1() {
    QTest::mouseClick(Find<TZapLabel>(windows.menu.get(), "heldenerschaffung"), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(Step1().isVisible());
    ASSERT_FALSE(windows.menu->isVisible());
  }
  void Choose(const QString& race, const QString& culture, const QString& profession) {
    ClickButton(&Step1(), "ZapButton4");
    ClickTree(race.section('/', 0, 0), race.section('/', 1, 1));
    ClickButton(&Step1(), "ZapButton3");
    ClickTree(culture.section('/', 0, 0), culture.section('/', 1, 1));
    ClickButton(&Step1(), "ZapButton2");
    ClickTree(profession.section('/', 0, 0), profession.section('/', 1, 1));
  }

  TApplicationWindows windows;
  test::TModalWatchdog watchdog;
  /// Every prompt the queued answers saw (shared with them, so that an answer left over by a
  /// failed test cannot reach a finished fixture).
  std::shared_ptr<std::vector<std::string>> asked = std::make_shared<std::vector<std::string>>();
};

class HeroCreationFixture : public test::TShellFixture, public THeroCreationDriver {
 protected:
  void SetUp() override {
    TShellFixture::SetUp();
    for (const char* folder : {"rassen", "kulturen", "professionen"}) {
      std::filesystem::create_directories(dir.path() + "/" + folder);
      test::CopyTree(test::SampleDir() + "/" + folder, dir.path() + "/" + folder);
    }
    ASSERT_TRUE(test::Ok(WriteIndex(dir.path() + "/")));
    const char* args[] = {"ormel"};
    ASSERT_TRUE(StartUp(1, args, dir.path(), windows));
    windows.menu->show();
    watchdog.Start();
  }
  void TearDown() override {
    watchdog.Stop();
    EXPECT_FALSE(Tdetails::HasPendingActions()) << "a queued chooser answer was not used";
    EXPECT_FALSE(Tmymessage::HasPendingActions()) << "a queued message answer was not used";
    EXPECT_TRUE(test::Ok(ShutDown(windows)));
    Wizard().Clear();
    TShellFixture::TearDown();
  }
};

}  // namespace ormel
