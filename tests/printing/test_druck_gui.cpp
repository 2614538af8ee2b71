// The dialog "Drucken", driven through its controls with a current hero set by the test.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "base/paths.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/tables.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "printing/druck.h"
#include "printing/sheetfiller.h"
#include "rules/held.h"
#include "shell/pickers.h"
#include "support/guistate.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

class DruckDialog : public ::testing::Test {
 protected:
  // The files must be there before the dialog is built, because Tdruck reads daten/as.dat in its
  // constructor. RunWide() outlives a single test, so the viewer is cleared here and does not
  // carry over from the test before.
  void SetUp() override {
    RunWide().StartDir = dir.path() + "/";
    RunWide().ViewerProgram.clear();
    dir.WriteBytes("vorlagen/Standard.rtf", "{\\rtf1 !name! !mu! !tn1!}\r\n");
    // The upper-case ending must be listed like the lower-case one, while the .txt file below must
    // stay out of the list.
    dir.WriteBytes("vorlagen/Abenteuer.RTF", "{\\rtf1 Abenteuer !name!}\r\n");
    dir.WriteBytes("vorlagen/notiz.txt", "kein Bogen\r\n");
    dir.WriteLines("daten/as.dat", {"!tn1!"});
    hero.name = "Alrik";
    hero.werte[kMU].current = 12;
    hero.bogenVorlage = "Standard.rtf";
    dlg = std::make_unique<Tdruck>();
    dlg->SetHero(&hero);
    dlg->SetModifiedHandler([this] { ++modified; });
    // Takes the place of the real program start. Setting startResult to false lets a test play a
    // viewer that fails to start.
    dlg->SetViewerStarter([this](const std::string& program, const std::string& sheet) {
      started.push_back({program, sheet});
      return startResult;
    });
  }
  void TearDown() override {
    // The queue is shared by all tests, so an answer left over here would reach the next test. It
    // also means that an expected program choice never came up.
    EXPECT_FALSE(pickers::HasPendingAnswers()) << "a queued viewer choice was not used";
    // The handlers write to modified and started, which are declared after dlg and so would be
    // destroyed before it. The reset ends the dialog while everything it refers to is still alive.
    dlg.reset();
  }
  template <class W>
  W* Child(const char* name) {
    // Looks the control up by type and object name. EXPECT_NE does not stop the test, so a caller
    // still gets the null pointer; the log then at least names the control.
    W* w = dlg->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  std::string ViewerFile() {
    std::string path = dir.File("bin/anzeiger");
    dir.WriteBytes("bin/anzeiger", "#!/bin/sh\n");
    // The execute bit makes the file pass for a program.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }

  test::TTempDir dir;
  test::TInstalledDialogs dialogs;
  theld hero{Catalog()};
  std::unique_ptr<Tdruck> dlg;
  int modified = 0;
  std::vector<std::pair<std::string, std::string>> started;
  bool startResult = true;
  /// Where the last program choice started: its folder, plus the preselected file when there is one.
  static std::string ChoiceStart() {
    const TPickerRequest& r = pickers::LastRequest();
    if (r.kind != TPickerRequest::Program) return "(keine Programmwahl)";
    return r.fileName.isEmpty() ? r.dir.toStdString() : (r.dir + "/" + r.fileName).toStdString();
  }
};

TEST_F(DruckDialog, ControlsAndTheSortedTemplateListWithTheHerosChoice) {
  EXPECT_EQ(dlg->windowTitle(), "Drucken");
  EXPECT_EQ(Child<TZapButton>("ZapButton1")->Caption(), "Anzeigeprogramm wählen");
  EXPECT_EQ(Child<TZapLabel>("ZapLabel50")->text(), "Dokumentenvorlage");
  EXPECT_EQ(Child<TZapButton>("ZapButton2")->Caption(), "Dokument erstellen");
  EXPECT_EQ(Child<TZapButton>("ZapButton3")->Caption(), "Fertig");
  // The call is the whole check: Child reports a missing progress bar itself.
  Child<QProgressBar>("proz");
  // The dialog is not shown yet, so isVisible() would be false for every control. isVisibleTo asks
  // whether the field would appear together with the dialog.
  EXPECT_FALSE(Child<QPlainTextEdit>("dok")->isVisibleTo(dlg.get()));
  EXPECT_EQ(dlg->CleanupList(), (std::vector<std::string>{"!tn1!"}));

  dlg->show();
  auto* combo = Child<QComboBox>("vorlage");
  // Standard.rtf was written first and notiz.txt lies in the same folder, so two entries with
  // Abenteuer.RTF in front show both the filter and the sorting.
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), "Abenteuer.RTF");
  EXPECT_EQ(combo->itemText(1), "Standard.rtf");
  EXPECT_EQ(combo->currentText(), "Standard.rtf");
  EXPECT_EQ(modified, 0);  // filling the list is no change of the hero

  // The comparison with the hero's template is exact: another letter case selects nothing.
  dlg->hide();
  hero.bogenVorlage = "standard.rtf";
  // Showing the dialog again makes it select anew by the hero's template name. The empty selection
  // must not be reported as a change of the hero either.
  dlg->show();
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(modified, 0);
}

TEST_F(DruckDialog, ChoosingATemplateChangesTheHero) {
  dlg->show();
  auto* combo = Child<QComboBox>("vorlage");
  // The hero starts with Standard.rtf at index 1. Setting the index already selected would emit no
  // change signal, so the test takes the other entry.
  combo->setCurrentIndex(0);
  EXPECT_EQ(hero.bogenVorlage, "Abenteuer.RTF");
  EXPECT_EQ(modified, 1);
}

TEST_F(DruckDialog, CreatesTheSheetAndOpensItInTheViewer) {
  std::string viewer = ViewerFile();
  RunWide().ViewerProgram = viewer;
  dialogs.Answer(kResYes);
  dlg->show();
  QTest::mouseClick(Child<TZapButton>("ZapButton2"), Qt::LeftButton);

  const std::string sheet = dir.path() + "/helden/Alrik.rtf";
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(sheet, bytes));
  // !name! becomes Alrik, !mu! becomes the current value 12, and !tn1!, which is in the cleanup
  // list, leaves nothing behind. The blank before it stays, hence "12 }".
  EXPECT_EQ(bytes, "{\\rtf1 Alrik 12 }\r\n");
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Datei \"Alrik.rtf\" wurde erzeugt! Jetzt anzeigen?");
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kJaNein);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].first, viewer);
  EXPECT_EQ(started[0].second, sheet);
  EXPECT_EQ(pickers::LastRequest().kind, TPickerRequest::None);  // no viewer choice
  EXPECT_FALSE(Child<QProgressBar>("proz")->isVisible());
  // The button is disabled while a run lasts, so it must be usable again afterwards.
  EXPECT_TRUE(Child<TZapButton>("ZapButton2")->isEnabled());
}

TEST_F(DruckDialog, AlsoAsHtmlWritesThePageBesideTheSheet) {
  RunWide().ViewerProgram = ViewerFile();
  dir.WriteBytes("vorlagen/Standard.html", "<!DOCTYPE html>\n<h1>!name!</h1>\n<p>MU !mu!</p>\n");
  hero.name = "<b>Alrik</b>";
  dialogs.Answer(kResNo);
  dlg->show();
  auto* box = Child<QCheckBox>("html");
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(Child<TZapLabel>("htmllab")->text(), "Auch als HTML");
  QTest::mouseClick(Child<TZapLabel>("htmllab"), Qt::LeftButton);  // the caption toggles the box
  ASSERT_TRUE(box->isChecked());
  QTest::mouseClick(Child<TZapButton>("ZapButton2"), Qt::LeftButton);

  std::string page;
  ASSERT_TRUE(ReadFileBytes(dir.path() + "/helden/_b_Alrik__b_.html", page));
  EXPECT_EQ(page, "<!DOCTYPE html>\n<h1>&lt;b&gt;Alrik&lt;/b&gt;</h1>\n<p>MU 12</p>\n");
  EXPECT_TRUE(FileExists(dir.path() + "/helden/_b_Alrik__b_.rtf"));
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text,
            "Datei \"_b_Alrik__b_.rtf\" wurde erzeugt! Jetzt anzeigen? (Die HTML-Seite \"_b_Alrik__b_.html\" steht "
            "daneben.)");

  // Without an HTML template the RTF sheet is still made and offered; the missing page is told.
  ASSERT_EQ(::unlink(dir.File("vorlagen/Standard.html").c_str()), 0);
  hero.name = "Bert";
  dialogs.Answer(kResOK);
  dialogs.Answer(kResNo);
  QTest::mouseClick(Child<TZapButton>("ZapButton2"), Qt::LeftButton);
  ASSERT_EQ(dialogs.Prompts().size(), 3u);
  EXPECT_EQ(dialogs.Prompts()[1].text,
            "Die HTML-Seite konnte nicht erstellt werden: Ich kann die Vorlage nicht finden! (Standard.html)");
  EXPECT_EQ(dialogs.Prompts()[2].text, "Datei \"Bert.rtf\" wurde erzeugt! Jetzt anzeigen?");
  EXPECT_FALSE(FileExists(dir.path() + "/helden/Bert.html"));
  EXPECT_TRUE(FileExists(dir.path() + "/helden/Bert.rtf"));
}

TEST_F(DruckDialog, AnsweringNoOpensNothing) {
  RunWide().ViewerProgram = ViewerFile();
  dialogs.Answer(kResNo);
  dlg->show();
  QTest::mouseClick(Child<TZapButton>("ZapButton2"), Qt::LeftButton);
  // The sheet is written before the question is asked, so "no" only skips the viewer.
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/helden/Alrik.rtf"));
  EXPECT_TRUE(started.empty());
}

TEST_F(DruckDialog, MissingViewerLeadsToTheChoiceStartingInUsrBin) {
  // Nothing is ever created at this path. The choice does not start in the folder of the lost
  // viewer but in /usr/bin.
  RunWide().ViewerProgram = dir.File("weg/anzeiger");
  std::string viewer = ViewerFile();
  pickers::SetNextFileName(QString::fromStdString(viewer));
  dialogs.Answer(kResYes);
  dlg->show();
  QTest::mouseClick(Child<TZapButton>("ZapButton2"), Qt::LeftButton);
  EXPECT_EQ(ChoiceStart(), "/usr/bin");
  EXPECT_EQ(pickers::LastRequest().caption, "Anzeigeprogramm wählen");
  // The chosen program is kept as the new setting and also used at once for the sheet just made.
  EXPECT_EQ(RunWide().ViewerProgram, viewer);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].first, viewer);

  // Cancelling the choice ends quietly; the sheet is written all the same.
  RunWide().ViewerProgram.clear();
  pickers::SetNextFileName(QString());
  // The record spans the whole test, so the start from the first run has to go before the check
  // for no start.
  started.clear();
  dialogs.Answer(kResYes);
  QTest::mouseClick(Child<TZapButton>("ZapButton2"), Qt::LeftButton);
  EXPECT_TRUE(started.empty());
  // Prompts add up as well: one question per run makes two, so the cancelled choice brought no
  // further notice.
  EXPECT_EQ(dialogs.Prompts().size(), 2u);
}

TEST_F(DruckDialog, ViewerButtonStartsWithTheCurrentViewer) {
  std::string viewer = ViewerFile();
  RunWide().ViewerProgram = viewer;
  // This path need not exist, since the button only stores the choice and starts nothing.
  pickers::SetNextFileName("/usr/bin/anderer");
  QTest::mouseClick(Child<TZapButton>("ZapButton1"), Qt::LeftButton);
  EXPECT_EQ(ChoiceStart(), viewer);
  EXPECT_EQ(RunWide().ViewerProgram, "/usr/bin/anderer");
  // Cancelled: the viewer stays.
  pickers::SetNextFileName(QString());
  QTest::mouseClick(Child<TZapButton>("ZapButton1"), Qt::LeftButton);
  EXPECT_EQ(RunWide().ViewerProgram, "/usr/bin/anderer");
}

TEST_F(DruckDialog, FailureMessages) {
  // A template that is gone.
  hero.bogenVorlage = "Weg.rtf";
  dlg->show();
  dialogs.Answer(kResOK);
  QTest::mouseClick(Child<TZapButton>("ZapButton2"), Qt::LeftButton);
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Ich kann die Vorlage nicht finden!");
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kBtnOK);
  // The run stops before it creates the folder for the sheets.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/helden"));

  // A sheet that cannot be written.
  hero.bogenVorlage = "Standard.rtf";
  // A folder under the sheet's own name blocks the writing even for root, whom permission bits
  // would not stop.
  std::filesystem::create_directories(dir.File("helden/Alrik.rtf"));
  dialogs.Answer(kResOK);
  QTest::mouseClick(Child<TZapButton>("ZapButton2"), Qt::LeftButton);
  ASSERT_EQ(dialogs.Prompts().size(), 2u);
  EXPECT_EQ(dialogs.Prompts()[1].text,
            "Das Dokument konnte nicht erstellt werden! Hat es ein anderes Programm schon geöffnet?");
  // The notice keeps its fixed text; why the run failed stays on the button.
  auto* create = Child<TZapButton>("ZapButton2");
  const std::string why = create->toolTip().toStdString();
  // The message holds the path of the temporary folder, so only the part from the file name on is
  // compared.
  EXPECT_NE(why.find("Alrik.rtf\" konnte nicht geschrieben werden: Unter diesem Namen steht ein Ordner"),
            std::string::npos)
      << why;

  // A viewer that does not start.
  std::filesystem::remove(dir.File("helden/Alrik.rtf"));
  RunWide().ViewerProgram = ViewerFile();
  startResult = false;
  dialogs.Answer(kResYes);
  // The first answer goes to the question whether to show the sheet, the second to the failure
  // notice. With the two earlier prompts that makes four, and the notice has index 3.
  dialogs.Answer(kResOK);
  QTest::mouseClick(Child<TZapButton>("ZapButton2"), Qt::LeftButton);
  ASSERT_EQ(dialogs.Prompts().size(), 4u);
  EXPECT_EQ(dialogs.Prompts()[3].text,
            "Das Dokument konnte nicht erstellt werden! Hat es ein anderes Programm schon geöffnet?");
  EXPECT_EQ(create->toolTip().toStdString(),
            "Das Anzeigeprogramm \"" + RunWide().ViewerProgram + "\" konnte nicht gestartet werden.");

  // A good run takes the reason away again.
  startResult = true;
  // Even with "no", where no viewer starts, the finished sheet counts as a good run and clears the
  // tooltip.
  dialogs.Answer(kResNo);
  QTest::mouseClick(create, Qt::LeftButton);
  ASSERT_EQ(dialogs.Prompts().size(), 5u);
  EXPECT_TRUE(create->toolTip().isEmpty()) << create->toolTip().toStdString();
}

// A sheet template that is a FIFO (a plain open would wait for ever) is no missing template: the
// run ends at once with the failure notice, and the button says what stands there.
TEST_F(DruckDialog, TemplateThatIsAFifoEndsAtOnceAndSaysWhy) {
  ASSERT_EQ(::mkfifo(dir.File("vorlagen/Pipe.rtf").c_str(), 0600), 0);
  hero.bogenVorlage = "Pipe.rtf";
  dlg->show();
  dialogs.Answer(kResOK);
  auto* create = Child<TZapButton>("ZapButton2");
  QTest::mouseClick(create, Qt::LeftButton);
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text,
            "Das Dokument konnte nicht erstellt werden! Hat es ein anderes Programm schon geöffnet?");
  EXPECT_NE(create->toolTip().toStdString().find("Sie ist keine normale Datei, sondern eine benannte Pipe"),
            std::string::npos)
      << create->toolTip().toStdString();
  EXPECT_FALSE(std::filesystem::exists(dir.File("helden/Alrik.rtf")));
}

TEST_F(DruckDialog, MissingCleanupListStillMakesTheSheetAndSaysWhyOnTheButton) {
  // The fixture's dialog has read its list in SetUp already, so only a second one, built after the
  // removal, meets the missing file.
  std::filesystem::remove(dir.File("daten/as.dat"));
  Tdruck without;
  EXPECT_TRUE(without.CleanupList().empty());
  // Child searches the fixture's dlg, so this dialog has to be searched directly.
  auto* create = without.findChild<TZapButton*>("ZapButton2");
  ASSERT_NE(create, nullptr);
  const std::string why = create->toolTip().toStdString();
  EXPECT_NE(why.find("as.dat\" konnte nicht gelesen werden"), std::string::npos) << why;
  // No notice at the start: the dialog is made when the program starts.
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(DruckDialog, EscapeDuringARunDoesNotCloseTheDialog) {
  dialogs.Answer(kResNo);
  dlg->show();
  bool fired = false;
  // The create button is disabled only during a run. Reading it inside the timer proves that the
  // close request came in the middle of the run and not before or after it.
  bool runningWhenFired = false;
  // The run lets pending events through; a close request among them is refused.
  QTimer::singleShot(0, dlg.get(), [&] {
    fired = true;
    runningWhenFired = !Child<TZapButton>("ZapButton2")->isEnabled();
    // QDialog calls reject() for the Escape key, so this takes the same way as the key press.
    dlg->reject();
  });
  QTest::mouseClick(Child<TZapButton>("ZapButton2"), Qt::LeftButton);
  EXPECT_TRUE(fired);
  EXPECT_TRUE(runningWhenFired);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/helden/Alrik.rtf"));
}

// A template cut off in the middle: before its sheet replaces the last one the dialog says how
// many placeholders stayed unfilled and asks; "Nein" keeps the last sheet, "Ja" writes the new one.
TEST_F(DruckDialog, ADamagedTemplateIsToldBeforeItsSheetReplacesTheLastOne) {
  dir.WriteBytes("vorlagen/Standard.rtf", "{\\rtf1 !name! !talent! !mu!\r\n{\\b !tn1! !tw1! !unbekannt!");
  dir.WriteBytes("helden/Alrik.rtf", "letzter Druck\r\n");
  const std::string question =
      "Die Vorlage \"Standard.rtf\" ist vermutlich beschädigt: 3 Platzhalter blieben ungefüllt (etwa !talent!, "
      "!tw1!, !unbekannt!), und das Dokument endet, bevor alle RTF-Gruppen geschlossen sind. Trotzdem einen Bogen "
      "daraus erstellen? Der bisherige Bogen \"Alrik.rtf\" wird dabei ersetzt.";
  dlg->show();
  dialogs.Answer(kResNo);
  QTest::mouseClick(Child<TZapButton>("ZapButton2"), Qt::LeftButton);
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text, question);
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kJaNein);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.File("helden/Alrik.rtf"), bytes));
  EXPECT_EQ(bytes, "letzter Druck\r\n");
  EXPECT_TRUE(Child<TZapButton>("ZapButton2")->isEnabled());

  dialogs.Answer(kResYes);
  dialogs.Answer(kResNo);  // not shown
  QTest::mouseClick(Child<TZapButton>("ZapButton2"), Qt::LeftButton);
  ASSERT_EQ(dialogs.Prompts().size(), 3u);
  EXPECT_EQ(dialogs.Prompts()[1].text, question);
  EXPECT_EQ(dialogs.Prompts()[2].text, "Datei \"Alrik.rtf\" wurde erzeugt! Jetzt anzeigen?");
  ASSERT_TRUE(ReadFileBytes(dir.File("helden/Alrik.rtf"), bytes));
  EXPECT_EQ(bytes, "{\\rtf1 Alrik !talent! 12\r\n{\\b  !tw1! !unbekannt!\r\n");
  EXPECT_TRUE(started.empty());
}

// Random bytes or a plain text as a template give no sheet: the dialog says that the file is no
// RTF, and the last sheet stays.
TEST_F(DruckDialog, AFileThatIsNoRtfIsRefused) {
  std::string junk;
  for (int i = 0; i < 2000; ++i) junk += static_cast<char>((i * 131 + 7) % 256);
  dir.WriteBytes("vorlagen/Zufall.rtf", junk);
  dir.WriteBytes("helden/Alrik.rtf", "letzter Druck\r\n");
  hero.bogenVorlage = "Zufall.rtf";
  dlg->show();
  dialogs.Answer(kResOK);
  QTest::mouseClick(Child<TZapButton>("ZapButton2"), Qt::LeftButton);
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text,
            "Die Vorlage \"Zufall.rtf\" ist keine RTF-Datei (sie beginnt nicht mit \"{\\rtf\"). Bitte wählen Sie "
            "einen Bogen, den ein Textprogramm im RTF-Format gespeichert hat.");
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kBtnOK);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.File("helden/Alrik.rtf"), bytes));
  EXPECT_EQ(bytes, "letzter Druck\r\n");
}

TEST_F(DruckDialog, FertigCloses) {
  dlg->show();
  QTest::mouseClick(Child<TZapButton>("ZapButton3"), Qt::LeftButton);
  EXPECT_FALSE(dlg->isVisible());
}

// The entries the file dialog's list shows in its current folder, once the folder has been read
// (the file system model reads it in a thread of its own).
QStringList ListedNames(QFileDialog* fd, int atLeast) {
  auto* view = fd->findChild<QListView*>("listView");
  if (!view) return {"(keine Liste)"};
  QStringList names;
  for (int waited = 0; waited < 6000; ++waited) {  // a generous bound, never reached normally
    names.clear();
    QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
      names << model->index(r, 0, view->rootIndex()).data().toString();
    if (names.size() >= atLeast) break;
    QTest::qWait(10);
  }
  names.sort();
  return names;
}

TEST(DruckViewer, TheOpenDialogStartsInUsrBinWithoutAViewer) {
  RunWide().ViewerProgram.clear();
  Tdruck dlg;
  QString dirShown;
  bool seen = false;
  QTimer::singleShot(0, &dlg, [&] {
    auto* fd = dlg.findChild<QFileDialog*>();
    ASSERT_NE(fd, nullptr);
    seen = true;
    dirShown = fd->directory().absolutePath();
    EXPECT_EQ(fd->fileMode(), QFileDialog::ExistingFile);
    EXPECT_FALSE(ListedNames(fd, 1).isEmpty()) << "no program listed in /usr/bin";
    fd->reject();
  });
  QTest::mouseClick(dlg.findChild<TZapButton*>("ZapButton1"), Qt::LeftButton);
  EXPECT_TRUE(seen);
  EXPECT_EQ(dirShown, "/usr/bin");
  EXPECT_TRUE(RunWide().ViewerProgram.empty());  // cancelled
}

// The real dialog lists the folder's programs and subfolders, not its other files, and the
// program chosen there becomes the viewer.
TEST(DruckViewer, TheOpenDialogListsExecutablesAndOneIsChosen) {
  test::TTempDir dir;
  RunWide().StartDir = dir.path() + "/";
  for (const char* name : {"bin/anzeiger", "bin/zweiter", "bin/notiz.txt", "bin/Ordner/darin"})
    dir.WriteBytes(name, "#!/bin/sh\n");
  for (const char* name : {"bin/anzeiger", "bin/zweiter"})
    std::filesystem::permissions(dir.File(name), std::filesystem::perms::owner_all);
  std::filesystem::create_symlink(dir.File("bin/zweiter"), dir.File("bin/verweis"));
  RunWide().ViewerProgram = dir.File("bin/anzeiger");
  Tdruck dlg;
  QStringList listed;
  QTimer::singleShot(0, &dlg, [&] {
    auto* fd = dlg.findChild<QFileDialog*>();
    ASSERT_NE(fd, nullptr);
    listed = ListedNames(fd, 4);
    auto* name = fd->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("verweis");
    QTest::keyClick(name, Qt::Key_Return);
  });
  QTest::mouseClick(dlg.findChild<TZapButton*>("ZapButton1"), Qt::LeftButton);
  EXPECT_EQ(listed, QStringList({"Ordner", "anzeiger", "verweis", "zweiter"}));
  EXPECT_EQ(RunWide().ViewerProgram, dir.File("bin/verweis"));
  RunWide().ViewerProgram.clear();
}

TEST(DruckViewer, RealViewerGetsThePathAsOneArgument) {
  // The real starter: a small script records its arguments; a blank in the path stays one argument.
  test::TTempDir dir;
  test::TInstalledDialogs dialogs;
  RunWide().StartDir = dir.path() + "/";
  dir.WriteBytes("vorlagen/Standard.rtf", "{\\rtf1 !name!}\r\n");
  std::string script = dir.File("anzeigen.sh");
  std::string log = dir.File("args.txt");
  // The record appears at once and whole (a rename), so the test never reads half of it.
  dir.WriteBytes("anzeigen.sh",
                 "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + log + ".neu' && mv '" + log + ".neu' '" + log + "'\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  RunWide().ViewerProgram = script;
  theld hero{Catalog()};
  hero.name = "Alrik der; Zweite";
  Tdruck dlg;
  dlg.SetHero(&hero);
  dialogs.Answer(kResYes);
  dlg.show();
  QTest::mouseClick(dlg.findChild<TZapButton*>("ZapButton2"), Qt::LeftButton);
  // The viewer runs detached; the limit is only there for a viewer that never starts.
  std::string bytes;
  EXPECT_TRUE(QTest::qWaitFor([&] { return ReadFileBytes(log, bytes).IsOk(); }, 120000));
  EXPECT_EQ(bytes, "1|" + dir.path() + "/helden/Alrik der; Zweite.rtf|");
}

}  // namespace
}  // namespace ormel
