// The colour-scheme editor "Farbschemata": listing, switching, saving, choosing colours and pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <algorithm>

#include "base/inifile.h"
#include "base/textfile.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/farbschemata.h"
#include "shell/hauptmenue.h"
#include "shell/shellfixture.h"
#include "support/guistate.h"
#include "support/teststatus.h"

namespace ormel {
namespace {

// Drives the colour-scheme window as a user would and checks the result in the shared scheme, the
// window's widgets and the files on disk. The fixture loads hell.csf and opens a fresh editor, so
// the tests start from known values. File and colour dialogs are answered through pickers,
// messages through TInstalledDialogs; both answers must be set before the action, because the
// dialog is asked for inside it. Scheme(), SchemePictures() and RunWide() are state shared with
// the program, which is why tests copy old values before they act. Items() turns the list of
// schemes into plain strings, in the order shown, for comparison.
QStringList Items(QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

// Owns the window under test. The window is already visible when a test body starts, so tests
// about reading the list again, or about opening the window, hide it first.
class SchemeEditorTest : public test::TShellFixture {
 protected:
  void SetUp() override {
    TShellFixture::SetUp();
    // The scheme is loaded before the window is built, so that the window starts out with the
    // values of hell.csf that later expectations name.
    ASSERT_TRUE(test::Ok(LoadScheme(Daten("hell.csf"))));
    editor = std::make_unique<Tfarbschemata>();
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get(), 60000));
    combo = editor->findChild<QComboBox*>("schemata");
  }
  void TearDown() override {
    // The window has to go before the base class clears up. Left to the destructor of the member,
    // it would outlive TearDown() and still be there after the surroundings it was built in. From
    // here on combo points to a widget that is gone.
    editor.reset();
    TShellFixture::TearDown();
  }
  // Finds a label by object name and clicks near its upper left corner instead of its middle.
  // ASSERT_NE leaves just this helper when the label is missing, so the calling test goes on and
  // its own expectations fail too; the streamed name tells which label it was.
  void ClickLabel(const char* name) {
    auto* l = editor->findChild<TZapLabel*>(name);
    ASSERT_NE(l, nullptr) << name;
    QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(3, 5));
  }
  std::unique_ptr<Tfarbschemata> editor;
  QComboBox* combo = nullptr;
};

TEST_F(SchemeEditorTest, EveryControlOfTheWindowIsThere) {
  EXPECT_EQ(editor->windowTitle(), "Farbschemata");
  EXPECT_EQ(editor->size(), QSize(642, 394));
  std::map<QString, QString> captions;
  // Keyed by caption, so labels with the same text fall together into one entry. The map can show
  // that a caption is present, not how often; labels that need counting are looked up by object
  // name below.
  for (TZapLabel* l : editor->findChildren<TZapLabel*>()) captions[l->text()] = l->objectName();
  for (const char* text : {"Farbschema",
                           "Schriftfarben",
                           "normaler Text",
                           "Buttons",
                           "hervorgehobene Werte",
                           "Selektion",
                           "Selektion gewählt",
                           "\"grüner\" Text",
                           "\"roter\" Text",
                           "Schattenfarbe",
                           "Sonstiges",
                           "Hintergrundbild",
                           "ohne Bild",
                           "Ersatzfarbe für Hintergrundbild",
                           "Hintergrundfarbe für Listen etc.",
                           "Textfarbe für Listen etc.",
                           "Linienfarbe bei Rahmen",
                           "Schaltflächen",
                           "Textur dunkel",
                           "Textur hell",
                           "Basisfarbe",
                           "Textfarbe"})
    EXPECT_TRUE(captions.count(text)) << text;
  // The two are ohneTexturDunkel and ohneTexturHell, which the picture test clicks one after the
  // other.
  EXPECT_EQ(editor->findChildren<TZapLabel*>(QRegularExpression("^ohneTextur")).size(), 2);
  QStringList buttons;
  for (TZapButton* b : editor->findChildren<TZapButton*>()) buttons << b->Caption();
  EXPECT_TRUE(buttons.contains("Schema speichern unter"));
  EXPECT_TRUE(buttons.contains("Testbutton"));
  auto* sample = editor->findChild<QListWidget*>("beispielliste");
  // Stops the test on a wrong count, because item(1) gives null for a missing row and the next
  // lines dereference it.
  ASSERT_EQ(sample->count(), 2);
  EXPECT_EQ(sample->item(0)->text(), "Dies ist eine Beispielliste");
  EXPECT_EQ(sample->item(1)->text(), "mit zwei Zeilen");
  // Every label lies inside the window.
  for (TZapLabel* l : editor->findChildren<TZapLabel*>())
    EXPECT_TRUE(editor->rect().contains(l->geometry())) << l->text().toStdString();
}

TEST_F(SchemeEditorTest, ListsTheSchemesSortedAndSelectsTheActiveOne) {
  // Aaa.CSF has its ending in capitals and must still be listed, while notiz.txt must not. The
  // content "x" is no scheme, so listing a file may not depend on being able to read it.
  dir.WriteLines("daten/Aaa.CSF", {"x"});
  dir.WriteLines("daten/notiz.txt", {"x"});
  // The two files were written after the window had opened. Hiding and showing it makes it read
  // the folder again.
  editor->hide();
  editor->show();
  EXPECT_EQ(Items(combo), QStringList({"Aaa.CSF", "dunkel.csf", "hell.csf"}));
  EXPECT_EQ(combo->currentText(), "hell.csf");
}

TEST_F(SchemeEditorTest, ChoosingASchemeLoadsItAndMakesItTheActiveOne) {
  auto* test = editor->findChild<TZapButton*>("testbutton");
  QImage before = test->TextureLo();
  // The arrow key changes a closed combo box directly, without its popup. From "hell.csf" at index
  // 1, one step up leads to index 0.
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Up);  // "dunkel.csf" lies above "hell.csf"
  EXPECT_EQ(combo->currentText(), "dunkel.csf");
  EXPECT_EQ(RunWide().SchemeName, "dunkel.csf");
  EXPECT_EQ(Scheme().windowPicture, "dunkel_hintergrund.jpg");
  EXPECT_EQ(Scheme().darkTexture, "dunkel_knopf_dunkel.jpg");
  // Two checks on the sample button: its picture differs from the one copied before the switch,
  // and its colour is that of the scheme now loaded. Together they show that the switch reached
  // the widgets and not just the data.
  EXPECT_NE(test->TextureLo(), before);
  EXPECT_EQ(test->Color(), ToQColor(Scheme().buttonColor));
}

// A scheme that cannot be read is told and not taken: the scheme in use stays in use, pictures
// included, stays chosen in the list and is the one written to ormel4.ini at the end.
TEST_F(SchemeEditorTest, ABrokenSchemeIsReportedAndTheSchemeInUseStays) {
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(Daten("dunkel.csf"), lines));
  struct Case {
    const char* file;
    std::vector<std::string> lines;
    std::string message;
  };
  // Both bad files are made from the good dunkel.csf, so each has a single defect. Index 2 is the
  // third line, hence "Zeile 3" in the message; a file cut to 19 lines lacks its 20th, hence
  // "Zeile 20".
  std::vector<std::string> letters = lines, shortened = lines;
  letters[2] = "abc";
  shortened.resize(19);
  const Case cases[] = {
      {"abc.csf", letters, "Fehler beim Einlesen von abc.csf in Zeile 3: \"abc\" ist keine Zahl."},
      {"kurz.csf", shortened,
       "Fehler beim Einlesen von kurz.csf in Zeile 20: Die Zeile fehlt, die Datei ist unvollständig."},
  };
  for (const Case& c : cases) dir.WriteLines(std::string("daten/") + c.file, c.lines);
  // Fixes the active name before the window is shown again, since the showing both lists the two
  // new files and selects the active scheme.
  RunWide().SchemeName = "hell.csf";
  editor->hide();
  editor->show();
  // Brings the widgets into line with the scheme in use before the copies below are taken;
  // otherwise a later difference could come from an outstanding update instead of the bad file.
  ApplySchemeToAll();
  auto* test = editor->findChild<TZapButton*>("testbutton");
  // The scheme is compared in its written form, so one comparison covers all the values that go
  // into a file. The pictures and the button colour are copied separately because they live
  // outside those lines.
  const std::vector<std::string> inUse = SchemeLines(Scheme());
  const QImage texture = test->TextureLo(), background = SchemePictures().window;
  const QColor buttonColour = test->Color();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Set up anew for each file, so the count of exactly one message holds for this file alone.
    test::TInstalledDialogs dialogs;
    dialogs.Answer(kResOK);
    const int index = combo->findText(c.file);
    // findText() gives -1 for a name that is not listed, which would make the signal below
    // meaningless.
    ASSERT_GE(index, 0);
    emit combo->activated(index);  // as a click on the entry does
    ASSERT_EQ(dialogs.Prompts().size(), 1u);
    EXPECT_EQ(dialogs.Prompts()[0].text, c.message);
    EXPECT_EQ(dialogs.Prompts()[0].buttons, kBtnOK);
    EXPECT_EQ(SchemeLines(Scheme()), inUse);
    EXPECT_EQ(SchemePictures().window, background);
    EXPECT_EQ(test->TextureLo(), texture);
    EXPECT_EQ(test->Color(), buttonColour);
    EXPECT_EQ(combo->currentText(), "hell.csf");
    EXPECT_EQ(RunWide().SchemeName, "hell.csf");
  }
  ASSERT_TRUE(test::Ok(SaveConfiguration()));
  std::vector<std::string> ini;
  ASSERT_TRUE(ReadLines(dir.File("ormel4.ini"), ini));
  // Looks for the whole line, so an entry that merely contains the name does not count.
  EXPECT_NE(std::find(ini.begin(), ini.end(), "Name=hell.csf"), ini.end());

  // A good scheme is still taken after a bad one.
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Up);  // "abc.csf", "dunkel.csf", "hell.csf", "kurz.csf"
  EXPECT_EQ(combo->currentText(), "dunkel.csf");
  EXPECT_EQ(RunWide().SchemeName, "dunkel.csf");
  EXPECT_EQ(Scheme().windowPicture, "dunkel_hintergrund.jpg");
  EXPECT_NE(test->TextureLo(), texture);
}

TEST_F(SchemeEditorTest, SavingUnderANewNameAddsAndSelectsIt) {
  // A colour set by hand makes the scheme differ from the hell.csf that was loaded, so the saved
  // file can be told from a mere copy. It turns up again below as lines[20], the 21st line of the
  // file, written as a decimal number.
  Scheme().lineColor = MakeColor(1, 2, 3);
  pickers::SetNextFileName(QString::fromStdString(Daten("mein.csf")));
  QTest::mouseClick(editor->findChild<TZapButton*>("speichern"), Qt::LeftButton);
  const TPickerRequest& req = pickers::LastRequest();
  EXPECT_EQ(req.kind, TPickerRequest::SaveFile);
  EXPECT_EQ(req.dir.toStdString(), dir.path() + "/daten");
  // The dialog proposes the name of the active scheme, not the one that is chosen in the end.
  EXPECT_EQ(req.fileName, "hell.csf");
  EXPECT_EQ(req.filter, "Farbschemata (*.csf)");
  EXPECT_EQ(req.suffix, "csf");
  EXPECT_EQ(RunWide().SchemeName, "mein.csf");
  EXPECT_EQ(Items(combo), QStringList({"dunkel.csf", "hell.csf", "mein.csf"}));
  EXPECT_EQ(combo->currentText(), "mein.csf");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(Daten("mein.csf"), lines));
  EXPECT_EQ(lines, SchemeLines(Scheme()));
  EXPECT_EQ(lines[20], std::to_string(MakeColor(1, 2, 3)));

  // Saving under an existing name selects the entry that is there.
  pickers::SetNextFileName(QString::fromStdString(Daten("dunkel.csf")));
  // Calls the method directly instead of clicking the button. The list must keep its three
  // entries: the name is already there, so it is selected and not added a second time.
  editor->SaveAs();
  EXPECT_EQ(Items(combo), QStringList({"dunkel.csf", "hell.csf", "mein.csf"}));
  EXPECT_EQ(combo->currentText(), "dunkel.csf");
  EXPECT_EQ(RunWide().SchemeName, "dunkel.csf");

  // A cancelled save dialog changes nothing.
  pickers::SetNextFileName(QString());
  editor->SaveAs();
  EXPECT_EQ(RunWide().SchemeName, "dunkel.csf");
}

TEST_F(SchemeEditorTest, ShadeColourGoesToEveryKindButTheDefault) {
  // Both shades are copied before the click, since the scheme is changed in place. The shade of
  // tzltext is the one the colour dialog is expected to start from, although the choice then goes
  // to many kinds.
  const TColor defaultShade = Scheme().kinds[tzldefault].shade;
  const TColor oldShade = Scheme().kinds[tzltext].shade;
  Thauptmenue menu;  // another window: its labels follow at once
  auto* meta = menu.findChild<TZapLabel*>("metaEditor");
  pickers::SetNextColor(QColor(12, 34, 56));
  ClickLabel("schattenfarbe");
  EXPECT_EQ(pickers::LastRequest().kind, TPickerRequest::Colour);
  EXPECT_EQ(pickers::LastRequest().preset, ToQColor(oldShade));
  // Runs from tzlbutton up to, but not including, kKindCount. The default kind is checked on its
  // own after the loop, against its copied value.
  for (int k = tzlbutton; k < kKindCount; ++k) EXPECT_EQ(Scheme().kinds[k].shade, MakeColor(12, 34, 56)) << k;
  EXPECT_EQ(Scheme().kinds[tzldefault].shade, defaultShade);
  EXPECT_EQ(meta->AShadeRightBottom(), QColor(12, 34, 56));
  EXPECT_EQ(editor->findChild<TZapLabel*>("roterText")->AShadeRightBottom(), QColor(12, 34, 56));
}

TEST_F(SchemeEditorTest, ColourChoicesSetTheirValueAndCancelChangesNothing) {
  struct Case {
    const char* label;
    // A function and not a stored colour, so each call reads the scheme as it is at that moment:
    // before the click, after a cancelled one and after a real one.
    std::function<TColor()> value;
  } cases[] = {
      {"normalerText", [] { return Scheme().kinds[tzltext].text; }},
      {"buttons", [] { return Scheme().kinds[tzlbutton].text; }},
      {"hervorgehobeneWerte", [] { return Scheme().kinds[tzlvalue].text; }},
      {"selektion", [] { return Scheme().kinds[tzlselectlo].text; }},
      {"selektionGewaehlt", [] { return Scheme().kinds[tzlselecthi].text; }},
      {"gruenerText", [] { return Scheme().kinds[tzlgreen].text; }},
      {"roterText", [] { return Scheme().kinds[tzlred].text; }},
      {"ersatzfarbe", [] { return Scheme().windowColor; }},
      {"listenHintergrund", [] { return Scheme().fieldColor; }},
      {"listenText", [] { return Scheme().fieldTextColor; }},
      {"linienfarbe", [] { return Scheme().lineColor; }},
      {"basisfarbe", [] { return Scheme().buttonColor; }},
      {"textfarbe", [] { return Scheme().buttonTextColor; }},
  };
  int n = 1;
  for (const Case& c : cases) {
    TColor before = c.value();
    pickers::SetNextColor(QColor());  // cancelled
    ClickLabel(c.label);
    EXPECT_EQ(pickers::LastRequest().preset, ToQColor(before)) << c.label;
    EXPECT_EQ(c.value(), before) << c.label;
    // A different colour for each label: the first gets (1, 199, 7), the second (2, 198, 7). A
    // value left over from an earlier round can therefore not pass for the new one.
    QColor chosen(n, 200 - n, 7);
    pickers::SetNextColor(chosen);
    ClickLabel(c.label);
    EXPECT_EQ(c.value(), FromQColor(chosen)) << c.label;
    ++n;
  }
  // The sample area shows the new values at once.
  auto* sample = editor->findChild<QListWidget*>("beispielliste");
  // From here the widgets are asked, not the scheme, so a value that was stored but not passed on
  // to the sample area would show up.
  EXPECT_EQ(sample->palette().color(QPalette::Base), ToQColor(Scheme().fieldColor));
  EXPECT_EQ(editor->findChild<TZapButton*>("testbutton")->Color(), ToQColor(Scheme().buttonColor));
  EXPECT_EQ(editor->findChild<TZapLabel*>("roterText")->FontColor(), ToQColor(Scheme().kinds[tzlred].text));
}

TEST_F(SchemeEditorTest, PicturesAreChosenRemovedAndBadOnesReported) {
  // Stays installed for the whole test. The count of one at the end thus also proves that the good
  // pictures, the removals and the cancelled dialog raised no message.
  test::TInstalledDialogs dialogs;
  auto* test = editor->findChild<TZapButton*>("testbutton");
  // Not a JPEG: reported, nothing changes.
  dir.WriteLines("daten/falsch.jpg", {"GIF89a"});
  pickers::SetNextFileName(QString::fromStdString(Daten("falsch.jpg")));
  dialogs.Answer(kResOK);
  ClickLabel("hintergrundbild");
  EXPECT_EQ(pickers::LastRequest().kind, TPickerRequest::OpenFile);
  EXPECT_EQ(pickers::LastRequest().dir.toStdString(), dir.path() + "/daten");
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Das Bild \"falsch.jpg\" ist kein JPEG-Bild.");
  EXPECT_EQ(Scheme().windowPicture, "hell_hintergrund.jpg");

  pickers::SetNextFileName(QString::fromStdString(Daten("dunkel_hintergrund.jpg")));
  ClickLabel("hintergrundbild");
  EXPECT_EQ(Scheme().windowPicture, "dunkel_hintergrund.jpg");
  ClickLabel("ohneBild");
  EXPECT_EQ(Scheme().windowPicture, "");
  EXPECT_TRUE(SchemePictures().window.isNull());

  pickers::SetNextFileName(QString::fromStdString(Daten("dunkel_knopf_dunkel.jpg")));
  ClickLabel("texturDunkel");
  EXPECT_EQ(Scheme().darkTexture, "dunkel_knopf_dunkel.jpg");
  EXPECT_EQ(test->TextureLo().size(), QSize(100, 20));
  pickers::SetNextFileName(QString::fromStdString(Daten("dunkel_knopf_hell.jpg")));
  ClickLabel("texturHell");
  EXPECT_EQ(Scheme().lightTexture, "dunkel_knopf_hell.jpg");
  // The dark texture belongs to TextureLo() and the light one to TextureHi(). They are removed one
  // at a time to show that taking away the first leaves the second in place.
  ClickLabel("ohneTexturDunkel");
  EXPECT_EQ(Scheme().darkTexture, "");
  EXPECT_TRUE(test->TextureLo().isNull());
  EXPECT_FALSE(test->TextureHi().isNull());
  ClickLabel("ohneTexturHell");
  EXPECT_TRUE(test->TextureHi().isNull());
  // A cancelled picture dialog changes nothing.
  pickers::SetNextFileName(QString());
  ClickLabel("texturHell");
  EXPECT_EQ(Scheme().lightTexture, "");
  EXPECT_EQ(dialogs.Prompts().size(), 1u);
}

TEST_F(SchemeEditorTest, MainMenuOpensTheEditorModallyAndComesBack) {
  // The fixture has already shown the editor without blocking; it must be hidden so that the menu
  // can open it modally.
  editor->hide();
  Thauptmenue menu;
  // The menu is handed a plain pointer while the fixture keeps the ownership. The menu is local to
  // this test and is gone before TearDown() deletes the editor.
  menu.SetSchemeEditor(editor.get());
  menu.show();
  bool menuHidden = false, editorShown = false;
  // The click further down does not return until the editor closes, so what happens inside it is
  // laid down beforehand. The results go into outer variables and are checked once both visits are
  // over.
  Tfarbschemata::SetNextAction([&](Tfarbschemata& e) {
    menuHidden = !menu.isVisible();
    editorShown = e.isVisible() && e.isModal();
    e.close();  // the close box
  });
  QTest::mouseClick(menu.findChild<TZapLabel*>("farbschema"), Qt::LeftButton, {}, QPoint(5, 5));
  // It opens on the list of schemes; Escape closes it as the close box does.
  QString opened;
  Tfarbschemata::SetNextAction([&](Tfarbschemata& e) {
    // Qt reports a focus widget just for the active window, so the editor is made active before
    // the question. The "-" marks the case that nothing has the focus.
    QApplication::setActiveWindow(&e);
    opened = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "-";
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &e, Qt::Key_Escape);
    EXPECT_FALSE(e.isVisible());
  });
  QTest::mouseClick(menu.findChild<TZapLabel*>("farbschema"), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(opened, "schemata");
  EXPECT_TRUE(menuHidden);
  EXPECT_TRUE(editorShown);
  EXPECT_TRUE(menu.isVisible());
  EXPECT_FALSE(editor->isVisible());
}

// "Schema speichern unter" that cannot write: the user is told in German, the file on disk and the
// active scheme name stay as they were.
TEST_F(SchemeEditorTest, FailedSaveIsToldAndKeepsTheOldFile) {
  RunWide().SchemeName = "hell.csf";
  // Compared byte by byte and not line by line, so a change in line ends or a cut-off file would
  // be noticed as well.
  std::string before;
  ASSERT_TRUE(ReadFileBytes(Daten("dunkel.csf"), before));
  Scheme().lineColor = MakeColor(9, 8, 7);

  test::TInstalledDialogs dialogs;
  dialogs.Answer(kResOK);
  // The switch acts beyond this window, so it is on for the one click and off again before the
  // first check that could end the test early.
  InjectSaveFailureForTests(true);
  pickers::SetNextFileName(QString::fromStdString(Daten("dunkel.csf")));
  QTest::mouseClick(editor->findChild<TZapButton*>("speichern"), Qt::LeftButton);
  InjectSaveFailureForTests(false);

  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  const std::string& told = dialogs.Prompts()[0].text;
  // rfind() with position 0 can match at the start alone, so this tests the beginning of the
  // message and leaves open what follows it.
  EXPECT_EQ(told.rfind("Das Farbschema dunkel.csf konnte nicht gespeichert werden.", 0), 0u) << told;
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kBtnOK);
  std::string after;
  ASSERT_TRUE(ReadFileBytes(Daten("dunkel.csf"), after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(RunWide().SchemeName, "hell.csf");
}

}  // namespace
}  // namespace ormel
