#pragma once
// The real program on a copy of the sample data, with the template editor a click away, and
// helpers that click and type into its windows by the names of their controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>

#include "app/startup.h"
#include "base/textfile.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/details.h"
#include "shell/guidialogs.h"
#include "shell/hauptmenue.h"
#include "shell/mymessage.h"
#include "shell/shellfixture.h"
#include "support/modalwatchdog.h"
#include "support/teststatus.h"
#include "templates/bonimat.h"
#include "templates/formparts.h"
#include "templates/metaeditor.h"
#include "templates/rwahl.h"
#include "templates/sonderregeln.h"
#include "templates/vnkosten.h"
#include "templates/voreditor.h"

namespace ormel::test {

template <class T>
T* Find(QWidget* parent, const char* name) {
  T* w = parent ? parent->findChild<T*>(name) : nullptr;
  EXPECT_NE(w, nullptr) << "no control " << name;
  return w;
}

inline void Click(QWidget* w) {
  if (!w) return;
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
}
inline void Click(QWidget* parent, const char* name) { Click(Find<QWidget>(parent, name)); }

inline QListWidgetItem* Line(QListWidget* list, const QString& text) {
  if (!list) return nullptr;
  const auto items = list->findItems(text, Qt::MatchExactly);
  EXPECT_FALSE(items.isEmpty()) << "no line " << text.toStdString() << " in " << list->objectName().toStdString();
  return items.isEmpty() ? nullptr : items.first();
}
inline void ClickLine(QListWidget* list, const QString& text) {
  QListWidgetItem* item = Line(list, text);
  if (!item) return;
  list->scrollToItem(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}
/// A double click is a press and release followed by the double click itself.
inline void DoubleClickLine(QListWidget* list, const QString& text) {
  QListWidgetItem* item = Line(list, text);
  if (!item) return;
  list->scrollToItem(item);
  const QPoint at = list->visualItemRect(item).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}
inline void Choose(QComboBox* combo, const QString& text) {
  if (!combo) return;
  const int index = combo->findText(text);
  ASSERT_GE(index, 0) << text.toStdString() << " in " << combo->objectName().toStdString();
  combo->setCurrentIndex(index);
}
/// Types the text key by key (letters beyond ASCII as key events with their text).
inline void Keys(QWidget* w, const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 128)
      QTest::keyClick(w, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}
inline void Type(QLineEdit* edit, const QString& text) {
  if (!edit) return;
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  Keys(edit, text);
}
inline void Type(QPlainTextEdit* memo, const QString& text) {
  if (!memo) return;
  memo->selectAll();
  QTest::keyClick(memo, Qt::Key_Delete);
  for (const QString& line : text.split('\n')) {
    if (memo->toPlainText().size() > 0 || line.isEmpty()) QTest::keyClick(memo, Qt::Key_Return);
    Keys(memo, line);
  }
}
/// Lets a field commit its value as leaving it would.
inline void Leave(QWidget* field) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field, &out);
}
inline QStringList Lines(QListWidget* list) {
  QStringList out;
  for (int i = 0; list && i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

/// A start directory with the whole sample data, the program started on it and its main menu shown.
class TEditorFixture : public TShellFixture {
 protected:
  void SetUp() override {
    TShellFixture::SetUp();
    for (const char* folder : {"rassen", "kulturen", "professionen"}) {
      std::filesystem::create_directories(dir.File(folder));
      CopyTree(SampleDir() + "/" + folder, dir.File(folder));
    }
    TGuiDialogs::SetErrorSink([this](const std::string& e) { errors.push_back(e); });
    const char* args[] = {"ormel"};
    ASSERT_TRUE(StartUp(1, args, dir.path(), windows));
    windows.menu->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.menu.get(), 60000));
    editor = windows.templateEditor.get();
    watchdog.Start();
  }
  void TearDown() override {
    watchdog.Stop();
    EXPECT_FALSE(Tmymessage::HasPendingActions()) << "a queued answer of the message dialog was not used";
    EXPECT_FALSE(Tdetails::HasPendingActions()) << "a queued answer of the entry chooser was not used";
    for (bool pending :
         {Tbonimat::HasPendingActions(), Tvoreditor::HasPendingActions(), Tsonderregeln::HasPendingActions(),
          Tvnkosten::HasPendingActions(), Trwahl::HasPendingActions()})
      EXPECT_FALSE(pending) << "a queued action of a template editor dialog was not used";
    TGuiDialogs::SetErrorSink(nullptr);
    EXPECT_TRUE(test::Ok(ShutDown(windows)));
    TShellFixture::TearDown();
  }
  /// "Meta-Editor" in the main menu.
  void OpenEditor() {
    QTest::mouseClick(Find<TZapLabel>(windows.menu.get(), "metaEditor"), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(editor->isVisible());
  }
  /// "Laden" with the file given.
  void Load(const std::string& relative) {
    pickers::SetNextFileName(QString::fromStdString(dir.File(relative)));
    Click(editor, "ZapButton2");
  }
  /// "Speichern" to the file given.
  void Save(const std::string& path) {
    pickers::SetNextFileName(QString::fromStdString(path));
    Click(editor, "ZapButton3");
  }
  /// The text of the next message dialog, which is then closed with `result`.
  void ExpectMessage(std::string* text, int result = kResOK) {
    Tmymessage::SetNextAction([text, result](Tmymessage& m) {
      if (auto* l = m.findChild<TZapLabel*>("meldung")) *text = l->text().toStdString();
      m.Press(result);
    });
  }
  std::string Bytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
    return bytes;
  }

  TApplicationWindows windows;
  Tmetaeditor* editor = nullptr;
  TModalWatchdog watchdog;
  std::vector<std::string> errors;
};

}  // namespace ormel::test
