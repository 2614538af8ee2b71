// The whole program with a scripted user, for the recovery tests (tests/app/test_recovery.cpp):
// the run is RunApplication's, from the start-up to the offer of recovery copies; once the main
// menu is on screen the script below acts as a user would.
//   recoverydriver edit START HERO NAME EXPECTED   opens HERO in the editor, types NAME, puts
//       5000 AP on the account, buys a point of MU and writes the hero it now holds, unsaved, to EXPECTED; then runs on
//   recoverydriver template START NAME EXPECTED    opens the template editor on a new template,
//       names it NAME, types costs of 17 GP and writes the template's bytes to EXPECTED; runs on
//   recoverydriver creation START EXPECTED         creates a half-elf mage from the main menu up to
//       step 3 and writes the hero in creation to EXPECTED; runs on
//   recoverydriver creation2 START STEP EXPECTED   the same mage up to step STEP: in step 2a with
//       its last choice still open, or in step 2 with a point of MU bought; writes the hero in
//       creation to EXPECTED; runs on
//   recoverydriver open START HERO OUT             keeps every copy for later, opens HERO in the
//       editor, writes its hero to OUT.he4; then ends
//   recoverydriver ask START ANSWER OUT            answers every message with ANSWER (ja, nein,
//       spaeter) and writes the texts to OUT.fragen; after the offer, the editor's hero (if any)
//       to OUT.he4 and its state to OUT, a template shown to OUT.vorlage; then ends
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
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
#include "shell/details.h"
#include "shell/hauptmenue.h"
#include "shell/mymessage.h"
#include "templates/metaeditor.h"
#include "wizard/creationsession.h"
#include "wizard/schritt1.h"
#include "wizard/schritt2.h"
#include "wizard/schritt2a.h"
#include "wizard/schritt3.h"
#include "wizard/wizardstate.h"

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

// The steps of a user through the wizard, by the controls' names.
void Click(QWidget* window, const char* name) {
  QTest::mouseClick(window->findChild<QWidget*>(name), Qt::LeftButton, {}, QPoint(5, 5));
}

void ClickTree(QWidget* step1, const QString& category, const QString& text) {
  auto* tree = step1->findChild<QTreeWidget*>("tree");
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* c = tree->topLevelItem(i);
    if (c->text(0) != category) continue;
    for (int j = 0; j < c->childCount(); ++j) {
      if (c->child(j)->text(0) != text) continue;
      c->setExpanded(true);
      tree->scrollToItem(c->child(j));
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(c->child(j)).center());
      return;
    }
  }
  std::fprintf(stderr, "recoverydriver: %s fehlt\n", text.toUtf8().constData());
  std::exit(4);
}

void PickLine(QWidget* step2a, const QString& line, const QString& value = QString()) {
  auto* einzel = step2a->findChild<QListWidget*>("einzel");
  if (!value.isNull()) {
    auto* wertel = step2a->findChild<QListWidget*>("wertel");
    auto v = wertel->findItems(value, Qt::MatchExactly);
    QTest::mouseClick(wertel->viewport(), Qt::LeftButton, {}, wertel->visualItemRect(v.first()).center());
  }
  auto found = einzel->findItems(line, Qt::MatchExactly);
  if (found.isEmpty()) {
    std::fprintf(stderr, "recoverydriver: %s fehlt\n", line.toUtf8().constData());
    std::exit(4);
  }
  const QPoint at = einzel->visualItemRect(found.first()).center();
  QTest::mouseClick(einzel->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(einzel->viewport(), Qt::LeftButton, {}, at);
}

// The half-elf mage of the window tests, from the main menu through step 2a (with its last
// choice still open unless `wholeStep2a`).
void CreateMage(TApplicationWindows& w, bool wholeStep2a = true) {
  Click(w.menu.get(), "heldenerschaffung");
  QWidget* step1 = w.step1.get();
  Click(step1, "ZapButton4");
  ClickTree(step1, "Elf", "Halbelf (5 GP)");
  Click(step1, "ZapButton2");
  ClickTree(step1, "Magie", "Magier (28 GP) - z");
  Click(step1, "ZapButton3");
  ClickTree(step1, "Mensch", "Mittelreichische Städte (0 GP)");
  Tdetails::SetNextAction([](Tdetails& d) {
    auto* list = d.findChild<QListWidget*>("liste");
    list->setCurrentItem(list->findItems("Tulamidya", Qt::MatchExactly).first());
    Click(&d, "btnOK");
  });
  Click(step1, "ZapButton9");
  QWidget* step2a = w.step2a.get();
  PickLine(step2a, "Charisma", "1");
  PickLine(step2a, "Gewandheit", "1");
  PickLine(step2a, "TAW Etikette");
  PickLine(step2a, "TAW Etikette");
  PickLine(step2a, "TAW Überreden");
  PickLine(step2a, "TAW Alchimie +1");
  PickLine(step2a, "TAW Kusliker Zeichen +3");
  PickLine(step2a, "Intuition +1");
  PickLine(step2a, "Begabung für Merkmal: Metamagie");
  for (int i = 0; i < 4; ++i) PickLine(step2a, "Feuerfinger (Gildenmagisch)");
  if (wholeStep2a) PickLine(step2a, "Blick in die Ferne (Gildenmagisch)");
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
  if (argc < 4) {
    std::fprintf(stderr, "Aufruf: recoverydriver edit|ask START ...\n");
    return 2;
  }
  const std::string mode = argv[1];
  const std::string start = argv[2];
  char* args[] = {argv[0], nullptr};
  if (mode == "edit" && argc == 6) {
    const std::string hero = argv[3], name = argv[4], expected = argv[5];
    AnswerNextMessage();  // a notice of the hero's file is acknowledged
    return RunApplication(1, args, TResult<std::string>(start), [=](TApplicationWindows& w) {
      if (!w.editor->OpenFile(hero)) QApplication::exit(3);
      w.editor->findChild<QLineEdit*>("nameed")->setText(QString::fromStdString(name));
      // AP enough for the point (free input is what the field is for); a refused purchase would
      // wait for the user's "OK".
      auto* konto = w.editor->findChild<QLineEdit*>("kontoed");
      konto->setText("5000");
      emit konto->editingFinished();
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
  if (mode == "creation" && argc == 4) {
    const std::string expected = argv[3];
    return RunApplication(1, args, TResult<std::string>(start), [=](TApplicationWindows& w) {
      // Step 2 is not what this is about: as the window tests of steps 3 and 4 do, step 2a hands
      // over the attributes step 2 would have bought, and step 3 starts.
      TCreationSession* session = w.session.get();
      w.session->OnStep = [session, shown = w.session->OnStep](TCreationStep step) {
        if (step != TCreationStep::Step2) return shown(step);
        theld& h = *Wizard().held;
        const int bases[8] = {12, 13, 13, 12, 11, 11, 11, 10};
        for (int i = 0; i < 8; ++i) h.werte[i].base = bases[i];
        h.ComputeDerived();
        session->EnterTalents().Ignore();  // a refusal leaves step 3 unreached, which is told below
      };
      CreateMage(w);
      if (!w.step3->isVisible()) {
        std::fprintf(stderr, "recoverydriver: Schritt 3 wurde nicht erreicht\n");
        QApplication::exit(4);
        return;
      }
      WriteWhole(expected, HeroFileBytes(*Wizard().held));
    });
  }
  if (mode == "creation2" && argc == 5) {
    const std::string step = argv[3], expected = argv[4];
    return RunApplication(1, args, TResult<std::string>(start), [=](TApplicationWindows& w) {
      CreateMage(w, step != "2a");
      QWidget* reached = step == "2a" ? static_cast<QWidget*>(w.step2a.get()) : w.step2.get();
      if (!reached->isVisible() || !Wizard().held) {
        std::fprintf(stderr, "recoverydriver: Schritt %s wurde nicht erreicht\n", step.c_str());
        QApplication::exit(4);
        return;
      }
      if (step == "2") {
        const std::string before = HeroFileBytes(*Wizard().held);
        QTest::mouseClick(w.step2->findChild<TZapLabel*>("gwplu0"), Qt::LeftButton);
        if (HeroFileBytes(*Wizard().held) == before) {
          std::fprintf(stderr, "recoverydriver: MU wurde nicht gekauft\n");
          QApplication::exit(4);
          return;
        }
      }
      WriteWhole(expected, HeroFileBytes(*Wizard().held));
    });
  }
  if (mode == "open" && argc == 5) {
    const std::string hero = argv[3], out = argv[4];
    AnswerNextMessage();  // copies left by earlier runs: "Später"
    return RunApplication(1, args, TResult<std::string>(start), [=](TApplicationWindows& w) {
      if (w.editor->OpenFile(hero)) WriteWhole(out + ".he4", HeroFileBytes(*w.editor->Hero()));
      QTimer::singleShot(0, [] { QApplication::exit(0); });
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
