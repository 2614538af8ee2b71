// Hero creation in the real windows from the main menu through steps 1 and 2a with the sample
// templates (a half-elf mage), then steps 3 and 4 with the spell choice and a maneuver bought
// beside them, to "Fertigstellen >>" and the editor's hand-over; the finished hero saved and
// loaded back. Step 2 does not exist yet: the test does what it would hand over (attributes
// bought) and starts step 3 in its place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include "app/startup.h"
#include "base/recoverystore.h"
#include "base/safefile.h"
#include "base/textfile.h"
#include "catalog/manoever.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/zauber.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "editor/manwahl.h"
#include "editor/sonderf.h"
#include "rules/herofile.h"
#include "shell/details.h"
#include "shell/hauptmenue.h"
#include "shell/mymessage.h"
#include "shell/shellfixture.h"
#include "shell/themedwindow.h"
#include "support/modalwatchdog.h"
#include "support/teststatus.h"
#include "wizard/creationsession.h"
#include "wizard/rkpindex.h"
#include "wizard/schritt1.h"
#include "wizard/schritt2a.h"
#include "wizard/schritt3.h"
#include "wizard/schritt4.h"
#include "wizard/wizardstate.h"
#include "wizard/zwahl.h"

namespace ormel {
namespace {

class TalentStepsTest : public test::TShellFixture {
 protected:
  void SetUp() override {
    TShellFixture::SetUp();
    for (const char* folder : {"rassen", "kulturen", "professionen", "helden"}) {
      std::filesystem::create_directories(dir.path() + "/" + folder);
      test::CopyTree(test::SampleDir() + "/" + folder, dir.path() + "/" + folder);
    }
    ASSERT_TRUE(test::Ok(WriteIndex(dir.path() + "/")));
    const char* args[] = {"ormel"};
    ASSERT_TRUE(StartUp(1, args, dir.path(), windows));
    windows.menu->show();
    // What step 2 would hand over: the attributes bought, then step 3.
    windows.session->OnStep = [this, shown = windows.session->OnStep](TCreationStep step) {
      if (step != TCreationStep::Step2) return shown(step);
      theld& h = *Wizard().held;
      const int bases[8] = {12, 13, 13, 12, 11, 11, 11, 10};
      for (int i = 0; i < 8; ++i) h.werte[i].base = bases[i];
      h.ComputeDerived();
      EXPECT_TRUE(test::Ok(windows.session->EnterTalents()));
    };
    watchdog.Start();
  }
  void TearDown() override {
    watchdog.Stop();
    EXPECT_FALSE(Tdetails::HasPendingActions()) << "a queued chooser answer was not used";
    EXPECT_FALSE(Tmymessage::HasPendingActions()) << "a queued message answer was not used";
    EXPECT_FALSE(Tzwahl::HasPendingActions()) << "a queued spell choice was not used";
    if (windows.editor->Model()) windows.editor->Model()->SetModified(false);
    windows.editor->close();
    ShutDown(windows).Ignore();  // the end of the run is not what these tests check
    Wizard().Clear();
    TShellFixture::TearDown();
  }

  template <class T>
  T* Find(QWidget* window, const QString& name) {
    // Null when no child has this name, and also when the child is of another type than T.
    T* w = window->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  void ClickButton(QWidget* window, const char* name) {
    QTest::mouseClick(Find<TZapButton>(window, name), Qt::LeftButton, {}, QPoint(5, 5));
  }
  void ClickLabel(QWidget* window, const QString& name) {
    QTest::mouseClick(Find<TZapLabel>(window, name), Qt::LeftButton, {}, QPoint(3, 3));
  }
  std::string Text(QWidget* window, const QString& name) { return Find<TZapLabel>(window, name)->text().toStdString(); }
  /// The row whose name label (`tal` or `zau`) shows `text`, or -1.
  int RowOf(QWidget* window, const char* column, const QString& text) {
    for (int i = 0; i < kTalentRows; ++i) {
      auto* l = window->findChild<TZapLabel*>(QString("%1%2").arg(column).arg(i));
      // Hidden labels do not count. Trimming is needed because inactive spells are indented by two
      // blanks, and comparing the start ignores the attributes after the name: "  Balsam
      // (KL/IN/CH)" is found by "Balsam".
      if (l && l->isVisible() && l->text().trimmed().startsWith(text)) return i;
    }
    return -1;
  }
  void ClickTree(const QString& category, const QString& text) {
    auto* tree = Find<QTreeWidget>(windows.step1.get(), "tree");
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* c = tree->topLevelItem(i);
      // The category narrows the search, so an equal text under another heading is not taken.
      if (c->text(0) != category) continue;
      for (int j = 0; j < c->childCount(); ++j)
        if (c->child(j)->text(0) == text) item = c->child(j);
    }
    ASSERT_NE(item, nullptr) << text.toStdString();
    // An item in a closed branch or outside the visible part has no usable rectangle, so it is
    // opened and scrolled to before its position is asked for the click.
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
  }
  void Chooser(const std::string& prompt, const QString& line) {
    // The dialog is modal: the click that opens it returns only after it has closed, so the answer
    // has to wait here beforehand. The action holds its own share of the list of texts, which
    // therefore outlives the fixture if need be.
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
  /// The next message dialog must show `text`; `button` ("btnOK", "btnJa", "btnNein") is pressed.
  void Message(const std::string& text, const char* button = "btnOK") {
    // Queued like a chooser answer. Two expected messages need two calls, each before the action
    // that brings up its message.
    Tmymessage::SetNextAction([asked = asked, text, button](Tmymessage& m) {
      asked->push_back(m.findChild<TZapLabel*>("meldung")->text().toStdString());
      EXPECT_EQ(asked->back(), text);
      QTest::mouseClick(m.findChild<TZapButton*>(button), Qt::LeftButton, {}, QPoint(5, 5));
    });
  }
  void PickLine(const QString& line, const QString& value = QString()) {
    auto* einzel = Find<QListWidget>(windows.step2a.get(), "einzel");
    // The value is selected first, because the double click on the line below takes both together.
    // A null string means that the line needs no value.
    if (!value.isNull()) {
      auto* wertel = Find<QListWidget>(windows.step2a.get(), "wertel");
      auto v = wertel->findItems(value, Qt::MatchExactly);
      ASSERT_FALSE(v.isEmpty()) << value.toStdString();
      QTest::mouseClick(wertel->viewport(), Qt::LeftButton, {}, wertel->visualItemRect(v.first()).center());
    }
    auto found = einzel->findItems(line, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << line.toStdString();
    // The position is worked out once, before the clicks: the choice may change the list, and the
    // found item could then be gone.
    const QPoint at = einzel->visualItemRect(found.first()).center();
    QTest::mouseClick(einzel->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(einzel->viewport(), Qt::LeftButton, {}, at);
  }
  // Takes the first line beginning with `start` and leaves the loop right after the double click,
  // since a purchase may have refilled the list.
  void DoubleClick(QListWidget* list, const QString& start) {
    for (int i = 0; i < list->count(); ++i) {
      if (!list->item(i)->text().startsWith(start)) continue;
      const QPoint at = list->visualItemRect(list->item(i)).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      return;
    }
    ADD_FAILURE() << start.toStdString() << " is not in " << list->objectName().toStdString();
  }

  /// The main menu, step 1 and step 2a with the sample templates of a half-elf mage, up to step 3.
  void CreateMage() {
    QTest::mouseClick(Find<TZapLabel>(windows.menu.get(), "heldenerschaffung"), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(windows.step1->isVisible());
    ClickButton(windows.step1.get(), "ZapButton4");
    ClickTree("Elf", "Halbelf (5 GP)");
    ClickButton(windows.step1.get(), "ZapButton2");
    ClickTree("Magie", "Magier (28 GP) - z");
    ClickButton(windows.step1.get(), "ZapButton3");
    ClickTree("Mensch", "Mittelreichische Städte (0 GP)");
    Chooser("Wahl der Zweitsprache", "Tulamidya");
    ClickButton(windows.step1.get(), "ZapButton9");
    ASSERT_TRUE(windows.step2a->isVisible());
    PickLine("Charisma", "1");
    PickLine("Gewandheit", "1");
    PickLine("TAW Etikette");
    PickLine("TAW Etikette");
    PickLine("TAW Überreden");
    PickLine("TAW Alchimie +1");
    PickLine("TAW Kusliker Zeichen +3");
    PickLine("Intuition +1");
    PickLine("Begabung für Merkmal: Metamagie");
    for (int i = 0; i < 4; ++i) PickLine("Feuerfinger (Gildenmagisch)");
    PickLine("Blick in die Ferne (Gildenmagisch)");
    ASSERT_FALSE(windows.step2a->isVisible());
    ASSERT_TRUE(windows.step3->isVisible());
  }

  TApplicationWindows windows;
  test::TModalWatchdog watchdog;
  // The texts the dialogs showed, in order. Shared, because the queued actions keep a hold on it.
  std::shared_ptr<std::vector<std::string>> asked = std::make_shared<std::vector<std::string>>();
};

TEST_F(TalentStepsTest, AMageFromTheMainMenuThroughStepsThreeAndFourToTheEditor) {
  CreateMage();
  theld* hero = Wizard().held.get();
  ASSERT_NE(hero, nullptr);
  Tschritt3& step3 = *windows.step3;
  Tschritt4& step4 = *windows.step4;
  Tsonderf& sonderf = *windows.sonderf;
  Tmanwahl& manwahl = *windows.manwahl;

  // Step 4 and both purchase windows stand beside step 3, none covering another.
  ASSERT_TRUE(step4.isVisible());
  ASSERT_TRUE(sonderf.isVisible());
  ASSERT_TRUE(manwahl.isVisible());
  // On a screen of 1366 x 768 with a window manager's title bars and borders (this platform draws
  // none, so the arrangement allows for 32 pixels of title bar and 4 of border): every window
  // with its title bar lies on the screen, and none covers another.
  const QRect screen(0, 0, 1366, 768);
  step3.Arrange(screen);
  auto framed = [](const QWidget& w) {
    const QMargins frame = WindowFrame(&w);
    EXPECT_GE(frame.top(), 32);
    return QRect(w.pos(), w.size().grownBy(frame));  // pos(): the frame's top left corner
  };
  const QRect r3 = framed(step3), r4 = framed(step4), rs = framed(sonderf), rm = framed(manwahl);
  const QRect rects[] = {r3, r4, rs, rm};
  for (int a = 0; a < 4; ++a) {
    EXPECT_TRUE(screen.contains(rects[a])) << a;
    for (int b = a + 1; b < 4; ++b) EXPECT_FALSE(rects[a].intersects(rects[b])) << a << " " << b;
  }
  EXPECT_EQ(r4.left(), r3.right() + 1);
  EXPECT_EQ(rs.top(), r3.bottom() + 1);
  EXPECT_EQ(rm.top(), r4.bottom() + 1);
  EXPECT_EQ(step3.windowTitle(), "Talente, Gaben und Ritualkenntnisse");
  EXPECT_EQ(step4.windowTitle(), "Zauber");
  // The special abilities beside step 3 are an overview of what the hero has.
  EXPECT_FALSE(Find<QListWidget>(&sonderf, "vliste")->isVisible());
  EXPECT_EQ(sonderf.height(), 220);
  EXPECT_GT(Find<QListWidget>(&sonderf, "bliste")->count(), 0);

  // The pools: (KL + IN) * 20 with the attributes step 2 bought.
  const int kl = hero->werte[kKL].current, in = hero->werte[kIN].current;
  const double rest = (kl + in) * 20.0;
  EXPECT_EQ(Text(&step3, "ZapLabel7"), QString::number(rest).toStdString());
  EXPECT_EQ(Text(&step3, "gplab"), "GP");
  EXPECT_TRUE(Find<TZapButton>(&step3, "ZapButton10")->isVisible());
  EXPECT_FALSE(Find<TZapButton>(&step3, "ZapButton11")->isVisible());
  EXPECT_EQ(Text(&step4, "ZapLabel11"), "10");  // a full spellcaster

  // Step 3: "Wissen", raise "Magiekunde".
  ClickButton(&step3, "ZapButton5");
  const int row = RowOf(&step3, "tal", "Magiekunde");
  ASSERT_GE(row, 0);
  const TTalent* magiekunde = hero->FindTalent("T_MAGK");
  const int before = magiekunde->value.current;
  const int cost = Find<TZapLabel>(&step3, QString("gp%1").arg(row))->text().toInt();
  ClickLabel(&step3, QString("plu%1").arg(row));
  EXPECT_EQ(magiekunde->value.current, before + 1);
  EXPECT_EQ(hero->restGP, rest - cost);
  EXPECT_EQ(Text(&step3, QString("val%1").arg(row)), std::to_string(before + 1));
  EXPECT_TRUE(Find<TZapLabel>(&step3, QString("min%1").arg(row))->isVisible());
  // step 4 shows the same pool at once
  EXPECT_EQ(Text(&step4, "ZapLabel7"), Text(&step3, "ZapLabel7"));

  // Step 4: a spell of the templates raised, then a new one chosen and activated.
  const int fire = RowOf(&step4, "zau", "Feuerfinger");
  ASSERT_GE(fire, 0);
  const int fireBefore = hero->FindSpell("Z_FEUE")->value.current;
  const double rest2 = hero->restGP;
  const int fireCost = Find<TZapLabel>(&step4, QString("gp%1").arg(fire))->text().toInt();
  ClickLabel(&step4, QString("plu%1").arg(fire));
  EXPECT_EQ(hero->FindSpell("Z_FEUE")->value.current, fireBefore + 1);
  EXPECT_EQ(hero->restGP, rest2 - fireCost);
  EXPECT_EQ(Text(&step3, "ZapLabel7"), Text(&step4, "ZapLabel7"));

  ASSERT_EQ(hero->FindSpell("Z_FLAM"), nullptr);
  // The choice opens with its list in focus on the first spell; Escape takes none.
  const auto spellsBefore = hero->zauber.count();
  Tzwahl::SetNextAction([](Tzwahl& d) {
    QApplication::setActiveWindow(&d);
    auto* liste = d.findChild<QListWidget*>("liste");
    EXPECT_EQ(QApplication::focusWidget(), liste);
    EXPECT_EQ(liste->currentRow(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
  });
  ClickButton(&step4, "ZapButton4");
  EXPECT_EQ(hero->zauber.count(), spellsBefore);
  // Enter takes the spell in focus; without a representation the message says so, with the
  // focus on its one button, and Enter closes it, leaving the choice open.
  QString messageFocus;
  Tzwahl::SetNextAction([&messageFocus](Tzwahl& d) {
    QApplication::setActiveWindow(&d);
    Tmymessage::SetNextAction([&messageFocus](Tmymessage& m) {
      QApplication::setActiveWindow(&m);
      QWidget* f = QApplication::focusWidget();
      messageFocus = f ? f->objectName() : "-";
      QTest::keyClick(f ? f : &m, Qt::Key_Return);
      EXPECT_FALSE(m.isVisible());
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(Tmymessage::HasPendingActions());
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  ClickButton(&step4, "ZapButton4");
  EXPECT_EQ(messageFocus, "btnOK");
  EXPECT_EQ(hero->zauber.count(), spellsBefore);
  Tzwahl::SetNextAction([this](Tzwahl& d) {
    EXPECT_EQ(d.windowTitle(), "Zauberwahl");
    auto* liste = d.findChild<QListWidget*>("liste");
    auto found = liste->findItems("Flammenstoß", Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty());
    liste->setCurrentItem(found.first());
    // without a representation the dialog says so and stays
    Message("\nKeine Repräsentation gewählt!");
    QTest::mouseClick(d.findChild<TZapButton*>("ZapButton4"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(d.isVisible());
    auto* rliste = d.findChild<QListWidget*>("rliste");
    ASSERT_GT(rliste->count(), 0);
    rliste->setCurrentRow(0);
    QTest::mouseClick(d.findChild<TZapButton*>("ZapButton4"), Qt::LeftButton, {}, QPoint(5, 5));
  });
  ClickButton(&step4, "ZapButton4");
  const TZauber* flam = hero->FindSpell("Z_FLAM");
  ASSERT_NE(flam, nullptr);
  EXPECT_FALSE(flam->active);
  const int flamRow = RowOf(&step4, "zau", "Flammenstoß");
  ASSERT_GE(flamRow, 0);
  ClickLabel(&step4, QString("plu%1").arg(flamRow));
  EXPECT_TRUE(flam->active);
  EXPECT_EQ(Text(&step4, "ZapLabel11"), "9");

  // A maneuver beside step 3, paid from the talent points.
  auto* offers = Find<QListWidget>(&manwahl, "vliste");
  ASSERT_GT(offers->count(), 0);
  const QString first = offers->item(0)->text();
  const QString maneuver = first.left(first.indexOf(" ("));
  const int price = first.mid(first.indexOf(" (") + 2).split(' ').first().toInt();
  const double rest3 = hero->restGP;
  DoubleClick(offers, first);
  EXPECT_EQ(hero->restGP, rest3 - price);
  EXPECT_EQ(Text(&step3, "ZapLabel7"), QString::number(rest3 - price).toStdString());
  ASSERT_EQ(Find<QListWidget>(&manwahl, "gliste")->count(), 1);
  EXPECT_TRUE(Find<QListWidget>(&manwahl, "gliste")->item(0)->text().startsWith(maneuver + " ("));

  // Closing a companion closes step 3, which asks first.
  Message("Soll die Generierung abgebrochen werden?", "btnNein");
  manwahl.close();
  EXPECT_TRUE(manwahl.isVisible());
  EXPECT_TRUE(step3.isVisible());

  // "Fertigstellen >>": the points left lapse; the editor takes the finished hero.
  const double left = hero->restGP;
  ASSERT_GT(left, 0);
  Message("Damit verfallen die restlichen Punkte. Trotzdem weiter?", "btnJa");
  ClickButton(&step3, "ZapButton10");
  for (QWidget* w : std::initializer_list<QWidget*>{&step3, &step4, &sonderf, &manwahl}) EXPECT_FALSE(w->isVisible());
  Teditor& editor = *windows.editor;
  ASSERT_TRUE(editor.isVisible());
  ASSERT_EQ(editor.Hero(), hero);
  EXPECT_TRUE(Wizard().Empty());
  EXPECT_FALSE(hero->generierung);
  EXPECT_FALSE(hero->name.empty());
  EXPECT_EQ(hero->FindTalent("T_MAGK")->value.current, before + 1);
  EXPECT_EQ(hero->FindSpell("Z_FEUE")->value.current, fireBefore + 1);
  EXPECT_TRUE(hero->FindSpell("Z_FLAM")->active);
  EXPECT_NE(hero->FindManeuver(hero->manoever.At(0)->id), nullptr);
  EXPECT_EQ(hero->manoever.At(0)->name, maneuver.toStdString());
  // finished: maxima, appearance and the starting capital in the notes
  const TWert& mu = hero->werte[kMU];
  EXPECT_EQ(mu.maximum, std::min(mu.profession + mu.race + mu.culture + mu.modifier + 21,
                                 static_cast<int>(mu.current * 1.5) + mu.modifier));
  EXPECT_LE(hero->werte[kSO].maximum, 21);
  EXPECT_FALSE(hero->haarfarbe.empty());
  EXPECT_FALSE(hero->augenfarbe.empty());
  EXPECT_GT(hero->groesseCm, 0);
  ASSERT_FALSE(hero->notizen.empty());
  EXPECT_EQ(hero->notizen.back(), "Vermögen: " + std::to_string(hero->vermoegen) + " Heller");
  EXPECT_EQ(Find<QLineEdit>(&editor, "nameed")->text().toStdString(), hero->name);

  // Saved with the hero file and loaded back, the hero is the same.
  const std::string path = dir.path() + "/helden/neu.he4";
  ASSERT_TRUE(test::Ok(SaveHero(*hero, path)));
  theld loaded{Catalog()};
  THeroLoadInfo info;
  ASSERT_TRUE(test::Ok(LoadHero(loaded, path, &info)));
  EXPECT_TRUE(info.skipped.empty());
  EXPECT_EQ(HeroLines(loaded), HeroLines(*hero));
}

TEST_F(TalentStepsTest, ClosingStepThreeAsksAndAbandoningShowsTheMainMenu) {
  CreateMage();
  Message("Soll die Generierung abgebrochen werden?", "btnNein");
  // The question comes up within close(), and a no cancels the closing itself, so step 3 is still
  // visible afterwards.
  windows.step3->close();
  EXPECT_TRUE(windows.step3->isVisible());
  // step 4 hands its closing to step 3
  Message("Soll die Generierung abgebrochen werden?", "btnJa");
  windows.step4->close();
  // The editor is in the list as well: abandoning must not hand over a half-made hero.
  for (QWidget* w : std::initializer_list<QWidget*>{windows.step3.get(), windows.step4.get(), windows.sonderf.get(),
                                                    windows.manwahl.get(), windows.editor.get()})
    EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(windows.menu->isVisible());
  EXPECT_TRUE(Wizard().Empty());
}

// A creation in step 3 keeps a recovery copy of its hero from its start on; abandoning removes it. A copy left by an
// ended program comes back as its hero in the editor, unfinished and marked as changed.
TEST_F(TalentStepsTest, ACreationInStepThreeKeepsARecoveryCopyThatComesBackInTheEditor) {
  test::TTempDir state;
  TRecoveryStore store(state.File("ormel"), ThisInstance());
  SetRecovery(&store);
  struct TOff {
    ~TOff() { SetRecovery(nullptr); }
  } off;
  CreateMage();
  const std::string path = store.CopyPath(TRecoveryKind::Creation);
  TRecoveryCopy copy;
  auto copied = [&] {
    std::string bytes;
    copy.path = path;
    return std::filesystem::exists(path) && ReadFileBytes(path, bytes) && ParseRecoveryCopy(bytes, copy) &&
           copy.bytes == HeroFileBytes(*Wizard().held);
  };
  EXPECT_TRUE(copied());  // at once: step 3 takes over from step 2 without a moment between
  ASSERT_TRUE(QTest::qWaitFor(copied, 60000));
  EXPECT_EQ(copy.kind, TRecoveryKind::Creation);
  EXPECT_EQ(copy.detail, "3");
  EXPECT_NE(copy.title.find("Halbelf"), std::string::npos) << copy.title;
  const std::string heroBytes = copy.bytes;

  // Abandoned: the copy goes with the creation.
  Message("Soll die Generierung abgebrochen werden?", "btnJa");
  windows.step3->close();
  EXPECT_FALSE(std::filesystem::exists(path));

  // The same copy from a program that has ended (its start time is another).
  copy.instance.startTime += 1;
  const std::string left = state.File("ormel/erschaffung-verwaist.wdh");
  ASSERT_TRUE(test::Ok(SaveFileSafely(left, FormatRecoveryCopy(copy))));
  Tmymessage::SetNextAction([](Tmymessage& m) {
    const std::string text = m.findChild<TZapLabel*>("meldung")->text().toStdString();
    EXPECT_NE(text.find("an der Heldenerschaffung"), std::string::npos) << text;
    EXPECT_NE(text.find("als unfertiger Held"), std::string::npos) << text;
    m.Press(kResYes);
  });
  OfferRecovery(windows);
  ASSERT_TRUE(windows.editor->Model());
  EXPECT_TRUE(windows.editor->isVisible());
  EXPECT_FALSE(windows.menu->isVisible());
  EXPECT_TRUE(windows.editor->Model()->Modified());
  EXPECT_EQ(windows.editor->Hero()->rasseName, "Halbelf");
  EXPECT_EQ(windows.editor->Hero()->professionName.rfind("Magier", 0), 0u) << windows.editor->Hero()->professionName;
  EXPECT_FALSE(std::filesystem::exists(left));
  // What the editor made of it is what it makes of a file with those bytes.
  state.WriteBytes("erschaffung.he4", heroBytes);
  TResult<TLoadedHero> asFile = ReadHeroFile(Catalog(), state.File("erschaffung.he4"));
  ASSERT_TRUE(asFile);
  EXPECT_EQ(asFile->hero->talente.count(), windows.editor->Hero()->talente.count());
}

TEST_F(TalentStepsTest, FinishingIsRefusedWhileTheAccountIsNegative) {
  CreateMage();
  // Written directly to the hero; Refresh then brings the window up to date with it.
  Wizard().held->restGP = -1;
  windows.step3->Refresh();
  Message("Das GP-Konto darf nicht negativ werden!");
  ClickButton(windows.step3.get(), "ZapButton10");
  EXPECT_TRUE(windows.step3->isVisible());
  EXPECT_FALSE(windows.editor->isVisible());
  // Together with the other tests this covers the three cases: below 0 is refused, 0 passes
  // silently, and above 0 asks whether the rest may lapse.
  Wizard().held->restGP = 0;
  ClickButton(windows.step3.get(), "ZapButton10");  // exactly 0: no question
  EXPECT_TRUE(windows.editor->isVisible());
}

}  // namespace
}  // namespace ormel
