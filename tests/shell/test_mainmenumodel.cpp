// The main menu's model: the start directory as it is shown, and what each entry comes to.
#include <gtest/gtest.h>

#include "base/dialogs.h"
#include "base/runwide.h"
#include "shell/mainmenumodel.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

// Trailing slashes are dropped from both paths before they are compared, so "/home/alrik/ormel/"
// with home "/home/alrik" comes to "~/ormel", and the home folder itself to a bare "~". The root
// directory keeps its one slash.
TEST(MainMenuModel, ShowsTheStartDirectoryWithTheHomeFolderAsTilde) {
  struct TCase {
    std::string startDir, home, shown;
  } cases[] = {
      {"/home/alrik/ormel/", "/home/alrik", "~/ormel"},
      {"/home/alrik/", "/home/alrik", "~"},
      {"/home/alrik", "/home/alrik/", "~"},
      {"/home/alrikson/ormel/", "/home/alrik", "/home/alrikson/ormel"},  // only a whole folder name is "~"
      {"/srv/ormel//", "/home/alrik", "/srv/ormel"},
      {"/", "/home/alrik", "/"},
      {"/ormel/", "/", "/ormel"},  // a home of "/" is never shortened
  };
  for (const TCase& c : cases) {
    TMainMenuModel model(c.startDir, c.home);
    EXPECT_EQ(model.StartDirShown(), c.shown) << c.startDir << " with home " << c.home;
  }
  const std::string dir = "/home/alrik/ormel/";
  TMainMenuModel model(dir, "/home/alrik");
  // The hint drops the trailing slash too, but it names the full path and not the "~" form,
  // although this directory lies in the home folder.
  EXPECT_EQ(model.StartDirHint(),
            "Ormel arbeitet im Startverzeichnis /home/alrik/ormel.\nEin Klick öffnet den Meta-Editor.");
  EXPECT_EQ(TMainMenuModel::StartDirPrefix(), "Startverzeichnis: ");
}

TEST(MainMenuModel, TheVersionHasTwoDecimals) {
  const int v = TRunWide::ProgramVersion;
  // The version number counts hundredths: 205 must read "V 2.05". Without the extra "0" for a
  // remainder below 10 it would read "V 2.5".
  EXPECT_EQ(TMainMenuModel::VersionText(),
            "V " + std::to_string(v / 100) + "." + (v % 100 < 10 ? "0" : "") + std::to_string(v % 100));
}

TEST(MainMenuModel, EachEntryComesToItsAction) {
  test::TTempDir dir;
  const std::string start = dir.path() + "/";
  // An empty index file is enough for Heldenerschaffung to go straight to step 1; its mere
  // presence under the start directory decides.
  dir.WriteBytes("daten/rkpindex.dat", "");
  TMainMenuModel model(start, "/home/alrik");
  test::TScriptedDialogs dialogs;
  const std::pair<TMenuEntry, TMenuAction> table[] = {
      {TMenuEntry::MetaEditor, TMenuAction::ShowTemplateEditor},
      {TMenuEntry::Heldenerschaffung, TMenuAction::ShowStep1},
      {TMenuEntry::HeldenEditor, TMenuAction::OpenHero},
      {TMenuEntry::IndexNeu, TMenuAction::RebuildIndex},
      {TMenuEntry::Farbschema, TMenuAction::EditSchemes},
      {TMenuEntry::Beenden, TMenuAction::Quit},
  };
  // Each pass switches its entry back on at the end, so no entry influences the next one.
  for (const auto& [entry, action] : table) {
    EXPECT_TRUE(model.Available(entry));
    EXPECT_EQ(model.Choose(entry, dialogs), action) << static_cast<int>(entry);
    // An entry the program cannot carry out does nothing.
    model.SetAvailable(entry, false);
    EXPECT_FALSE(model.Available(entry));
    EXPECT_EQ(model.Choose(entry, dialogs), TMenuAction::None) << static_cast<int>(entry);
    model.SetAvailable(entry, true);
  }
  EXPECT_TRUE(dialogs.Prompts().empty());  // with the index there, nothing is asked
  EXPECT_EQ(model.HeroFolder(), start + "helden");
}

TEST(MainMenuModel, TheCreationWithoutAnIndexAsksToBuildItFirst) {
  test::TTempDir dir;
  const std::string start = dir.path() + "/";
  TMainMenuModel model(start, "/home/alrik");
  test::TScriptedDialogs dialogs;
  // The answer has to be queued before Choose, which asks and returns in one call. "Nein" gives up
  // the creation, "Ja" turns it into the action that builds the index first.
  dialogs.Answer(kResNo);
  EXPECT_EQ(model.Choose(TMenuEntry::Heldenerschaffung, dialogs), TMenuAction::None);
  dialogs.Answer(kResYes);
  EXPECT_EQ(model.Choose(TMenuEntry::Heldenerschaffung, dialogs), TMenuAction::BuildIndexThenShowStep1);
  // ASSERT, because the next lines read the first prompt.
  ASSERT_EQ(dialogs.Prompts().size(), 2u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Der Index muss neu erzeugt werden! Soll das jetzt geschehen?");
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kJaNein);
  // Without step 1 in the program nothing is asked.
  model.SetAvailable(TMenuEntry::Heldenerschaffung, false);
  EXPECT_EQ(model.Choose(TMenuEntry::Heldenerschaffung, dialogs), TMenuAction::None);
  // Still two prompts: whether the entry is available is decided before the missing index matters.
  EXPECT_EQ(dialogs.Prompts().size(), 2u);
}

}  // namespace
}  // namespace ormel
