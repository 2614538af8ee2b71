// Recovery copies: what a copy records and reads back, which copies the next start is offered
// (never those of a program still running), unreadable copies set aside, a state folder that
// cannot be written, and the answers "Ja", "Nein" and "Später".
#include "base/recoverystore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/safefile.h"
#include "base/textfile.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

namespace fs = std::filesystem;

// Bytes as a hero file holds them: Windows-1252 with CR LF, and a byte of every kind.
std::string HeroBytes() {
  std::string bytes = "102\r\nAlrik \xE4\xF6\xFC\r\nZeile mit \\ und = \r\n";
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

// An instance that certainly no longer runs: this host and boot, a process that has ended.
TRecoveryInstance EndedInstance() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  TRecoveryInstance ended = ThisInstance();
  ended.pid = child;
  ended.startTime = ThisInstance().startTime + 1;  // even a reused number has another start
  int status = 0;
  ::waitpid(child, &status, 0);
  return ended;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RecoveryCopy, RecordsWhatItBelongsToAndReadsBackByteForByte) {
  TRecoveryCopy copy;
  copy.kind = TRecoveryKind::Template;
  copy.title = "Zeile\nmit \\n und \r Umbruch";
  copy.file = "/home/nutzer/ormel/rkp/elf=wald.rkp";
  copy.startDir = "/home/nutzer/ormel/";
  copy.time = 1798867200;
  copy.detail = "R";
  copy.instance = {"rechner", "b00t", 4242, 987654321};
  copy.bytes = HeroBytes();
  TRecoveryCopy back;
  ASSERT_TRUE(test::Ok(ParseRecoveryCopy(FormatRecoveryCopy(copy), back)));
  EXPECT_EQ(back.kind, copy.kind);
  EXPECT_EQ(back.title, copy.title);
  EXPECT_EQ(back.file, copy.file);
  EXPECT_EQ(back.startDir, copy.startDir);
  EXPECT_EQ(back.time, copy.time);
  EXPECT_EQ(back.detail, copy.detail);
  EXPECT_EQ(back.instance, copy.instance);
  EXPECT_EQ(back.bytes, copy.bytes);
}

TEST(RecoveryCopy, RefusesWhatIsNoWholeCopy) {
  TRecoveryCopy copy;
  copy.bytes = "102\r\nAlrik\r\n";
  const std::string whole = FormatRecoveryCopy(copy);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "keine Wiederherstellungskopie"},
      {"102\r\nAlrik\r\n", "keine Wiederherstellungskopie"},
      {whole.substr(0, whole.size() - 3), "unvollständig"},
      {whole + "x", "unvollständig"},
      {whole.substr(0, whole.find("Titel")), "Kopf ist unvollständig"},
      {std::string(whole).replace(whole.find("Art=Held"), 8, "Art=Ding"), "Art \"Ding\""},
      {std::string(whole).replace(whole.find("Prozess="), 8, "Prozess=-"), "ungültige Zahl"},
      {std::string(whole).replace(whole.find("Titel="), 6, "Titel=\\q"), "unlesbare Zeile"},
      {std::string(whole).replace(whole.find("Zusatz="), 7, "Anders="), "\"Zusatz\""},
  };
  for (const auto& [bytes, reason] : cases) {
    TRecoveryCopy back;
    TStatus parsed = ParseRecoveryCopy(bytes, back);
    EXPECT_FALSE(parsed) << reason;
    EXPECT_NE(parsed.Reason().find(reason), std::string::npos) << parsed.Reason();
  }
}

TEST(RecoveryFolder, FollowsTheStateHome) {
  const char* oldState = std::getenv("XDG_STATE_HOME");
  const std::string keep = oldState ? oldState : "";
  ::setenv("XDG_STATE_HOME", "/zustand", 1);
  EXPECT_EQ(DefaultRecoveryFolder(), "/zustand/ormel");
  ::setenv("XDG_STATE_HOME", "relativ", 1);  // invalid by the XDG rule: the default instead
  ::setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/x", 1);
  EXPECT_EQ(DefaultRecoveryFolder(), std::string(std::getenv("HOME")) + "/.local/state/ormel");
  if (oldState)
    ::setenv("XDG_STATE_HOME", keep.c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
}

TEST(RecoveryInstance, RunningMeansThisProcessStillRuns) {
  const TRecoveryInstance self = ThisInstance();
  EXPECT_GT(self.startTime, 0u);
  EXPECT_FALSE(self.host.empty());
  EXPECT_TRUE(InstanceRunning(self));
  TRecoveryInstance restarted = self;
  restarted.startTime += 1;  // the same number, started at another time: another program
  EXPECT_FALSE(InstanceRunning(restarted));
  TRecoveryInstance rebooted = self;
  rebooted.boot = "ein-anderer-systemstart";
  EXPECT_FALSE(InstanceRunning(rebooted));
  EXPECT_FALSE(InstanceRunning(EndedInstance()));
  // A start time that could not be read: the process number alone decides.
  TRecoveryInstance unknownStart = self;
  unknownStart.startTime = 0;
  EXPECT_TRUE(InstanceRunning(unknownStart));
  unknownStart.pid = EndedInstance().pid;
  EXPECT_FALSE(InstanceRunning(unknownStart));
  TRecoveryInstance elsewhere = EndedInstance();
  elsewhere.host = self.host + "-anderswo";  // may run there: never taken
  EXPECT_TRUE(InstanceRunning(elsewhere));
}

class RecoveryStoreTest : public ::testing::Test {
 protected:
  std::string Folder() const { return tmp.File("zustand/ormel"); }
  test::TTempDir tmp;
  test::TScriptedDialogs dialogs;
};

TEST_F(RecoveryStoreTest, KeepsOneCopyPerKindAndDropsIt) {
  TRecoveryStore store(Folder(), ThisInstance());
  ASSERT_TRUE(test::Ok(store.Keep(TRecoveryKind::Hero, "Alrik", "/h/alrik.he4", "/s/", "alt", "", dialogs)));
  ASSERT_TRUE(test::Ok(store.Keep(TRecoveryKind::Hero, "Alrik", "/h/alrik.he4", "/s/", HeroBytes(), "", dialogs)));
  ASSERT_TRUE(test::Ok(store.Keep(TRecoveryKind::Template, "Waldelf", "", "/s/", "R", "R", dialogs)));
  EXPECT_EQ(FilesIn(Folder()).size(), 2u);  // the second write replaced the first; no temporary file left
  struct stat info {};
  ASSERT_EQ(::stat(Folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(store.CopyPath(TRecoveryKind::Hero), bytes));
  TRecoveryCopy copy;
  ASSERT_TRUE(test::Ok(ParseRecoveryCopy(bytes, copy)));
  EXPECT_EQ(copy.bytes, HeroBytes());
  EXPECT_EQ(copy.instance, store.Self());
  EXPECT_EQ(copy.file, "/h/alrik.he4");
  EXPECT_EQ(copy.startDir, "/s/");
  // The program's own copies are never offered to itself.
  EXPECT_TRUE(store.Leftovers().copies.empty());
  store.Drop(TRecoveryKind::Hero);
  store.Drop(TRecoveryKind::Creation);  // none there: nothing happens
  EXPECT_EQ(FilesIn(Folder()).size(), 1u);
  EXPECT_TRUE(dialogs.Prompts().empty());
}

// Two programs at once: neither sees the other's copies while both run; once one has ended, the
// other is offered its copies.
TEST_F(RecoveryStoreTest, CopiesOfARunningProgramAreNotOffered) {
  TRecoveryStore mine(Folder(), ThisInstance());
  // Another program that runs as long as the test does: the test's parent, with its start time
  // read from /proc as the store reads it.
  TRecoveryInstance running = ThisInstance();
  running.pid = ::getppid();
  {
    std::string stat;
    std::ifstream in("/proc/" + std::to_string(running.pid) + "/stat");
    std::getline(in, stat);
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;
    running.startTime = std::stoull(field);
  }
  ASSERT_TRUE(InstanceRunning(running));
  TRecoveryStore other(Folder(), running);
  TRecoveryStore ended(Folder(), EndedInstance());
  ASSERT_TRUE(test::Ok(other.Keep(TRecoveryKind::Hero, "Läuft noch", "", "/s/", "a", "", dialogs)));
  ASSERT_TRUE(test::Ok(ended.Keep(TRecoveryKind::Hero, "Verwaist", "", "/s/", "b", "", dialogs)));
  ASSERT_TRUE(test::Ok(mine.Keep(TRecoveryKind::Hero, "Meiner", "", "/s/", "c", "", dialogs)));
  TRecoveryLeftovers left = mine.Leftovers();
  ASSERT_EQ(left.copies.size(), 1u);
  EXPECT_EQ(left.copies[0].title, "Verwaist");
  EXPECT_EQ(left.copies[0].bytes, "b");
  // The running program does not see this one's copy either.
  left = other.Leftovers();
  ASSERT_EQ(left.copies.size(), 1u);
  EXPECT_EQ(left.copies[0].title, "Verwaist");
  EXPECT_TRUE(left.setAside.empty());
}

TEST_F(RecoveryStoreTest, UnreadableCopiesAreNamedAndSetAside) {
  TRecoveryStore ended(Folder(), EndedInstance());
  ASSERT_TRUE(test::Ok(ended.Keep(TRecoveryKind::Hero, "Gut", "", "/s/", "gut", "", dialogs)));
  tmp.WriteBytes("zustand/ormel/held-kaputt.wdh", "Ormel-Wiederherstellung 1\nArt=Held\n");
  fs::create_directories(Folder() + "/ordner.wdh");
  TRecoveryStore mine(Folder(), ThisInstance());
  TRecoveryLeftovers left = mine.Leftovers();
  ASSERT_EQ(left.copies.size(), 1u);
  EXPECT_EQ(left.copies[0].title, "Gut");
  ASSERT_EQ(left.setAside.size(), 2u);
  EXPECT_NE(left.setAside[0].find("held-kaputt.wdh\" ist nicht lesbar. Ihr Kopf ist unvollständig."), std::string::npos)
      << left.setAside[0];
  EXPECT_NE(left.setAside[0].find("als \"" + Folder() + "/held-kaputt.wdh.unlesbar\" beiseite"), std::string::npos)
      << left.setAside[0];
  EXPECT_NE(left.setAside[1].find("ordner.wdh\" ist nicht lesbar. Sie ist keine normale Datei"), std::string::npos)
      << left.setAside[1];
  std::string kept;
  EXPECT_TRUE(ReadFileBytes(Folder() + "/held-kaputt.wdh.unlesbar", kept));
  EXPECT_EQ(kept, "Ormel-Wiederherstellung 1\nArt=Held\n");
  // Set aside once, it is not named again.
  EXPECT_TRUE(mine.Leftovers().setAside.empty());
}

TEST_F(RecoveryStoreTest, AFailingStateFolderIsToldOnceAndBlocksNothing) {
  tmp.WriteBytes("zustand/ormel", "eine Datei, wo der Ordner sein sollte");
  TRecoveryStore store(Folder(), ThisInstance());
  dialogs.Answer(kResOK);
  TStatus first = store.Keep(TRecoveryKind::Hero, "Alrik", "", "/s/", "a", "", dialogs);
  TStatus second = store.Keep(TRecoveryKind::Template, "Elf", "", "/s/", "b", "", dialogs);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text.rfind(kMsgRecoveryFailed, 0), 0u) << dialogs.Prompts()[0].text;
  EXPECT_NE(dialogs.Prompts()[0].text.find(Folder()), std::string::npos) << dialogs.Prompts()[0].text;
  EXPECT_TRUE(store.FailureTold());
  EXPECT_TRUE(store.Leftovers().copies.empty());  // a file instead of the folder: nothing to offer
  store.Drop(TRecoveryKind::Hero);                // and nothing to remove
}

// A full disk: the write fails before the rename, as SaveFileSafely's hook makes it.
TEST_F(RecoveryStoreTest, AFullStateFolderIsToldOnce) {
  TRecoveryStore store(Folder(), ThisInstance());
  dialogs.Answer(kResOK);
  InjectSafeSaveFailureForTests(true);
  EXPECT_FALSE(store.Keep(TRecoveryKind::Hero, "Alrik", "", "/s/", "a", "", dialogs));
  InjectSafeSaveFailureForTests(false);
  InjectSafeSaveFailureForTests(true);
  EXPECT_FALSE(store.Keep(TRecoveryKind::Hero, "Alrik", "", "/s/", "ab", "", dialogs));
  InjectSafeSaveFailureForTests(false);
  EXPECT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_TRUE(FilesIn(Folder()).empty());  // no temporary file left behind
  // Once the disk has room again, copies are kept again, without a word.
  EXPECT_TRUE(test::Ok(store.Keep(TRecoveryKind::Hero, "Alrik", "", "/s/", "abc", "", dialogs)));
  EXPECT_EQ(FilesIn(Folder()).size(), 1u);
}

// Writes a copy of an ended program with a time of its own, so that the order is known.
void WriteCopy(const test::TTempDir& tmp, const std::string& name, TRecoveryKind kind, const std::string& title,
               const std::string& file, const std::string& startDir, int64_t time, const TRecoveryInstance& by,
               const std::string& detail = "") {
  TRecoveryCopy c;
  c.kind = kind;
  c.title = title;
  c.file = file;
  c.startDir = startDir;
  c.time = time;
  c.instance = by;
  c.detail = detail;
  c.bytes = title + " bytes";
  tmp.WriteBytes("zustand/ormel/" + name + ".wdh", FormatRecoveryCopy(c));
}

TEST_F(RecoveryStoreTest, TheOfferAsksAboutEachCopyAndDoesWhatTheAnswerSays) {
  const TRecoveryInstance gone = EndedInstance();
  TRecoveryInstance gone2 = gone;
  gone2.startTime += 7;
  // Oldest first: the creation, a hero, another hero of another ended program, a template.
  WriteCopy(tmp, "d", TRecoveryKind::Creation, "Neu", "", "/s/", 1798867200, gone, "3");
  WriteCopy(tmp, "c", TRecoveryKind::Hero, "Alrik", "/h/alrik.he4", "/s/", 1798867300, gone);
  WriteCopy(tmp, "b", TRecoveryKind::Hero, "Zweiter", "", "/s/", 1798867400, gone2);
  WriteCopy(tmp, "a", TRecoveryKind::Template, "Waldelf", "", "/anders/", 1798867500, gone);

  TRecoveryStore mine(Folder(), ThisInstance());
  std::vector<std::string> restored;
  auto restore = [&](const TRecoveryCopy& c) {
    restored.push_back(c.bytes);
    return TStatus::Ok();
  };
  // "Nein" for the creation, "Ja" for Alrik, "Später" for the template; the second hero is not
  // asked about, since the editor holds the first one now.
  dialogs.Answer(kResNo);
  dialogs.Answer(kResYes);
  dialogs.Answer(kResLater);
  OfferRecoveryCopies(mine, dialogs, "/s/", restore);
  EXPECT_EQ(restored, std::vector<std::string>{"Alrik bytes"});
  ASSERT_EQ(dialogs.Prompts().size(), 3u);
  for (const auto& p : dialogs.Prompts()) EXPECT_EQ(p.buttons, kBtnJa | kBtnNein | kBtnSpaeter);
  EXPECT_NE(
      dialogs.Prompts()[0].text.find("an der Heldenerschaffung \"Neu\" (noch nicht gespeichert) wiederherstellen?"),
      std::string::npos)
      << dialogs.Prompts()[0].text;
  const std::string& q = dialogs.Prompts()[1].text;
  EXPECT_EQ(q.rfind("Ungesicherte Änderungen vom ", 0), 0u) << q;
  EXPECT_NE(q.find(" Uhr an dem Helden \"Alrik\" (Datei \"/h/alrik.he4\") wiederherstellen?"), std::string::npos) << q;
  EXPECT_NE(dialogs.Prompts()[2].text.find("an der Vorlage \"Waldelf\" (noch nicht gespeichert), Startverzeichnis "
                                           "\"/anders/\", wiederherstellen?"),
            std::string::npos)
      << dialogs.Prompts()[2].text;
  // What stays: the second hero and the template ("Später").
  TRecoveryLeftovers left = mine.Leftovers();
  ASSERT_EQ(left.copies.size(), 2u);
  EXPECT_EQ(left.copies[0].title, "Zweiter");
  EXPECT_EQ(left.copies[1].title, "Waldelf");

  // A restore that fails keeps its copy; closing the question keeps it too.
  auto failing = [&](const TRecoveryCopy&) { return TStatus::Fail("geht nicht"); };
  dialogs.Answer(kResYes);
  dialogs.Answer(kResCancel);
  OfferRecoveryCopies(mine, dialogs, "/s/", failing);
  EXPECT_EQ(mine.Leftovers().copies.size(), 2u);
}

}  // namespace
}  // namespace ormel
