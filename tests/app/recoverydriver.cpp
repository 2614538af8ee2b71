// The whole program with a scripted user, for the recovery tests (tests/app/test_recovery.cpp):
// the run is RunApplication's, from the start-up to the offer of recovery copies; once the main
// menu is on screen the script below acts as a user would.
//   recoverydriver edit START HERO NAME EXPECTED   opens HERO in the editor, types NAME, buys a
//       point of MU and writes the hero it now holds, unsaved, to EXPECTED; then runs on
//   recoverydriver template START NAME EXPECTED    opens the template editor on a new template,
//       names it NAME, types costs of 17 GP and writes the template's bytes to EXPECTED; runs on
//   recoverydriver ask START ANSWER OUT            answers every message with ANSWER (ja, nein,
//       spaeter) and writes the texts to OUT.fragen; after the offer, the editor's hero (if any)
//       to OUT.he4 and its state to OUT, a template shown to OUT.vorlage; then ends
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "base/dialogs.h"
#include "base/textfile.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/typ.h"
#include "shell/hauptmenue.h"
#include "shell/mymessage.h"
#include "templates/metaeditor.h"

namespace {

using namespace ormel;

// Writes a file whole, under its name only once complete.
void WriteWhole(const std::string& path, const std::string& bytes) {
  {
    std::ofstream out(path + ".neu", std::ios::binary);
    out << bytes;
  }
  std::rename((path + ".neu").c_str(), path.c_str());
}

std::string TemplateBytes(const Tmetaeditor& editor) {
  TLineWriter lines;
  for (const std::string& line : editor.Model().Template().TemplateLines()) lines.Add(line);
  return lines.Bytes();
}

std::string gQuestions;
int gAnswer = kResLater;

void AnswerNextMessage() {
  Tmymessage::SetNextAction([](Tmymessage& m) {
    gQuestions += m.findChild<TZapLabel*>("meldung")->text().toStdString() + "\n";
    AnswerNextMessage();  // the one after this
    m.Press(m.findChild<QWidget*>("btnSpaeter")->isVisible() ? gAnswer : kResOK);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "Aufruf: recoverydriver edit|ask START ...\n");
    return 2;
  }
  const std::string mode = argv[1];
  const std::string start = argv[2];
  char* args[] = {argv[0], nullptr};
  if (mode == "edit" && argc == 6) {
    const std::string hero = argv[3], name = argv[4], expected = argv[5];
    return RunApplication(1, args, TResult<std::string>(start), [=](TApplicationWindows& w) {
      if (!w.editor->OpenFile(hero)) QApplication::exit(3);
      w.editor->findChild<QLineEdit*>("nameed")->setText(QString::fromStdString(name));
      QTest::mouseClick(w.editor->findChild<TZapLabel*>("gwplu0"), Qt::LeftButton);
      WriteWhole(expected, HeroFileBytes(*w.editor->Hero()));
    });
  }
  if (mode == "template" && argc == 5) {
    const std::string name = argv[3], expected = argv[4];
    return RunApplication(1, args, TResult<std::string>(start), [=](TApplicationWindows& w) {
      QTest::mouseClick(w.menu->findChild<QWidget*>("metaEditor"), Qt::LeftButton);
      w.templateEditor->findChild<QLineEdit*>("Edit1")->setText(QString::fromStdString(name));
      w.templateEditor->findChild<QLineEdit*>("Edit2")->setText("17");
      WriteWhole(expected, TemplateBytes(*w.templateEditor));
    });
  }
  if (mode == "ask" && argc == 5) {
    const std::string answer = argv[3], out = argv[4];
    gAnswer = answer == "ja" ? kResYes : answer == "nein" ? kResNo : kResLater;
    AnswerNextMessage();
    return RunApplication(1, args, TResult<std::string>(start), [=](TApplicationWindows& w) {
      WriteWhole(out + ".fragen", gQuestions);
      std::string state;
      if (TEditorModel* model = w.editor->Model()) {
        WriteWhole(out + ".he4", HeroFileBytes(*model->Hero()));
        state =
            std::string("offen\n") + (model->Modified() ? "verändert\n" : "unverändert\n") + model->FilePath() + "\n";
      }
      if (w.templateEditor->isVisible()) {
        WriteWhole(out + ".vorlage", TemplateBytes(*w.templateEditor));
        state += std::string("vorlage\n") + (w.templateEditor->Model().Modified() ? "verändert\n" : "unverändert\n");
      }
      WriteWhole(out, state);
      QTimer::singleShot(0, [] { QApplication::exit(0); });
    });
  }
  std::fprintf(stderr, "recoverydriver: unbekannter Aufruf\n");
  return 2;
}
