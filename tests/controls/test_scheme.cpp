// The colour-scheme file: its 25 lines, reading in order and stopping at the first bad line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "base/safefile.h"
#include "base/textfile.h"
#include "controls/scheme.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

// Feeds colour schemes to the reader and the writer and checks both the reason they return and
// which TScheme fields are filled by then. FullScheme supplies a complete list with a different
// value in each line, so a value that lands in the wrong field is noticed; the tests then change
// one line or cut the list short. Index i of that list is line i + 1 in the messages. LoaderLog
// stands in for the picture loader where the calls matter. The later tests go through real files
// in a temporary directory, including refused reads and a failed save.
std::vector<std::string> FullScheme() {
  std::vector<std::string> l = {"bild.jpg"};
  for (int i = 0; i < 16; ++i) l.push_back(std::to_string(100 + i));
  for (int i = 0; i < 6; ++i) l.push_back(std::to_string(200 + i));
  l.push_back("dunkel.jpg");
  l.push_back("hell.jpg");
  return l;
}

// Records each picture the reader asks for, in order, and refuses the one named in failOn. With
// failOn empty it accepts every name.
struct LoaderLog {
  std::vector<std::pair<TSchemePicture, std::string>> calls;
  std::string failOn;
  TSchemePictureLoader Loader() {
    // The returned function keeps a pointer to this log, so the log has to outlive the read that
    // uses it.
    return [this](TSchemePicture w, const std::string& name) {
      // Recorded before the refusal is decided, so a refused picture counts as a call too.
      calls.push_back({w, name});
      if (!failOn.empty() && name == failOn) return TStatus::Fail("Das Bild \"" + name + "\" ist kein JPEG-Bild.");
      return TStatus::Ok();
    };
  }
};

TEST(SchemeFile, ReadsEveryLineInOrder) {
  TScheme s;
  LoaderLog log;
  ASSERT_TRUE(test::Ok(ReadSchemeLines(FullScheme(), "x.csf", s, log.Loader())));
  EXPECT_EQ(s.windowPicture, "bild.jpg");
  EXPECT_EQ(s.kinds[tzldefault].text, 100);
  // Each kind takes two lines, text first and shade second: 100 and 101 belong to tzldefault, 102
  // opens tzlbutton, and 115, the last of the sixteen numbers, is the shade of tzlvalue.
  EXPECT_EQ(s.kinds[tzldefault].shade, 101);
  EXPECT_EQ(s.kinds[tzlbutton].text, 102);
  EXPECT_EQ(s.kinds[tzlvalue].shade, 115);
  EXPECT_EQ(s.fieldColor, 200);
  EXPECT_EQ(s.windowColor, 201);
  EXPECT_EQ(s.fieldTextColor, 202);
  EXPECT_EQ(s.lineColor, 203);
  EXPECT_EQ(s.buttonColor, 204);
  EXPECT_EQ(s.buttonTextColor, 205);
  EXPECT_EQ(s.darkTexture, "dunkel.jpg");
  EXPECT_EQ(s.lightTexture, "hell.jpg");
  ASSERT_EQ(log.calls.size(), 3u);
  EXPECT_EQ(log.calls[0].first, TSchemePicture::Window);
  EXPECT_EQ(log.calls[1].first, TSchemePicture::DarkTexture);
  EXPECT_EQ(log.calls[2].first, TSchemePicture::LightTexture);
}

TEST(SchemeFile, IntegerLinesSkipBlanksAndIgnoreTrailingText) {
  auto lines = FullScheme();
  // Index 1 is the text colour of tzldefault and index 17 the field colour, so both number blocks
  // are covered.
  lines[1] = "   4737096 Schrift";
  lines[17] = "\t255";
  TScheme s;
  // Without a loader the read still succeeds, so these tests need no picture files.
  ASSERT_TRUE(test::Ok(ReadSchemeLines(lines, "x.csf", s, nullptr)));
  EXPECT_EQ(s.kinds[tzldefault].text, 4737096);
  EXPECT_EQ(s.fieldColor, 255);
}

TEST(SchemeFile, MissingLinesKeepWhatWasRead) {
  auto lines = FullScheme();
  // Keeps indexes 0 to 11, that is the picture name and the numbers 100 to 110. The cut falls
  // between the text and the shade of tzlgreen, so one kind ends up half read.
  lines.resize(12);
  TScheme s;
  EXPECT_EQ(ReadSchemeLines(lines, "kurz.csf", s, nullptr).Reason(),
            "Fehler beim Einlesen von kurz.csf in Zeile 13: Die Zeile fehlt, die Datei ist unvollständig.");
  EXPECT_EQ(s.kinds[tzlred].text, 108);           // line 10
  EXPECT_EQ(s.kinds[tzlgreen].shade, clSilver);   // line 13 is missing
  EXPECT_EQ(s.kinds[tzlgreen].text, 110);         // line 12 was read
  EXPECT_EQ(s.fieldColor, TScheme{}.fieldColor);  // never reached
}

TEST(SchemeFile, NonNumberStopsAtItsLine) {
  auto lines = FullScheme();
  lines[18] = "blau";
  TScheme s;
  EXPECT_EQ(ReadSchemeLines(lines, "x.csf", s, nullptr).Reason(),
            "Fehler beim Einlesen von x.csf in Zeile 19: \"blau\" ist keine Zahl.");
  EXPECT_EQ(s.fieldColor, 200);
  EXPECT_EQ(s.windowColor, TScheme{}.windowColor);
}

TEST(SchemeFile, UnreadablePictureStopsAndKeepsEarlierValues) {
  TScheme s;
  LoaderLog log;
  log.failOn = "dunkel.jpg";
  EXPECT_EQ(ReadSchemeLines(FullScheme(), "x.csf", s, log.Loader()).Reason(),
            "Fehler beim Einlesen von x.csf in Zeile 24: Das Bild \"dunkel.jpg\" ist kein JPEG-Bild.");
  EXPECT_EQ(s.buttonTextColor, 205);
  // A name is stored once its picture has been accepted; the refused one leaves the field empty.
  EXPECT_EQ(s.darkTexture, "");
  EXPECT_EQ(s.lightTexture, "");
  // The window picture and the refused dark texture; the light texture is not asked for any more.
  EXPECT_EQ(log.calls.size(), 2u);
}

TEST(SchemeFile, PictureNamesLoseAnyFolder) {
  auto lines = FullScheme();
  // One name with backslashes and one with slashes: both separators have to be cut, whatever the
  // platform's own one is.
  lines[0] = "..\\..\\geheim\\bild.jpg";
  lines[23] = "/etc/x.jpg";
  TScheme s;
  LoaderLog log;
  ASSERT_TRUE(test::Ok(ReadSchemeLines(lines, "x.csf", s, log.Loader())));
  // The loader, too, gets the bare name, so a scheme cannot make it open a file in another folder.
  EXPECT_EQ(log.calls[0].second, "bild.jpg");
  EXPECT_EQ(s.windowPicture, "bild.jpg");
  EXPECT_EQ(s.darkTexture, "x.jpg");
}

TEST(SchemeFile, WritesTheSameLinesItReads) {
  test::TTempDir dir;
  TScheme s;
  ASSERT_TRUE(test::Ok(ReadSchemeLines(FullScheme(), "x.csf", s, nullptr)));
  // The umlaut is there to show the file's encoding, which plain ASCII names would hide.
  s.windowPicture = "Bäume.jpg";
  s.lineColor = 16777215;
  ASSERT_TRUE(test::Ok(WriteSchemeFile(dir.File("neu.csf"), s)));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.File("neu.csf"), bytes));
  // 16 bytes are 9 for the name, 2 for the line end, 3 for "100" and 2 for its line end. The
  // umlaut takes a single byte, E4, where the string in memory has two.
  EXPECT_EQ(bytes.substr(0, 16), "B\xE4ume.jpg\r\n100\r\n");
  // Searched with the line ends on both sides, so the number must fill a line of its own.
  EXPECT_NE(bytes.find("\r\n16777215\r\n"), std::string::npos);
  TScheme back;
  ASSERT_TRUE(test::Ok(ReadSchemeFile(dir.File("neu.csf"), back, nullptr)));
  EXPECT_EQ(back, s);
  EXPECT_EQ(SchemeLines(back).size(), 25u);
}

TEST(SchemeFile, MissingFileChangesNothing) {
  TScheme s;
  // A value no default read would leave by chance; it shows whether the failed read touched the
  // scheme.
  s.windowColor = 42;
  EXPECT_EQ(ReadSchemeFile("/nirgends/keins.csf", s, nullptr).Reason(),
            "Das Farbschema keins.csf kann nicht gelesen werden.");
  EXPECT_EQ(s.windowColor, 42);
}

// A scheme that is there but cannot be read says why: a FIFO (which would block a plain open), a
// folder, a file far beyond any scheme.
TEST(SchemeFile, UnreadableFileSaysWhy) {
  test::TTempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe.csf").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.File("ordner.csf"));
  // resize_file needs an existing file, so an empty one is made first and then grown to one byte
  // over the limit.
  dir.WriteBytes("riesig.csf", "");
  std::filesystem::resize_file(dir.File("riesig.csf"), SizeLimit(TFileKind::Scheme) + 1);
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"pipe.csf",
       "Das Farbschema pipe.csf kann nicht gelesen werden: Sie ist keine normale Datei, sondern eine "
       "benannte Pipe."},
      {"ordner.csf",
       "Das Farbschema ordner.csf kann nicht gelesen werden: Sie ist keine normale Datei, sondern ein "
       "Ordner."},
      {"riesig.csf",
       "Das Farbschema riesig.csf kann nicht gelesen werden: Sie ist größer als 1 MB; so groß wird kein "
       "echtes Farbschema."},
  };
  for (const auto& c : cases) {
    TScheme s;
    s.windowColor = 42;
    EXPECT_EQ(ReadSchemeFile(dir.File(c.file), s, nullptr).Reason(), c.reason);
    EXPECT_EQ(s.windowColor, 42);
  }
}

TEST(SchemeFile, FailedSaveKeepsTheOldFile) {
  test::TTempDir dir;
  dir.WriteLines("alt.csf", FullScheme());
  std::string before, after;
  ASSERT_TRUE(ReadFileBytes(dir.File("alt.csf"), before));
  InjectSaveFailureForTests(true);
  // A default scheme differs from the lines in the file, so even a partial write would change the
  // bytes compared below.
  TScheme s;
  TStatus written = WriteSchemeFile(dir.File("alt.csf"), s);
  // Switched off before the first check of the result, so a failing check cannot leave later saves
  // failing.
  InjectSaveFailureForTests(false);
  EXPECT_NE(written.Reason().find("alt.csf konnte nicht gespeichert werden"), std::string::npos) << written.Reason();
  ASSERT_TRUE(ReadFileBytes(dir.File("alt.csf"), after));
  EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace ormel

namespace ormel {
namespace {

// Until a scheme is loaded the windows show the colours of the default scheme, without pictures.
TEST(SchemeFile, InitialColoursAreThoseOfTheDefaultScheme) {
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(test::SampleDir() + "/daten/hell.csf", lines));
  TScheme hell;
  ASSERT_TRUE(test::Ok(ReadSchemeLines(lines, "hell.csf", hell, nullptr)));
  const TScheme initial;
  EXPECT_EQ(initial.fieldColor, hell.fieldColor);
  EXPECT_EQ(initial.windowColor, hell.windowColor);
  EXPECT_EQ(initial.fieldTextColor, hell.fieldTextColor);
  EXPECT_EQ(initial.lineColor, hell.lineColor);
  EXPECT_EQ(initial.buttonColor, hell.buttonColor);
  EXPECT_EQ(initial.buttonTextColor, hell.buttonTextColor);
  EXPECT_EQ(initial.kinds, InitialKindColors());
  EXPECT_EQ(initial.windowPicture, "");
  EXPECT_EQ(initial.darkTexture, "");
  EXPECT_EQ(initial.lightTexture, "");
}

}  // namespace
}  // namespace ormel
