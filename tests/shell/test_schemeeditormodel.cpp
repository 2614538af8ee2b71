// The colour-scheme editor's model: the list of schemes, choosing one, the values it sets and
// saving under a name, over a recording stand-in for the windows' look.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/runwide.h"
#include "base/textfile.h"
#include "shell/schemeeditormodel.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

// Takes a scheme file completely or not at all, as the windows do, and records what it was asked.
class TRecordingLook : public ISchemeLook {
 public:
  // The look holds a reference to the fixture's scheme, the same object the model edits, so a
  // switch shows there at once.
  explicit TRecordingLook(TScheme& scheme) : scheme_(scheme) {}
  TStatus Switch(const std::string& path) override {
    // Recorded before the file is read, so a refused file is listed too.
    switched.push_back(path);
    TScheme read = scheme_;
    ORMEL_RETURN_IF_FAILED(ReadSchemeFile(path, read, {}));
    scheme_ = read;
    return TStatus::Ok();
  }
  TStatus SetPicture(TSchemePicture, const std::string& path) override {
    pictures.push_back(path);
    // The answer is whatever the test has preset. No file is opened, so the picture paths in the
    // tests need not exist.
    return pictureResult;
  }
  void ClearPicture(TSchemePicture which) override { cleared.push_back(which); }
  void Apply() override { ++applied; }

  std::vector<std::string> switched, pictures;
  std::vector<TSchemePicture> cleared;
  TStatus pictureResult = TStatus::Ok();
  int applied = 0;

 private:
  TScheme& scheme_;
};

// The members depend on their order: the look refers to the scheme, and the model to the scheme,
// the name and the look. The model is made before SetUp sets StartDir, yet its folder is expected
// to follow that value.
class SchemeEditorModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Not put back here: the test main's guard is made before the fixture and ends after it, and
    // restores RunWide().
    RunWide().StartDir = dir.path() + "/";
    TScheme dark;
    // One recognisable value, so that a switch to this scheme can be told from the default one.
    dark.lineColor = MakeColor(10, 20, 30);
    dir.WriteLines("daten/dunkel.csf", SchemeLines(dark));
    dir.WriteLines("daten/hell.csf", SchemeLines(TScheme{}));
    // A file with another extension, which must never turn up in the list.
    dir.WriteLines("daten/notiz.txt", {"x"});
    // The files are written after the model was made, so the list has to be read again.
    model.Refresh();
  }
  test::TTempDir dir;
  TScheme scheme;
  std::string name = "hell.csf";
  TRecordingLook look{scheme};
  TSchemeEditorModel model{scheme, name, RunWide().StartDir, look};
};

// The selection is the place of the name in the sorted list: "hell.csf" stands at 1 and moves to 2
// once "Aaa.CSF" comes in front.
TEST_F(SchemeEditorModelTest, ListsTheSchemesSortedAndSelectsTheOneInUse) {
  EXPECT_EQ(model.Schemes(), (std::vector<std::string>{"dunkel.csf", "hell.csf"}));
  EXPECT_EQ(model.Selected(), 1);
  EXPECT_EQ(model.Folder(), dir.path() + "/daten");
  // The extension counts in capitals as well, and the content "x" is no scheme: the list goes by
  // file names and does not look inside.
  dir.WriteLines("daten/Aaa.CSF", {"x"});
  model.Refresh();
  EXPECT_EQ(model.Schemes(), (std::vector<std::string>{"Aaa.CSF", "dunkel.csf", "hell.csf"}));
  EXPECT_EQ(model.Selected(), 2);
  // No Refresh follows, so the selection must be worked out from the current name at each call; a
  // name that is not listed gives -1.
  name = "weg.csf";
  EXPECT_EQ(model.Selected(), -1);
}

TEST_F(SchemeEditorModelTest, ChoosingTakesAGoodSchemeAndLeavesADamagedOneAside) {
  ASSERT_TRUE(model.Choose("dunkel.csf"));
  EXPECT_EQ(look.switched, (std::vector<std::string>{dir.path() + "/daten/dunkel.csf"}));
  EXPECT_EQ(name, "dunkel.csf");
  EXPECT_EQ(model.Selected(), 0);
  EXPECT_EQ(scheme.lineColor, MakeColor(10, 20, 30));

  // A line that is no number, a file cut short: the reason names the line; the scheme in use
  // stays in use and stays chosen.
  std::vector<std::string> letters = SchemeLines(TScheme{}), shortened = letters;
  // Index 2 is the third line, hence "Zeile 3" in the expected reason.
  letters[2] = "abc";
  shortened.resize(19);
  dir.WriteLines("daten/abc.csf", letters);
  dir.WriteLines("daten/kurz.csf", shortened);
  model.Refresh();
  const std::pair<const char*, const char*> cases[] = {
      {"abc.csf", "Fehler beim Einlesen von abc.csf in Zeile 3: \"abc\" ist keine Zahl."},
      {"kurz.csf", "Fehler beim Einlesen von kurz.csf in Zeile 20: Die Zeile fehlt, die Datei ist unvollständig."},
  };
  for (const auto& [file, reason] : cases) {
    const TStatus chosen = model.Choose(file);
    EXPECT_FALSE(chosen) << file;
    EXPECT_EQ(chosen.Reason(), reason);
    EXPECT_EQ(name, "dunkel.csf");
    // Compared by text, because "abc.csf" now sorts first and has moved "dunkel.csf" from 0 to 1.
    EXPECT_EQ(model.Schemes()[model.Selected()], "dunkel.csf");
    EXPECT_EQ(scheme.lineColor, MakeColor(10, 20, 30));
  }
}

TEST_F(SchemeEditorModelTest, EachColourGoesToItsValueAndIsShownAtOnce) {
  const TColor c = MakeColor(1, 2, 3);
  struct TCase {
    TSchemeColor which;
    // Pointer to the member of TScheme that the colour must reach, so one loop can check all six.
    TColor TScheme::*slot;
  } cases[] = {
      {TSchemeColor::Window, &TScheme::windowColor},       {TSchemeColor::Field, &TScheme::fieldColor},
      {TSchemeColor::FieldText, &TScheme::fieldTextColor}, {TSchemeColor::Line, &TScheme::lineColor},
      {TSchemeColor::Button, &TScheme::buttonColor},       {TSchemeColor::ButtonText, &TScheme::buttonTextColor},
  };
  int applied = 0;
  for (const TCase& k : cases) {
    // The copy is taken anew in each round and gets the same single change by hand. Comparing
    // whole schemes then shows a write to any other value, while the colours of earlier rounds are
    // already in both.
    TScheme before = scheme;
    model.SetColor(k.which, c);
    EXPECT_EQ(scheme.*k.slot, c);
    EXPECT_EQ(model.Color(k.which), c);
    before.*k.slot = c;
    EXPECT_EQ(scheme, before) << "only its own value changes";
    // Each SetColor must call Apply exactly once: the expected count rises by one per round, up to
    // 6.
    EXPECT_EQ(look.applied, ++applied);
  }
  // The text colour exists once per kind, so the kind is passed along; tzlgreen below must not
  // follow tzlred.
  model.SetColor(TSchemeColor::KindText, MakeColor(4, 5, 6), tzlred);
  EXPECT_EQ(scheme.kinds[tzlred].text, MakeColor(4, 5, 6));
  EXPECT_EQ(model.Color(TSchemeColor::KindText, tzlred), MakeColor(4, 5, 6));
  EXPECT_NE(scheme.kinds[tzlgreen].text, MakeColor(4, 5, 6));

  // The shade goes to every kind but the default one.
  const TColor defaultShade = scheme.kinds[tzldefault].shade;
  model.SetColor(TSchemeColor::Shade, MakeColor(7, 8, 9));
  for (int k = tzlbutton; k < kKindCount; ++k) EXPECT_EQ(scheme.kinds[k].shade, MakeColor(7, 8, 9)) << k;
  EXPECT_EQ(scheme.kinds[tzldefault].shade, defaultShade);
  // Asked for without a kind, the shade is the common one just set, not that of the default kind,
  // which stayed behind.
  EXPECT_EQ(model.Color(TSchemeColor::Shade), MakeColor(7, 8, 9));
}

TEST_F(SchemeEditorModelTest, APictureThatCannotBeReadChangesNothing) {
  look.pictureResult = TStatus::Fail("Das Bild ist kein JPEG.");
  const TStatus set = model.SetPicture(TSchemePicture::Window, "/tmp/kaputt.jpg");
  EXPECT_FALSE(set);
  EXPECT_EQ(set.Reason(), "Das Bild ist kein JPEG.");
  // A refused picture must not even redraw the windows. The count then goes to 1 with the accepted
  // picture and to 2 with the cleared one.
  EXPECT_EQ(look.applied, 0);
  look.pictureResult = TStatus::Ok();
  EXPECT_TRUE(model.SetPicture(TSchemePicture::Window, "/tmp/gut.jpg"));
  EXPECT_EQ(look.applied, 1);
  model.ClearPicture(TSchemePicture::LightTexture);
  EXPECT_EQ(look.cleared, (std::vector<TSchemePicture>{TSchemePicture::LightTexture}));
  EXPECT_EQ(look.applied, 2);
}

// SaveAs takes a full path but keeps only the file name as the name in use, and the list is up to
// date without a call of Refresh.
TEST_F(SchemeEditorModelTest, SavingUnderANameWritesTheSchemeAndMakesItTheOneInUse) {
  scheme.lineColor = MakeColor(1, 2, 3);
  ASSERT_TRUE(model.SaveAs(dir.File("daten/Ärger.csf")));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(dir.File("daten/Ärger.csf"), lines));
  EXPECT_EQ(lines, SchemeLines(scheme));
  EXPECT_EQ(name, "Ärger.csf");
  // In German order "Ä" sorts as "A".
  EXPECT_EQ(model.Schemes(), (std::vector<std::string>{"Ärger.csf", "dunkel.csf", "hell.csf"}));
  EXPECT_EQ(model.Selected(), 0);

  // Under a name that is listed: no second line.
  ASSERT_TRUE(model.SaveAs(dir.File("daten/hell.csf")));
  EXPECT_EQ(model.Schemes().size(), 3u);
  // The list is still "Ärger.csf", "dunkel.csf", "hell.csf", so the saved scheme is selected at 2.
  EXPECT_EQ(model.Selected(), 2);

  // A save that fails changes neither the name nor the list.
  std::filesystem::create_directories(dir.File("daten/ordner.csf"));
  // A folder already bears this name, so no file can be written there. The folder itself must not
  // become a line of the list either.
  EXPECT_FALSE(model.SaveAs(dir.File("daten/ordner.csf")));
  EXPECT_EQ(name, "hell.csf");
  EXPECT_EQ(model.Schemes().size(), 3u);
}

}  // namespace
}  // namespace ormel
