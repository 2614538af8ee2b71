/*
 * Keeps unsaved work in copy files and offers it again after a program ended without dropping
 * them. Keep writes one file per kind and program instance, and Drop deletes it. Later
 * OfferRecoveryCopies takes from Leftovers the copies whose writer no longer runs, asks the user
 * about them, hands accepted ones to `restore` and then removes them. An instance is known by
 * host, boot, process number and process start, since the number alone can be reused.
 */
#include "base/recoverystore.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/dialogs.h"
#include "base/safefile.h"

namespace ormel {
namespace {

namespace fs = std::filesystem;

// ParseRecoveryCopy compares this line in full, line feed included, so a copy with another number
// at the end is refused.
constexpr const char* kMagic = "Ormel-Wiederherstellung 1";
// Leftovers compares exactly the last four characters of a name with this, so a longer or shorter
// extension needs a change there too.
constexpr const char* kExtension = ".wdh";
// Appended behind the extension: the name then no longer ends in ".wdh" and later searches pass
// the file by.
constexpr const char* kSetAside = ".unlesbar";
// A copy holds one hero or template; anything far larger is no copy of ours.
constexpr size_t kMaxCopyBytes = 64u << 20;

// These words stand in the copies on disk and KindOfName looks them up again; a changed word makes
// existing copies unreadable.
std::string KindName(TRecoveryKind kind) {
  switch (kind) {
    case TRecoveryKind::Hero:
      return "Held";
    case TRecoveryKind::Template:
      return "Vorlage";
    case TRecoveryKind::Creation:
      return "Erschaffung";
  }
  return "Held";
}

bool KindOfName(const std::string& name, TRecoveryKind& kind) {
  // A new kind must be added to this list as well, or its copies can be written but not read back.
  // An unknown name leaves `kind` unchanged.
  for (TRecoveryKind k : {TRecoveryKind::Hero, TRecoveryKind::Template, TRecoveryKind::Creation}) {
    if (KindName(k) == name) {
      kind = k;
      return true;
    }
  }
  return false;
}

// A header value on one line: backslash, line feed and carriage return are escaped.
std::string Escape(const std::string& v) {
  std::string out;
  for (char c : v) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

// Undoes Escape. A lone backslash at the end or an unknown escape fails, with `out` then partly
// filled.
bool Unescape(const std::string& v, std::string& out) {
  out.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '\\') {
      out += v[i];
      continue;
    }
    if (++i == v.size()) return false;
    if (v[i] == '\\')
      out += '\\';
    else if (v[i] == 'n')
      out += '\n';
    else if (v[i] == 'r')
      out += '\r';
    else
      return false;
  }
  return true;
}

bool ParseNumber(const std::string& text, uint64_t& value) {
  // Nineteen digits reach at most 9999999999999999999, which fits into 64 unsigned bits, so the
  // loop needs no overflow check. Signs and blanks are refused.
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

// Copies the stream to its end instead of asking for the size, because files under /proc report a
// size of 0. A file that cannot be opened gives an empty text.
std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Field 22 of /proc/PID/stat, the process start in clock ticks since boot; 0 when unknown.
uint64_t ProcessStartTime(int64_t pid) {
  const std::string stat = ReadSmallFile("/proc/" + std::to_string(pid) + "/stat");
  // The command name (field 2) is in parentheses and may hold spaces: count from the last ')'.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  // The first word behind the parenthesis is field 3, so the count starts there and `field` holds
  // number 22 after the last round.
  for (int i = 3; i <= 22; ++i) {
    if (!(fields >> field)) return 0;
  }
  uint64_t value = 0;
  return ParseNumber(field, value) ? value : 0;
}

std::string HostName() {
  char name[256] = {};
  // The last byte of the zeroed buffer is held back, so the name stays terminated even when it is
  // cut off.
  if (::gethostname(name, sizeof name - 1) != 0) return "unbekannt";
  return name[0] ? std::string(name) : std::string("unbekannt");
}

// Identifies the current start of the system. It is empty when it cannot be read, and
// InstanceRunning then leaves the boot comparison out.
std::string BootId() {
  std::string id = ReadSmallFile("/proc/sys/kernel/random/boot_id");
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
  return id;
}

// Only letters, digits, '.', '-' and '_' of a host name go into a file name.
std::string FileNamePart(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    out += plain ? c : '_';
  }
  // The cut keeps the whole file name well below the usual limit of 255 bytes.
  return out.substr(0, 64);
}

// Used only to build file names; the kind of a copy found later is read from its header, not from
// its name.
std::string KindFileName(TRecoveryKind kind) {
  switch (kind) {
    case TRecoveryKind::Hero:
      return "held";
    case TRecoveryKind::Template:
      return "vorlage";
    case TRecoveryKind::Creation:
      return "erschaffung";
  }
  return "held";
}

std::string GermanTime(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!::localtime_r(&t, &local)) return "?";
  char text[64];
  std::strftime(text, sizeof text, "%d.%m.%Y, %H:%M Uhr", &local);
  return text;
}

// Not owned: whoever calls SetRecovery keeps the store alive as long as it is set here. Recovery()
// returns null until then.
TRecoveryStore* gRecovery = nullptr;

}  // namespace

TRecoveryInstance ThisInstance() {
  TRecoveryInstance self;
  self.host = HostName();
  self.boot = BootId();
  self.pid = static_cast<int64_t>(::getpid());
  // Stays 0 where /proc cannot be read; InstanceRunning then has to rely on the process number.
  self.startTime = ProcessStartTime(self.pid);
  return self;
}

// Leftovers passes over the copy of an instance reported as running. A wrong true therefore only
// leaves the copy on disk, while a wrong false would offer work that another process still has
// open.
bool InstanceRunning(const TRecoveryInstance& instance) {
  if (instance.host != HostName()) return true;  // it may run there: never taken from here
  const std::string boot = BootId();
  // The machine has been started anew since: no program of then runs any more.
  if (!instance.boot.empty() && !boot.empty() && instance.boot != boot) return false;
  // kill takes 0 and negative numbers as process groups, so they must not reach the call below.
  if (instance.pid <= 0) return false;
  // Without the start time (no /proc where it was written) the process number is all there is.
  if (instance.startTime == 0) return ::kill(static_cast<pid_t>(instance.pid), 0) == 0 || errno == EPERM;
  // If the copy names process 4711 with start 900 and 4711 now shows start 5000, the number has
  // been reused and the writer is gone.
  const uint64_t start = ProcessStartTime(instance.pid);
  // No such process, or the number now belongs to a process started at another time.
  return start != 0 && start == instance.startTime;
}

std::string DefaultRecoveryFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // The XDG rule: a relative value is invalid and ignored.
  if (state && state[0] == '/') return (fs::path(state) / "ormel").string();
  const char* home = std::getenv("HOME");
  // An empty HOME is treated like a missing one.
  const std::string base = home && home[0] ? home : "/tmp";
  return (fs::path(base) / ".local" / "state" / "ormel").string();
}

// Writes "name=value" lines, an empty line and then the content byte for byte. Only header values
// are escaped; the content may hold line feeds because the reader finds its start by the empty
// line and checks its size against "Laenge".
std::string FormatRecoveryCopy(const TRecoveryCopy& c) {
  std::string out = std::string(kMagic) + "\n";
  auto field = [&out](const char* name, const std::string& value) {
    out += std::string(name) + "=" + Escape(value) + "\n";
  };
  field("Art", KindName(c.kind));
  field("Titel", c.title);
  field("Datei", c.file);
  field("Startverzeichnis", c.startDir);
  field("Zeit", std::to_string(c.time));
  field("Zusatz", c.detail);
  field("Rechner", c.instance.host);
  field("Systemstart", c.instance.boot);
  field("Prozess", std::to_string(c.instance.pid));
  field("Prozessstart", std::to_string(c.instance.startTime));
  field("Laenge", std::to_string(c.bytes.size()));
  out += "\n";
  out += c.bytes;
  return out;
}

// Reads what FormatRecoveryCopy wrote. `c` is replaced only on success and keeps its `path`, which
// the caller sets beforehand. The reasons begin with "Sie " or "Ihr"; Leftovers recognises them by
// that, so new messages must keep to it.
TStatus ParseRecoveryCopy(const std::string& bytes, TRecoveryCopy& c) {
  const std::string magic = std::string(kMagic) + "\n";
  if (bytes.compare(0, magic.size(), magic) != 0)
    return TStatus::Fail("Sie ist keine Wiederherstellungskopie von Ormel.");
  std::map<std::string, std::string> fields;
  size_t at = magic.size();
  for (;;) {
    const size_t end = bytes.find('\n', at);
    if (end == std::string::npos) return TStatus::Fail("Ihr Kopf ist unvollständig.");
    const std::string line = bytes.substr(at, end - at);
    at = end + 1;
    // The empty line ends the header. No field can look like it, since each line holds at least
    // its name and "=".
    if (line.empty()) break;
    const size_t eq = line.find('=');
    std::string value;
    if (eq == std::string::npos || !Unescape(line.substr(eq + 1), value))
      return TStatus::Fail("Ihr Kopf enthält eine unlesbare Zeile.");
    // A repeated name overwrites the earlier value, and unknown names are stored but not used.
    fields[line.substr(0, eq)] = value;
  }
  // Required up front because the lookups below would silently create an empty value for a missing
  // name.
  for (const char* name : {"Art", "Titel", "Datei", "Startverzeichnis", "Zeit", "Zusatz", "Rechner", "Systemstart",
                           "Prozess", "Prozessstart", "Laenge"}) {
    if (!fields.count(name)) return TStatus::Fail(std::string("Ihr fehlt die Angabe \"") + name + "\".");
  }
  TRecoveryCopy read;
  uint64_t time = 0, pid = 0, start = 0, length = 0;
  if (!KindOfName(fields["Art"], read.kind)) return TStatus::Fail("Ihre Art \"" + fields["Art"] + "\" ist unbekannt.");
  if (!ParseNumber(fields["Zeit"], time) || !ParseNumber(fields["Prozess"], pid) ||
      !ParseNumber(fields["Prozessstart"], start) || !ParseNumber(fields["Laenge"], length))
    return TStatus::Fail("Ihr Kopf enthält eine ungültige Zahl.");
  // `at` now stands on the first content byte. Surplus bytes are refused just like missing ones.
  if (length != bytes.size() - at) return TStatus::Fail("Sie ist unvollständig (abgeschnitten).");
  read.title = fields["Titel"];
  read.file = fields["Datei"];
  read.startDir = fields["Startverzeichnis"];
  read.time = static_cast<int64_t>(time);
  read.detail = fields["Zusatz"];
  read.instance.host = fields["Rechner"];
  read.instance.boot = fields["Systemstart"];
  read.instance.pid = static_cast<int64_t>(pid);
  read.instance.startTime = start;
  read.bytes = bytes.substr(at);
  // Carried over before the assignment below replaces the whole of `c`.
  read.path = c.path;
  c = std::move(read);
  return TStatus::Ok();
}

TRecoveryStore::TRecoveryStore(std::string folder, TRecoveryInstance self)
    : folder_(std::move(folder)), self_(std::move(self)) {}

// A hero kept by process 4711 with start 900 on host "pc1" gives "held-pc1-4711-900.wdh". The same
// program thus replaces its own earlier copy, while programs running side by side write separate
// files.
std::string TRecoveryStore::CopyPath(TRecoveryKind kind) const {
  return (fs::path(folder_) / (KindFileName(kind) + "-" + FileNamePart(self_.host) + "-" + std::to_string(self_.pid) +
                               "-" + std::to_string(self_.startTime) + kExtension))
      .string();
}

// Replaces this instance's copy of the given kind. A failure is returned each time, but the user
// is told only about the first one in the life of the store.
TStatus TRecoveryStore::Keep(TRecoveryKind kind, const std::string& title, const std::string& file,
                             const std::string& startDir, const std::string& bytes, const std::string& detail,
                             IDialogs& dialogs) {
  TStatus kept = TStatus::Ok();
  std::error_code ec;
  // A folder that already exists is no error here.
  fs::create_directories(folder_, ec);
  if (ec) {
    kept = TStatus::Fail("Der Ordner \"" + folder_ + "\" lässt sich nicht anlegen: " + GermanSystemReason(ec.value()) +
                         ".");
  } else {
    // Other users have no business with what the user is writing.
    ::chmod(folder_.c_str(), 0700);
    TRecoveryCopy copy;
    copy.kind = kind;
    copy.title = title;
    copy.file = file;
    copy.startDir = startDir;
    copy.time = static_cast<int64_t>(std::time(nullptr));
    copy.detail = detail;
    copy.instance = self_;
    copy.bytes = bytes;
    kept = SaveFileSafely(CopyPath(kind), FormatRecoveryCopy(copy));
  }
  if (!kept && !failureTold_) {
    // Set before the dialog opens, so that another Keep during the question does not ask again.
    failureTold_ = true;
    dialogs.Ask(kMsgRecoveryFailed + kept.Reason(), kBtnOK, 0);
  }
  return kept;
}

void TRecoveryStore::Drop(TRecoveryKind kind) {
  std::error_code ec;
  // A copy that does not exist is no error, and other failures are ignored.
  fs::remove(CopyPath(kind), ec);
}

// Collects the copies of ended programs, oldest first. Although const, it changes the folder:
// unreadable copies are renamed, and each gets a note for the user in `setAside`.
TRecoveryLeftovers TRecoveryStore::Leftovers() const {
  TRecoveryLeftovers out;
  std::error_code ec;
  fs::directory_iterator it(folder_, ec);
  if (ec) return out;  // no folder: no copies
  std::vector<std::string> names;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, kExtension) == 0) names.push_back(entry.path().string());
  }
  // A directory is listed in no fixed order. Sorting by path makes the result repeatable, and the
  // stable sort below keeps this order among copies of the same time.
  std::sort(names.begin(), names.end());
  for (const std::string& path : names) {
    std::string bytes;
    TRecoveryCopy copy;
    // Set before parsing, which carries the path over into the finished copy.
    copy.path = path;
    TStatus read = ReadRegularFile(path, TFileKind::Other, bytes);
    if (read && bytes.size() > kMaxCopyBytes) read = TStatus::Fail("Sie ist zu groß.");
    if (read) read = ParseRecoveryCopy(bytes, copy);
    if (!read) {
      const std::string aside = path + kSetAside;
      std::error_code renamed;
      // If the renaming fails, the file keeps its name and will be found and reported again by the
      // next search.
      fs::rename(path, aside, renamed);
      // Reasons beginning with "Sie " or "Ihr" are already full sentences about the copy; the rest
      // come from reading the file and are worded by ReadFailureReason.
      out.setAside.push_back(
          "Die Wiederherstellungskopie \"" + path + "\" ist nicht lesbar. " +
          (read.Reason().rfind("Sie ", 0) == 0 || read.Reason().rfind("Ihr", 0) == 0 ? read.Reason()
                                                                                     : ReadFailureReason(read)) +
          (renamed ? " Sie bleibt, wo sie ist." : " Sie liegt jetzt als \"" + aside + "\" beiseite."));
      continue;
    }
    if (copy.instance == self_ || InstanceRunning(copy.instance)) continue;  // its program still works on it
    out.copies.push_back(std::move(copy));
  }
  std::stable_sort(out.copies.begin(), out.copies.end(),
                   [](const TRecoveryCopy& a, const TRecoveryCopy& b) { return a.time < b.time; });
  return out;
}

// A file that is already gone counts as removed, since remove reports no error for it.
TStatus TRecoveryStore::Remove(const TRecoveryCopy& copy) const {
  std::error_code ec;
  fs::remove(copy.path, ec);
  if (ec)
    return TStatus::Fail("Die Wiederherstellungskopie \"" + copy.path +
                         "\" lässt sich nicht löschen: " + GermanSystemReason(ec.value()) + ".");
  return TStatus::Ok();
}

// Writes only the content, without the header, to a file of its own. The name depends on the
// instance and `extension` alone, so a second call with the same extension overwrites the first
// file. `path` is set even when writing fails; the caller passes it to RemoveScratch when done.
TStatus TRecoveryStore::WriteScratch(const TRecoveryCopy& copy, const std::string& extension, std::string& path) const {
  path =
      (fs::path(folder_) / ("lesen-" + std::to_string(self_.pid) + "-" + std::to_string(self_.startTime) + extension))
          .string();
  return SaveFileSafely(path, copy.bytes);
}

void TRecoveryStore::RemoveScratch(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// Words the question for one copy. The start directory is named only when it is known and differs
// from the current one; an untitled copy is called "ohne Namen". For a creation, `detail` supplies
// the step shown in the text.
std::string RecoveryQuestion(const TRecoveryCopy& c, const std::string& currentStartDir) {
  std::string what;
  switch (c.kind) {
    case TRecoveryKind::Hero:
      what = "dem Helden";
      break;
    case TRecoveryKind::Template:
      what = "der Vorlage";
      break;
    case TRecoveryKind::Creation:
      what = "der Heldenerschaffung";
      break;
  }
  std::string text = "Ungesicherte Änderungen vom " + GermanTime(c.time) + " an " + what + " \"" +
                     (c.title.empty() ? std::string("ohne Namen") : c.title) + "\"";
  text += c.file.empty() ? " (noch nicht gespeichert)" : " (Datei \"" + c.file + "\")";
  if (!c.startDir.empty() && c.startDir != currentStartDir) text += ", Startverzeichnis \"" + c.startDir + "\",";
  text += " wiederherstellen?";
  if (c.kind == TRecoveryKind::Creation)
    text += "\nDie Erschaffung lässt sich nicht in Schritt " + c.detail +
            " fortsetzen: Der Held öffnet sich im Editor, so weit er erschaffen war, als unfertiger Held.";
  return text;
}

TRecoveryStore* Recovery() { return gRecovery; }
void SetRecovery(TRecoveryStore* store) { gRecovery = store; }

// Reports the files set aside first, then asks about the copies from oldest to newest. Yes
// restores and removes a copy, No removes it, and any other answer leaves it on disk for a later
// offer.
void OfferRecoveryCopies(TRecoveryStore& store, IDialogs& dialogs, const std::string& currentStartDir,
                         const std::function<TStatus(const TRecoveryCopy&)>& restore) {
  TRecoveryLeftovers left = store.Leftovers();
  for (const std::string& note : left.setAside) dialogs.Ask(note, kBtnOK, 0);
  // A hero and a creation both come back in the editor, which holds one hero.
  auto window = [](TRecoveryKind kind) { return kind == TRecoveryKind::Creation ? TRecoveryKind::Hero : kind; };
  std::vector<TRecoveryKind> restored;
  for (const TRecoveryCopy& copy : left.copies) {
    // Once a window is filled, its remaining copies are neither asked about nor removed. After a
    // restored creation, for example, a hero copy is skipped, because both map to Hero, while a
    // template is still offered.
    if (std::find(restored.begin(), restored.end(), window(copy.kind)) != restored.end()) continue;
    const int answer = dialogs.Ask(RecoveryQuestion(copy, currentStartDir), kBtnJa | kBtnNein | kBtnSpaeter, 0);
    if (answer == kResYes) {
      // A copy that cannot be opened has been told about by `restore` and stays.
      if (!restore(copy)) continue;
      // The copy is removed only after `restore` has succeeded, so if the program ends before
      // that, the copy is still on disk.
      restored.push_back(window(copy.kind));
      if (TStatus removed = store.Remove(copy); !removed) dialogs.Ask(removed.Reason(), kBtnOK, 0);
    } else if (answer == kResNo) {
      if (TStatus removed = store.Remove(copy); !removed) dialogs.Ask(removed.Reason(), kBtnOK, 0);
    }
  }
}

}  // namespace ormel
