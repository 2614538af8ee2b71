// Decoding the JPEG pictures of the colour schemes with libjpeg.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "base/textfile.h"
#include "controls/jpegpicture.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

std::string SamplePicture() { return test::SampleDir() + "/daten/hell_hintergrund.jpg"; }

TEST(JpegPicture, DecodesTheSamplePictures) {
  for (const char* name : {"hell_hintergrund.jpg", "dunkel_hintergrund.jpg", "hell_knopf_dunkel.jpg",
                           "hell_knopf_hell.jpg", "dunkel_knopf_dunkel.jpg", "dunkel_knopf_hell.jpg"}) {
    // A new picture for each name, so a result left over from the previous file can't satisfy the
    // null check.
    QImage img;
    std::string reason;
    ASSERT_TRUE(test::Ok(LoadJpegFile(test::SampleDir() + "/daten/" + name, img))) << name;
    EXPECT_FALSE(img.isNull());
  }
  QImage img;
  ASSERT_TRUE(test::Ok(LoadJpegFile(SamplePicture(), img)));
  EXPECT_EQ(img.size(), QSize(160, 160));
}

TEST(JpegPicture, ReportsMissingForeignAndDamagedFiles) {
  test::TTempDir dir;
  dir.WriteBytes("bild.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, 'x'));
  dir.WriteBytes("leer.jpg", "");
  // The opening bytes are those of a real JPEG and the rest is filler. That gets the file past the
  // check for foreign formats, so it must be reported as damaged and not as "kein JPEG-Bild".
  dir.WriteBytes("kaputt.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(300, '\x13'));
  // A FIFO would block a plain open for ever; the message says what stands there instead.
  ASSERT_EQ(::mkfifo(dir.File("pipe.jpg").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.File("ordner.jpg"));
  struct Case {
    std::string file, reason;
  } cases[] = {
      {"fehlt.jpg", "Das Bild \"fehlt.jpg\" kann nicht geöffnet werden."},
      {"bild.png", "Das Bild \"bild.png\" ist kein JPEG-Bild."},
      {"leer.jpg", "Das Bild \"leer.jpg\" ist kein JPEG-Bild."},
      {"kaputt.jpg", "Das Bild \"kaputt.jpg\" ist beschädigt und kann nicht gelesen werden."},
      {"pipe.jpg",
       "Das Bild \"pipe.jpg\" kann nicht geöffnet werden: Sie ist keine normale Datei, sondern eine benannte Pipe."},
      {"ordner.jpg",
       "Das Bild \"ordner.jpg\" kann nicht geöffnet werden: Sie ist keine normale Datei, sondern ein Ordner."},
  };
  for (const Case& c : cases) {
    // The 3 x 3 picture is a marker: no case here has that size, so any write to it by a failed
    // load shows up below.
    QImage img(3, 3, QImage::Format_RGB32);
    std::string reason;
    // The whole sentence is compared, and it names the file without its directory.
    EXPECT_EQ(LoadJpegFile(dir.File(c.file), img).Reason(), c.reason) << c.file;
    EXPECT_EQ(img.size(), QSize(3, 3)) << "a failed load must leave the picture as it was";
  }
}

TEST(JpegPicture, DamagedBytesNeverCrash) {
  std::string good;
  ASSERT_TRUE(ReadFileBytes(SamplePicture(), good));
  test::TTempDir dir;
  // The fixed seed repeats the same damage on every run with the same standard library; the
  // distributions may pick other positions under another one.
  std::mt19937 gen(7);
  int decoded = 0;
  for (int round = 0; round < 300; ++round) {
    // Each round starts from the intact bytes, so damage doesn't pile up.
    std::string bytes = good;
    if (round % 3 == 0) bytes.resize(std::uniform_int_distribution<size_t>(2, good.size())(gen));
    for (int k = 0; k < 6; ++k)
      bytes[std::uniform_int_distribution<size_t>(2, bytes.size() - 1)(gen)] = static_cast<char>(gen());
    dir.WriteBytes("x.jpg", bytes);
    QImage img;
    TStatus loaded = LoadJpegFile(dir.File("x.jpg"), img);
    // Either outcome is allowed, because libjpeg can carry on past some corrupt data with only a
    // warning. What must hold is that success brings a picture and failure a reason.
    if (loaded) {
      ++decoded;
      EXPECT_FALSE(img.isNull());
    } else {
      EXPECT_FALSE(loaded.Reason().empty());
    }
  }
  SUCCEED() << decoded << " of 300 damaged pictures still decoded";
}

TEST(JpegPicture, HugeClaimedSizeIsRefusedBeforeDecoding) {
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(SamplePicture(), bytes));
  // FF C0 opens the baseline frame header. After the marker come two bytes of length and one of
  // precision, which puts the height at offset 5 and the width at offset 7.
  size_t sof = bytes.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  for (size_t i : {sof + 5, sof + 7}) {  // height and width, big-endian
    // EA 60 is 60000, well over the 4096 allowed. At four bytes a pixel, a picture of 60000 x
    // 60000 would take 14.4 billion bytes.
    bytes[i] = static_cast<char>(0xEA);
    bytes[i + 1] = static_cast<char>(0x60);
  }
  test::TTempDir dir;
  dir.WriteBytes("riesig.jpg", bytes);
  QImage img;
  EXPECT_EQ(LoadJpegFile(dir.File("riesig.jpg"), img).Reason(),
            "Das Bild \"riesig.jpg\" ist zu groß (höchstens 4096 Punkte breit und hoch).");
  EXPECT_TRUE(img.isNull());
}

}  // namespace
}  // namespace ormel
