// Pictures of step 2 of hero creation for the documentation: its three panels on a sample hero
// (a Krieger from the Mittelland), under every colour scheme named on the command line.
//   ormel-schritt2-pictures STARTDIR OUTDIR SCHEME...
// STARTDIR is a copy of the sample start directory; the pictures are
// OUTDIR/schritt2_<panel>_<scheme>.png for the panels basis, vornach and sonderf.
#include <QApplication>
#include <QListWidget>
#include <cstdio>
#include <string>

#include "catalog/tables.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/basetypes.h"
#include "shell/dialogs.h"
#include "shell/guidialogs.h"
#include "shell/listhelper.h"
#include "shell/mainmenu.h"
#include "shell/outfits.h"
#include "shell/startup.h"
#include "wizard/rkpindex.h"
#include "wizard/schritt2.h"
#include "wizard/step1model.h"
#include "wizard/step2amodel.h"
#include "wizard/wizardstate.h"

using namespace ormel;

namespace {

// Answers what the sample templates ask on the way: the first line of every chooser, "OK" or
// "Ja" to every question; nothing is typed.
class TFirstAnswers : public IDialogs {
 public:
  int Ask(const std::string& text, int buttons, int) override {
    std::fprintf(stderr, "Frage: %s\n", text.c_str());
    return buttons & kBtnJa ? kResYes : kResOK;
  }
  int AskValue(const std::string& prompt, std::string&, bool) override {
    std::fprintf(stderr, "Eingabe: %s\n", prompt.c_str());
    return kResCancel;
  }
  int Choose(const std::string&, TListHelper& list, bool) override {
    if (list.Entries().empty()) return kResCancel;
    list.SetSelectedText(list.Entries().front().text);
    return kResOK;
  }
  void Error(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

bool Grab(QWidget& window, const QString& path) {
  QApplication::processEvents();
  if (!window.grab().save(path)) {
    std::fprintf(stderr, "%s konnte nicht geschrieben werden\n", path.toLocal8Bit().constData());
    return false;
  }
  std::printf("%s\n", path.toLocal8Bit().constData());
  return true;
}

int EntryNamed(const std::vector<TRKPInfo>& entries, const std::string& name) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].name == name) return static_cast<int>(i);
  return -1;
}

// Steps 1 and 2a on their models: race, culture and profession by name, every choice the first.
bool BuildHero() {
  TStep1Model step1(Wizard(), RunWide());
  if (TStatus s = step1.Open(); !s) {
    std::fprintf(stderr, "%s\n", s.Reason().c_str());
    return false;
  }
  const std::pair<TStep1Kind, const char*> choices[] = {{TStep1Kind::Rasse, "Mittelländer"},
                                                        {TStep1Kind::Kultur, "Mittelreichische Städte"},
                                                        {TStep1Kind::Profession, "Krieger"}};
  for (const auto& [kind, name] : choices) {
    step1.ChooseKind(kind);
    const int entry = EntryNamed(step1.Entries(), name);
    if (entry < 0 || !step1.Pick(entry)) {
      std::fprintf(stderr, "%s fehlt im Index\n", name);
      return false;
    }
  }
  if (TStatus s = step1.GoOn(); !s) {
    std::fprintf(stderr, "%s\n", s.Reason().c_str());
    return false;
  }
  step1.Close();
  TStep2aModel step2a(Catalog(), Wizard(), Dialogs());
  TStatus s = step2a.Build(RunWide().GPBudget);
  while (s && !step2a.Fertig()) s = step2a.Pick(0, 0);
  if (!s) std::fprintf(stderr, "%s\n", s.Reason().c_str());
  return static_cast<bool>(s);
}

void Click(QWidget& window, const char* name) {
  if (auto* b = window.findChild<TZapButton*>(name)) b->Click();
  if (auto* l = window.findChild<TZapLabel*>(name)) emit l->clicked();
}

// The row of `list` whose text begins with `start`, made current (and so clicked); -1 when none.
QListWidgetItem* Choose(QWidget& window, const char* list, const QString& start) {
  auto* l = window.findChild<QListWidget*>(list);
  for (int i = 0; i < l->count(); ++i) {
    if (!l->item(i)->text().startsWith(start)) continue;
    l->setCurrentRow(i);
    l->scrollToItem(l->item(i));
    return l->item(i);
  }
  std::fprintf(stderr, "%s: keine Zeile \"%s\"\n", list, start.toLocal8Bit().constData());
  return nullptr;
}

void Buy(QWidget& window, const char* list, const QString& start) {
  if (QListWidgetItem* item = Choose(window, list, start))
    emit window.findChild<QListWidget*>(list)->itemDoubleClicked(item);
}

// The Krieger at work: attributes bought (KK still one short of the profession's demand), an
// advantage, a disadvantage raised by a level, two special abilities.
void Shop(Tschritt2& step2) {
  for (const auto& [attribute, times] :
       {std::pair{kMU, 5}, {kKL, 3}, {kIN, 4}, {kCH, 2}, {kGE, 5}, {kKO, 5}, {kKK, 3}, {kSO, 3}})
    for (int i = 0; i < times; ++i) Click(step2, ("gwplu" + std::to_string(attribute)).c_str());
  Click(step2, "ZapButton2");
  Buy(step2, "vliste", "++ Hohe Lebenskraft");
  Click(step2, "ZapButton6");
  Buy(step2, "vliste", "Jähzorn");
  Choose(step2, "vnliste", "Jähzorn");
  Click(step2, "vnplu");
  Click(step2, "ZapButton3");
  Click(step2, "ZapButton9");  // Defensiv
  Buy(step2, "sliste", "Ausweichen I");
  Click(step2, "ZapButton8");  // Offensiv
  Buy(step2, "sliste", "Binden");
  Choose(step2, "sliste", "Hammerschlag");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "Aufruf: ormel-schritt2-pictures STARTVERZEICHNIS AUSGABE SCHEMA...\n");
    return 2;
  }
  QApplication app(argc, argv);
  TGuiDialogs::SetErrorSink([](const std::string& e) { std::fprintf(stderr, "%s\n", e.c_str()); });
  TApplicationWindows windows;
  const char* args[] = {"ormel"};
  if (!StartUp(1, args, argv[1], windows)) return 1;
  windows.menu->show();
  QApplication::processEvents();
  windows.menu->hide();
  if (TStatus s = WriteIndex(RunWide().StartDir); !s) {
    std::fprintf(stderr, "%s\n", s.Reason().c_str());
    return 1;
  }
  TFirstAnswers answers;
  SetDialogs(&answers);
  if (!BuildHero()) return 1;
  Tschritt2& step2 = *windows.step2;
  step2.Start();
  Shop(step2);
  int status = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string scheme = argv[i];
    if (TStatus loaded = LoadScheme(RunWide().StartDir + "daten/" + scheme); !loaded) {
      std::fprintf(stderr, "%s\n", loaded.Reason().c_str());
      status = 1;
      continue;
    }
    ApplySchemeToAll();
    const QString stem = QString::fromStdString(scheme.substr(0, scheme.rfind('.')));
    const std::pair<const char*, const char*> panels[] = {
        {"ZapButton1", "basis"}, {"ZapButton2", "vornach"}, {"ZapButton3", "sonderf"}};
    for (const auto& [button, panel] : panels) {
      Click(step2, button);
      // The advantage panel with the raised disadvantage selected, so that its controls show.
      if (std::string(panel) == "vornach") Choose(step2, "vnliste", "Jähzorn");
      if (!Grab(step2, QString("%1/schritt2_%2_%3.png").arg(argv[2], panel, stem))) status = 1;
    }
  }
  step2.hide();
  Wizard().Clear();
  SetDialogs(windows.dialogs.get());
  if (TStatus s = ShutDown(windows); !s) status = 1;
  return status;
}
