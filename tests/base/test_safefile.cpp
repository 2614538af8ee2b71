// The primitives every reader and writer of the program goes through: reading refuses what is no
// regular file (without waiting on a FIFO) and what is far too large; saving never follows a
// planted link, keeps permissions and links, and parallel saves of one file all succeed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/safefile.h"
#include "base/textfile.h"
#include "support/testsupport.h"

using namespace ormel;
using ormel::test::TTempDir;
namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path) {
  std::string bytes;
  TStatus s = ReadRegularFile(path, TFileKind::Other, bytes);
  EXPECT_TRUE(s) << s.Reason();
  return bytes;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

bool IsLink(const std::string& path) {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(path, ec));
}

// Every name in a folder, links and hidden files included.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Sets the umask for the lifetime of the object.
class TUmask {
 public:
  explicit TUmask(mode_t mask) : old_(::umask(mask)) {}
  ~TUmask() { ::umask(old_); }

 private:
  mode_t old_;
};

}  // namespace

TEST(SafeRead, ReadsRegularFilesAndLinksToThem) {
  TTempDir dir;
  dir.WriteBytes("held.he4", "102\r\nAlrik\r\n");
  fs::create_symlink("held.he4", dir.File("verweis.he4"));
  EXPECT_EQ(Read(dir.File("held.he4")), "102\r\nAlrik\r\n");
  EXPECT_EQ(Read(dir.File("verweis.he4")), "102\r\nAlrik\r\n");
  dir.WriteBytes("leer.dat", "");
  EXPECT_EQ(Read(dir.File("leer.dat")), "");
}

// A FIFO without a writer would block a plain open for ever; a device never ends. Both are
// refused at once with the same reason, as is a folder.
TEST(SafeRead, RefusesWhatIsNoRegularFile) {
  TTempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("X.ra4").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir.File("Z.he4"));
  fs::create_directories(dir.File("ordner.dat"));
  const struct {
    std::string file;
    const char* what;
  } cases[] = {{"X.ra4", "eine benannte Pipe"}, {"Z.he4", "ein Gerät"}, {"ordner.dat", "ein Ordner"}};
  for (const auto& c : cases) {
    std::string bytes = "vorher";
    TStatus s = ReadRegularFile(dir.File(c.file), FileKindOf(c.file), bytes);
    ASSERT_FALSE(s) << c.file;
    EXPECT_NE(s.Reason().find("ist keine normale Datei"), std::string::npos) << s.Reason();
    EXPECT_NE(s.Reason().find(c.what), std::string::npos) << s.Reason();
    EXPECT_NE(s.Reason().find(dir.File(c.file)), std::string::npos) << s.Reason();
    EXPECT_EQ(bytes, "vorher");
  }
}

TEST(SafeRead, MissingFileSaysSo) {
  TTempDir dir;
  std::string bytes;
  TStatus s = ReadRegularFile(dir.File("fehlt.he4"), TFileKind::Hero, bytes);
  ASSERT_FALSE(s);
  EXPECT_EQ(s.Reason(),
            "Die Datei \"" + dir.File("fehlt.he4") + "\" konnte nicht gelesen werden: Die Datei existiert nicht.");
}

// A file just above its kind's limit is refused with the limit in the message, one at the limit
// is read (sparse files: no disk space is used).
TEST(SafeRead, SizeLimitPerKind) {
  TTempDir dir;
  const struct {
    TFileKind kind;
    const char* words;
  } cases[] = {{TFileKind::Hero, "keine echte Heldendatei"},
               {TFileKind::Template, "keine echte Vorlage"},
               {TFileKind::Catalog, "keine echte Katalogdatei"},
               {TFileKind::Settings, "keine echte Konfigurationsdatei"}};
  for (const auto& c : cases) {
    const size_t limit = SizeLimit(c.kind);
    for (size_t size : {limit, limit + 1}) {
      const std::string path = dir.File("gross");
      int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
      ::close(fd);
      std::string bytes;
      TStatus s = ReadRegularFile(path, c.kind, bytes);
      if (size == limit) {
        EXPECT_TRUE(s) << s.Reason();
        EXPECT_EQ(bytes.size(), limit);
      } else {
        ASSERT_FALSE(s);
        EXPECT_NE(s.Reason().find("größer als " + std::to_string(limit / (1024 * 1024)) + " MB"), std::string::npos)
            << s.Reason();
        EXPECT_NE(s.Reason().find(c.words), std::string::npos) << s.Reason();
      }
    }
  }
  // Every real sample file is far below its limit; a hero of 50 MB is not.
  EXPECT_LT(SizeLimit(TFileKind::Hero), 50u * 1024 * 1024);
}

TEST(SafeRead, KindFollowsFromTheName) {
  const std::pair<const char*, TFileKind> cases[] = {
      {"helden/Alrik.he4", TFileKind::Hero},
      {"rassen/Zwerg/Zwerg.RA4", TFileKind::Template},
      {"x.ku4", TFileKind::Template},
      {"x.pr4", TFileKind::Template},
      {"daten/talente.dat", TFileKind::Catalog},
      {"daten/rkpindex.dat", TFileKind::Index},
      {"test/rkpindex2.dat", TFileKind::Index},
      {"daten/namen.dat", TFileKind::NameTable},
      {"daten/AS.DAT", TFileKind::CleanupList},
      {"ormel4.ini", TFileKind::Settings},
      {"daten/hell.csf", TFileKind::Scheme},
      {"daten/hell_knopf.jpg", TFileKind::Picture},
      {"vorlagen/Standard.rtf", TFileKind::SheetTemplate},
      {"liesmich", TFileKind::Other},
  };
  for (const auto& [path, kind] : cases) EXPECT_EQ(FileKindOf(path), kind) << path;
}

// A new file gets the permissions the umask allows, an old file keeps its own.
TEST(SafeSave, KeepsPermissionsOfTheOldFile) {
  TTempDir dir;
  TUmask mask(022);
  ASSERT_TRUE(SaveFileSafely(dir.File("neu.he4"), "neu"));
  EXPECT_EQ(ModeOf(dir.File("neu.he4")), 0644u);
  for (mode_t mode : {0600u, 0640u, 0664u, 0444u}) {
    dir.WriteBytes("alt.he4", "alt");
    ASSERT_EQ(::chmod(dir.File("alt.he4").c_str(), mode), 0);
    TStatus s = SaveFileSafely(dir.File("alt.he4"), "neu");
    ASSERT_TRUE(s) << s.Reason();
    EXPECT_EQ(Read(dir.File("alt.he4")), "neu");
    EXPECT_EQ(ModeOf(dir.File("alt.he4")), mode);
    ::chmod(dir.File("alt.he4").c_str(), 0644);
  }
}

// A link planted where the old code put its temporary file (and under other names a temporary
// file might get) is never followed: the file outside stays as it was.
TEST(SafeSave, PlantedLinksAreNotFollowed) {
  TTempDir dir;
  dir.WriteBytes("victim", "unberührt");
  fs::create_directories(dir.File("start/helden"));
  const std::string sheet = dir.File("start/helden/Alrik Eisenfaust.rtf");
  for (const char* name : {"Alrik Eisenfaust.rtf.tmp~", ".Alrik Eisenfaust.rtf.tmp~", "Alrik Eisenfaust.rtf~"})
    fs::create_symlink("../../victim", dir.File(std::string("start/helden/") + name));
  const std::set<std::string> before = NamesIn(dir.File("start/helden"));
  TStatus s = SaveFileSafely(sheet, "{\\rtf1 Bogen}");
  ASSERT_TRUE(s) << s.Reason();
  EXPECT_EQ(Read(dir.File("victim")), "unberührt");
  EXPECT_EQ(Read(sheet), "{\\rtf1 Bogen}");
  EXPECT_FALSE(IsLink(sheet));
  std::set<std::string> after = NamesIn(dir.File("start/helden"));
  after.erase("Alrik Eisenfaust.rtf");
  EXPECT_EQ(after, before);
}

// A hero that is a link (relative, absolute, a chain) stays a link; the file at its end is
// replaced and keeps its permissions.
TEST(SafeSave, LinkTargetStaysALink) {
  TTempDir dir;
  fs::create_directories(dir.File("ablage"));
  fs::create_directories(dir.File("helden"));
  dir.WriteBytes("ablage/alrik.he4", "alt");
  ASSERT_EQ(::chmod(dir.File("ablage/alrik.he4").c_str(), 0600), 0);
  fs::create_symlink("../ablage/alrik.he4", dir.File("helden/relativ.he4"));
  fs::create_symlink(dir.File("ablage/alrik.he4"), dir.File("helden/absolut.he4"));
  fs::create_symlink("relativ.he4", dir.File("helden/kette.he4"));
  int round = 0;
  for (const char* link : {"helden/relativ.he4", "helden/absolut.he4", "helden/kette.he4"}) {
    const std::string text = "neu " + std::to_string(++round);
    TStatus s = SaveFileSafely(dir.File(link), text);
    ASSERT_TRUE(s) << link << ": " << s.Reason();
    EXPECT_TRUE(IsLink(dir.File(link))) << link;
    EXPECT_EQ(Read(dir.File("ablage/alrik.he4")), text);
    EXPECT_EQ(ModeOf(dir.File("ablage/alrik.he4")), 0600u);
  }
  EXPECT_EQ(NamesIn(dir.File("ablage")), std::set<std::string>{"alrik.he4"});
  EXPECT_EQ(NamesIn(dir.File("helden")), (std::set<std::string>{"relativ.he4", "absolut.he4", "kette.he4"}));
}

// What a save cannot sensibly replace is refused and left as it is: a link into nowhere, a loop
// of links, a FIFO, a device, a folder.
TEST(SafeSave, RefusesTargetsThatAreNoFile) {
  TTempDir dir;
  fs::create_symlink("nirgends/x.he4", dir.File("lose.he4"));
  fs::create_symlink("schleife2.he4", dir.File("schleife1.he4"));
  fs::create_symlink("schleife1.he4", dir.File("schleife2.he4"));
  ASSERT_EQ(::mkfifo(dir.File("pipe.he4").c_str(), 0644), 0);
  fs::create_symlink("/dev/null", dir.File("null.he4"));
  fs::create_directories(dir.File("ordner.he4"));
  const std::set<std::string> before = NamesIn(dir.path());
  const std::pair<const char*, const char*> cases[] = {{"lose.he4", "das es nicht gibt"},
                                                       {"schleife1.he4", "Zu viele symbolische Verknüpfungen"},
                                                       {"pipe.he4", "keine normale Datei"},
                                                       {"null.he4", "keine normale Datei, sondern ein Gerät"},
                                                       {"ordner.he4", "Unter diesem Namen steht ein Ordner"}};
  for (const auto& [file, words] : cases) {
    TStatus s = SaveFileSafely(dir.File(file), "neu");
    ASSERT_FALSE(s) << file;
    EXPECT_NE(s.Reason().find("konnte nicht geschrieben werden"), std::string::npos) << s.Reason();
    EXPECT_NE(s.Reason().find(words), std::string::npos) << s.Reason();
  }
  EXPECT_EQ(NamesIn(dir.path()), before);
  EXPECT_FALSE(fs::exists(dir.File("nirgends")));
}

// A missing folder is reported as such; a folder that exists never is.
TEST(SafeSave, MissingFolderIsTheTrueReason) {
  TTempDir dir;
  TStatus s = SaveFileSafely(dir.File("fehlt/alrik.he4"), "neu");
  ASSERT_FALSE(s);
  EXPECT_NE(s.Reason().find("Der Ordner existiert nicht"), std::string::npos) << s.Reason();
}

// Parallel saves of one file from several threads each succeed; the file holds one whole
// version afterwards and no temporary file is left.
TEST(SafeSave, ParallelSavesOfOneFileAllSucceed) {
  TTempDir dir;
  const std::string path = dir.File("alrik.he4");
  constexpr int kThreads = 6, kRounds = 30;
  std::vector<std::string> failures[kThreads];
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::string text(1000 + t, static_cast<char>('a' + t));
      for (int r = 0; r < kRounds; ++r) {
        TStatus s = SaveFileSafely(path, text);
        if (!s) failures[t].push_back(s.Reason());
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(failures[t].empty()) << failures[t].front();
  const std::string result = Read(path);
  ASSERT_GE(result.size(), 1000u);
  EXPECT_EQ(result, std::string(result.size(), result[0]));
  EXPECT_EQ(result.size(), 1000u + static_cast<size_t>(result[0] - 'a'));
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"alrik.he4"});
}

// A failure after the temporary file was written leaves the old file and no temporary file.
TEST(SafeSave, FailureBeforeRenameKeepsOldFile) {
  TTempDir dir;
  dir.WriteBytes("alrik.he4", "alt");
  InjectSafeSaveFailureForTests(true);
  TStatus s = SaveFileSafely(dir.File("alrik.he4"), "neu");
  InjectSafeSaveFailureForTests(false);
  ASSERT_FALSE(s);
  EXPECT_EQ(Read(dir.File("alrik.he4")), "alt");
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"alrik.he4"});
}

// The line reader on top of the safe read: the encoding of the whole file decides, a byte order
// mark is dropped, a file without LF ends its lines in CR, and a FIFO is refused.
TEST(SafeTextLines, EncodingAndLineEndsOfTheWholeFile) {
  TTempDir dir;
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
    bool utf8;
  } cases[] = {
      {"K\xF6nig\r\nStra\xDF"
       "e\r\n",
       {"König", "Straße"},
       false},
      {"K\xC3\xB6nig\r\nStra\xC3\x9F"
       "e\r\n",
       {"König", "Straße"},
       true},
      {"\xEF\xBB\xBF"
       "102\r\nK\xC3\xB6nig",
       {"102", "König"},
       true},
      {"102\rK\xF6nig\r\rEnde", {"102", "König", "", "Ende"}, false},
      {"eins\r\nzwei\rdrei\n", {"eins", "zwei\rdrei"}, false},          // with LF a lone CR is no line end
      {"K\xC3\xB6nig \xF6", {"K\xC3\x83\xC2\xB6nig \xC3\xB6"}, false},  // mixed: Windows-1252 throughout
  };
  for (const auto& c : cases) {
    dir.WriteBytes("datei.dat", c.bytes);
    std::vector<std::string> lines;
    bool utf8 = !c.utf8;
    ASSERT_TRUE(ReadLines(dir.File("datei.dat"), lines, utf8));
    EXPECT_EQ(lines, c.lines) << c.bytes;
    EXPECT_EQ(utf8, c.utf8) << c.bytes;
    EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << c.bytes;
  }
  ASSERT_EQ(::mkfifo(dir.File("pipe.dat").c_str(), 0644), 0);
  std::vector<std::string> lines;
  TStatus s = ReadLines(dir.File("pipe.dat"), lines);
  ASSERT_FALSE(s);
  EXPECT_NE(s.Reason().find("ist keine normale Datei"), std::string::npos) << s.Reason();
}
