// Hostile files met through the windows, on a copy of the sample start directory: the hero editor
// saves beside a planted link without following it and keeps links and permissions, opening a
// hero that is a FIFO or a device ends at once with a German reason, a colour scheme saved through
// its editor stays a link, a FIFO as ormel4.ini does not block the start, and a hero saved as UTF-8
// by another editor opens with its umlauts.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QTest>
#include <filesystem>

#include "app/startup.h"
#include "base/runwide.h"
#include "base/safefile.h"
#include "base/textfile.h"
#include "controls/hover.h"
#include "controls/scheme.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "rules/held.h"
#include "shell/farbschemata.h"
#include "shell/guidialogs.h"
#include "shell/hauptmenue.h"
#include "shell/mymessage.h"
#include "shell/outfits.h"
#include "shell/pickers.h"
#include "support/guistate.h"
#include "support/teststatus.h"
#include "support/testsupport.h"
#include "wizard/schritt1.h"

namespace ormel {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadRegularFile(path, TFileKind::Other, bytes)) << path;
  return bytes;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

class HostileFilesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CopyTree(test::SampleDir(), dir.File("start"));
    RunWide() = TRunWide{};
    ResetScheme();
    pickers::ClearAnswers();
    Hover(nullptr);
    TGuiDialogs::SetErrorSink([this](const std::string& e) { errors.push_back(e); });
  }
  void Start() {
    const char* args[] = {"ormel"};
    ASSERT_TRUE(StartUp(1, args, dir.File("start"), windows));
    started = true;
    dialogs = std::make_unique<test::TInstalledDialogs>();
    editor = windows.editor.get();
    windows.menu->show();
  }
  void TearDown() override {
    if (started) {
      if (editor->Model()) editor->Model()->SetModified(false);
      editor->close();
      dialogs.reset();
      // The configuration is written back at the end; a FIFO in its place is refused.
      TStatus shut = ShutDown(windows);
      EXPECT_EQ(shut.IsOk(), shutDownSaves) << shut.Reason();
    }
    EXPECT_FALSE(pickers::HasPendingAnswers()) << "a queued file answer was not used";
    pickers::ClearAnswers();
    TGuiDialogs::SetErrorSink(nullptr);
    Hover(nullptr);
    ResetScheme();
  }
  std::string Held(const std::string& name) const { return dir.File("start/helden/" + name); }
  void OpenFromMenu(const std::string& path) {
    pickers::SetNextFileName(QString::fromStdString(path));
    QTest::mouseClick(windows.menu->findChild<TZapLabel*>("heldenEditor"), Qt::LeftButton, {}, QPoint(4, 4));
  }
  void SaveAs(const std::string& path) {
    pickers::SetNextFileName(QString::fromStdString(path));
    QTest::mouseClick(editor->findChild<QWidget*>("spbtn"), Qt::LeftButton, {}, QPoint(4, 4));
  }

  test::TTempDir dir;
  std::vector<std::string> errors;
  TApplicationWindows windows;
  bool started = false;
  bool shutDownSaves = true;
  std::unique_ptr<test::TInstalledDialogs> dialogs;
  Teditor* editor = nullptr;
};

// The hero file is a link into another folder, with private permissions; links are planted under
// names a temporary file might get. The save replaces the file at the end of the link, keeps the
// link and the permissions and leaves the planted links' target untouched.
TEST_F(HostileFilesWindow, EditorSaveKeepsLinkAndPermissionsAndIgnoresPlantedLinks) {
  fs::create_directories(dir.File("ablage"));
  fs::rename(Held("Alrik_Eisenfaust.he4"), dir.File("ablage/alrik.he4"));
  ASSERT_EQ(::chmod(dir.File("ablage/alrik.he4").c_str(), 0600), 0);
  fs::create_symlink("../../ablage/alrik.he4", Held("Alrik_Eisenfaust.he4"));
  dir.WriteBytes("victim", "unberührt");
  for (const char* name : {"Alrik_Eisenfaust.he4.tmp~", ".Alrik_Eisenfaust.he4.tmp~", "alrik.he4.tmp~"})
    fs::create_symlink(dir.File("victim"), Held(name));
  Start();
  OpenFromMenu(Held("Alrik_Eisenfaust.he4"));
  ASSERT_TRUE(editor->isVisible());
  const std::string before = Bytes(dir.File("ablage/alrik.he4"));
  editor->Hero()->notizen.push_back("nach dem Speichern");
  editor->Model()->SetModified(true);
  SaveAs(Held("Alrik_Eisenfaust.he4"));
  EXPECT_FALSE(editor->Modified());
  EXPECT_TRUE(dialogs->Prompts().empty()) << dialogs->Prompts().front().text;
  EXPECT_TRUE(fs::is_symlink(Held("Alrik_Eisenfaust.he4")));
  const std::string after = Bytes(dir.File("ablage/alrik.he4"));
  EXPECT_TRUE(after != before);
  EXPECT_NE(after.find("nach dem Speichern"), std::string::npos);
  EXPECT_EQ(ModeOf(dir.File("ablage/alrik.he4")), 0600u);
  EXPECT_TRUE(Bytes(dir.File("victim")) == "unberührt");
  EXPECT_TRUE(fs::is_symlink(Held("Alrik_Eisenfaust.he4.tmp~")));
}

// A hero that is a FIFO (no writer: a plain open would wait for ever) or a link to a device is
// refused at once with the reason, and the main menu stays.
TEST_F(HostileFilesWindow, OpeningAFifoOrDeviceAsHeroEndsAtOnce) {
  ASSERT_EQ(::mkfifo(Held("Pipe.he4").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", Held("Z.he4"));
  Start();
  for (const char* name : {"Pipe.he4", "Z.he4"}) {
    const size_t shown = dialogs->Prompts().size();
    dialogs->Answer(kResOK);
    OpenFromMenu(Held(name));
    EXPECT_FALSE(editor->isVisible()) << name;
    EXPECT_TRUE(windows.menu->isVisible()) << name;
    ASSERT_EQ(dialogs->Prompts().size(), shown + 1) << name;
    EXPECT_NE(dialogs->Prompts().back().text.find("ist keine normale Datei"), std::string::npos)
        << dialogs->Prompts().back().text;
  }
}

// The template index as a FIFO: "Heldenerschaffung" takes it for missing and offers to build it;
// the build refuses to replace a FIFO and says so, step 1 cannot read it and says why. Nothing
// waits, and the main menu stays.
TEST_F(HostileFilesWindow, FifoAsIndexEndsAtOnceWithTheReason) {
  ASSERT_EQ(::mkfifo(dir.File("start/daten/rkpindex.dat").c_str(), 0644), 0);
  Start();
  dialogs->Answer(kResYes);
  dialogs->Answer(kResOK);
  dialogs->Answer(kResOK);
  QTest::mouseClick(windows.menu->findChild<TZapLabel*>("heldenerschaffung"), Qt::LeftButton, {}, QPoint(4, 4));
  ASSERT_EQ(dialogs->Prompts().size(), 3u);
  EXPECT_EQ(dialogs->Prompts()[0].text, "Der Index muss neu erzeugt werden! Soll das jetzt geschehen?");
  EXPECT_NE(dialogs->Prompts()[1].text.find("rkpindex.dat\" konnte nicht geschrieben werden: Sie ist keine normale "
                                            "Datei, sondern eine benannte Pipe"),
            std::string::npos)
      << dialogs->Prompts()[1].text;
  EXPECT_NE(dialogs->Prompts()[2].text.find("Die Indexdatei \"rkpindex.dat\" konnte nicht geöffnet werden: Sie ist "
                                            "keine normale Datei, sondern eine benannte Pipe."),
            std::string::npos)
      << dialogs->Prompts()[2].text;
  EXPECT_TRUE(windows.menu->isVisible());
  EXPECT_FALSE(windows.step1->isVisible());
  struct stat st {};
  ASSERT_EQ(::lstat(dir.File("start/daten/rkpindex.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A hero that another editor saved as UTF-8 opens with its umlauts; saved again it is Windows-1252.
TEST_F(HostileFilesWindow, HeroSavedAsUtf8OpensWithItsUmlauts) {
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(Held("Alrik_Eisenfaust.he4"), lines));
  lines[1] = "Alrik Größenwahn";
  std::string utf8;
  for (const auto& l : lines) utf8 += l + "\r\n";
  dir.WriteBytes("start/helden/Utf8.he4", utf8);
  Start();
  OpenFromMenu(Held("Utf8.he4"));
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->Hero()->name, "Alrik Größenwahn");
  SaveAs(Held("Utf8.he4"));
  EXPECT_NE(Bytes(Held("Utf8.he4"))
                .find("Alrik Gr\xF6\xDF"
                      "enwahn\r\n"),
            std::string::npos);
}

// ormel4.ini as a FIFO: the start reads it without waiting (and with the default settings).
TEST_F(HostileFilesWindow, FifoAsSettingsDoesNotBlockTheStart) {
  ASSERT_EQ(::mkfifo(dir.File("start/ormel4.ini").c_str(), 0644), 0);
  // The start tells that the settings could not be read, and why.
  std::string told;
  Tmymessage::SetNextAction([&](Tmymessage& box) {
    told = box.findChild<TZapLabel*>("meldung")->text().toStdString();
    box.Press(kResOK);
  });
  Start();
  EXPECT_NE(told.find("Die Einstellungen konnten nicht gelesen werden."), std::string::npos) << told;
  EXPECT_NE(told.find("ist keine normale Datei, sondern eine benannte Pipe"), std::string::npos) << told;
  EXPECT_TRUE(windows.menu->isVisible());
  EXPECT_EQ(RunWide().SchemeName, "hell.csf");
  // Saving it at the end replaces no FIFO either.
  shutDownSaves = false;
}

// "Schema speichern unter" onto a scheme that is a link: the link stays, the file it points to
// gets the new scheme.
TEST_F(HostileFilesWindow, SchemeSavedThroughItsEditorStaysALink) {
  Start();
  fs::create_directories(dir.File("eigene"));
  fs::copy_file(dir.File("start/daten/dunkel.csf"), dir.File("eigene/dunkel.csf"));
  fs::remove(dir.File("start/daten/dunkel.csf"));
  fs::create_symlink(dir.File("eigene/dunkel.csf"), dir.File("start/daten/dunkel.csf"));
  const std::string before = Bytes(dir.File("eigene/dunkel.csf"));
  ASSERT_TRUE(test::Ok(LoadScheme(dir.File("start/daten/hell.csf"))));
  Tfarbschemata schemes;
  schemes.show();
  Scheme().lineColor = MakeColor(9, 8, 7);
  pickers::SetNextFileName(QString::fromStdString(dir.File("start/daten/dunkel.csf")));
  QTest::mouseClick(schemes.findChild<TZapButton*>("speichern"), Qt::LeftButton);
  EXPECT_TRUE(dialogs->Prompts().empty()) << dialogs->Prompts().front().text;
  EXPECT_TRUE(fs::is_symlink(dir.File("start/daten/dunkel.csf")));
  EXPECT_TRUE(Bytes(dir.File("eigene/dunkel.csf")) != before);
  schemes.close();
}

}  // namespace
}  // namespace ormel
