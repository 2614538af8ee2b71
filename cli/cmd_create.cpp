#include "cli/cmd_create.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>

#include <signal.h>
#include <sys/stat.h>

#include "base/paths.h"
#include "base/random.h"
#include "base/runwide.h"
#include "base/safefile.h"
#include "base/textutil.h"
#include "cli/clicontext.h"
#include "cli/cmd_hero.h"
#include "cli/commands.h"
#include "cli/creation.h"
#include "cli/jsonreader.h"
#include "cli/outputcheck.h"
#include "printing/sheetfiller.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "wizard/rkpindex.h"

namespace ormel::cli {
namespace {

constexpr const char* kUsage =
    "Aufruf: ormel-cli create SKRIPT.json [--out DATEI] [--force] [--quiet] [--seed N]\n"
    "        ormel-cli create --random [--seed N] [--count K] [--gp G] [--race R] [--culture C]\n"
    "                         [--profession P] [--force] [--quiet]\n";

struct TOptions {
  std::string script;
  bool random = false;
  std::optional<uint32_t> seed;
  int count = 1;
  int gp = 110;
  std::string race, culture, profession, out;
  bool force = false, quiet = false;
};

// False for text that ParseInt refuses and for a number outside low to high, both ends included.
// value is set before the range test, so it counts only after a true return.
bool Number(const std::string& text, long long low, long long high, long long& value) {
  int v = 0;
  if (!ParseInt(text, v)) return false;
  value = v;
  return value >= low && value <= high;
}

bool EndsWithHe4(const std::string& path) {
  if (path.size() < 5 || path.back() == '/') return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".he4";
}

// The options; false (after saying why) on wrong usage.
bool ReadOptions(const std::vector<std::string>& args, TOptions& o, std::ostream& err) {
  auto fail = [&](const std::string& why) {
    err << "ormel-cli create: " << why << "\n" << kUsage;
    return false;
  };
  bool gpGiven = false, countGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--random") {
      o.random = true;
    } else if (a == "--force") {
      o.force = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--seed") {
      if (!value(v) || !Number(v, 0, 2147483647, n)) return fail("--seed braucht eine Zahl von 0 bis 2147483647");
      o.seed = static_cast<uint32_t>(n);
    } else if (a == "--count") {
      if (!value(v) || !Number(v, 1, 10000, n)) return fail("--count braucht eine Zahl von 1 bis 10000");
      o.count = static_cast<int>(n);
      countGiven = true;
    } else if (a == "--gp") {
      if (!value(v) || !Number(v, 0, 100000, n)) return fail("--gp braucht eine Zahl von 0 bis 100000");
      o.gp = static_cast<int>(n);
      gpGiven = true;
    } else if (a == "--race" || a == "--culture" || a == "--profession") {
      std::string& into = a == "--race" ? o.race : a == "--culture" ? o.culture : o.profession;
      if (!value(into) || into.empty()) return fail(a + " braucht einen Namen");
    } else if (a == "--out") {
      if (!value(o.out) || o.out.empty()) return fail("--out braucht einen Dateinamen");
      // As the save dialog's filter: a hero goes into a ".he4" file.
      if (!EndsWithHe4(o.out)) return fail("--out braucht einen Dateinamen auf \".he4\", nicht \"" + o.out + "\"");
    } else if (!a.empty() && a[0] == '-') {
      return fail("unbekannte Option \"" + a + "\"");
    } else if (o.script.empty()) {
      o.script = a;
    } else {
      return fail("nur ein Skript je Aufruf");
    }
  }
  if (o.random && !o.script.empty()) return fail("--random und ein Skript schließen einander aus");
  if (!o.random && o.script.empty()) return fail("ein Skript oder --random angeben");
  if (!o.random && (gpGiven || countGiven || !o.race.empty() || !o.culture.empty() || !o.profession.empty()))
    return fail("--count, --gp, --race, --culture und --profession gehören zu --random");
  if (!o.out.empty() && o.count > 1) return fail("--out geht nur mit einem einzigen Helden");
  return true;
}

// Where a hero goes: --out, or "helden/<name>.he4" with the name made fit for a file name; a
// random hero whose name is taken gets a number (`n` from 2 on), so that no hero replaces another.
std::string TargetPath(const TOptions& o, const theld& hero, int n = 1) {
  if (!o.out.empty()) return o.out;
  const std::string folder = JoinPath(RunWide().StartDir, "helden/");
  const std::string stem = SafeFileStem(hero.name);
  return n < 2 ? folder + stem + ".he4" : folder + stem + " (" + std::to_string(n) + ").he4";
}

// What stands at `path` when it is something a hero cannot be written into; empty else.
std::string NoFileThere(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  const char* what = S_ISDIR(st.st_mode)                          ? "ist ein Ordner"
                     : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "ist keine normale Datei, sondern ein Gerät"
                     : S_ISFIFO(st.st_mode) ? "ist keine normale Datei, sondern eine benannte Pipe (FIFO)"
                     : S_ISSOCK(st.st_mode) ? "ist keine normale Datei, sondern ein Socket"
                                            : "ist keine normale Datei";
  return "\"" + path + "\" " + what + "; dorthin wird kein Held geschrieben.";
}

// Writes the hero at `path` (or, for a random hero without --out, at the first free numbered name)
// and says where in `written`. Without --force nothing is ever replaced, not even a file that
// another run creates at the same moment: the file is created in one step that fails when the name
// is taken.
TStatus Write(const TOptions& o, const theld& hero, const std::string& path, const std::string& input,
              const std::set<std::string>& taken, std::string& written) {
  // A hero file larger than any reader takes would be a hero that cannot be opened again.
  size_t bytes = 0;
  for (const std::string& line : HeroLines(hero)) bytes += line.size() + 2;
  if (bytes > SizeLimit(TFileKind::Hero))
    return TStatus::Fail("Der Held wäre mit " + std::to_string(bytes) +
                         " Bytes zu groß für eine Heldendatei (höchstens " +
                         std::to_string(SizeLimit(TFileKind::Hero)) + " Bytes); es wurde nichts geschrieben.");
  const std::vector<std::string> inputs = input.empty() ? std::vector<std::string>{} : std::vector<std::string>{input};
  const bool numbered = o.random && o.out.empty();
  for (int n = 1;; ++n) {
    const std::string candidate = n == 1 ? path : TargetPath(o, hero, n);
    if (numbered && taken.count(candidate)) continue;
    ORMEL_RETURN_IF_FAILED(CheckOutput(candidate, TOutputKind::Hero, inputs));
    // A dangling link or a loop of links says so itself; for a numbered name it is one more taken.
    std::string target;
    if (TStatus link = SaveTargetOf(candidate, target); !link) {
      if (numbered && !o.force) continue;
      return link;
    }
    if (const std::string why = NoFileThere(candidate); !why.empty()) {
      if (numbered && !o.force) continue;
      return TStatus::Fail(why);
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(candidate).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    written = candidate;
    if (o.force) return SaveHero(hero, candidate);
    bool exists = false;
    TStatus saved = SaveNewHero(hero, candidate, &exists);
    if (!exists) return saved;
    if (!numbered)
      return TStatus::Fail("Die Datei \"" + candidate + "\" gibt es schon; mit --force wird sie überschrieben.");
  }
}

// Signals that end the program wait while a hero is written and named, so that every hero written
// is also printed.
class TSignalsHeld {
 public:
  TSignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~TSignalsHeld() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

int Finish(const TOptions& o, TCreated& made, const std::string& path, std::ostream& out, std::ostream& err) {
  if (!o.quiet)
    for (const std::string& n : made.notices) err << "Hinweis: " << n << "\n";
  if (o.quiet) return 0;
  // The hero as "show" prints it: read back from the file just written.
  return RunShow({path}, out, err);
}

// A start directory without the template index (a fresh user start directory): the index is built
// in memory for this run, as the main menu builds it before step 1, and the file is left to
// "ormel-cli index" or the main menu, which write it when asked to.
class TIndexForRun {
 public:
  explicit TIndexForRun(std::ostream& err) {
    const std::string file = TemplatePath(RunWide().StartDir, kIndexFile);
    if (PathExists(file)) return;
    std::vector<std::string> skipped;
    TRKPLists lists;
    for (const std::string& line : BuildIndexLines(RunWide().StartDir, &skipped))
      if (TStatus parsed = ParseIndexLine(line, lists); !parsed) skipped.push_back(parsed.Reason());
    for (const std::string& s : skipped) err << s << "\n";
    err << "Hinweis: Der Vorlagenindex daten/rkpindex.dat fehlt; er wurde für diesen Lauf im Speicher erzeugt "
           "(\"ormel-cli index\" schreibt ihn).\n";
    UseIndexInMemory(std::move(lists));
    used_ = true;
  }
  ~TIndexForRun() {
    if (used_) UseIndexInMemory(std::nullopt);
  }

 private:
  bool used_ = false;
};

}  // namespace

int RunCreate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TOptions o;
  if (!ReadOptions(args, o, err)) return kExitUsage;
  TIndexForRun index(err);
  if (o.seed)
    SeedRandom(*o.seed);
  else
    SeedRandomFromClock();

  if (!o.random) {
    std::string bytes;
    if (TStatus read = ReadRegularFile(o.script, TFileKind::Other, bytes); !read) {
      err << read.Reason() << "\nEs wurde nichts geschrieben.\n";
      return kExitProblems;
    }
    TResult<TJson> script = ParseStrictJson(bytes);
    if (!script) {
      err << "Das Skript \"" << o.script << "\" ist fehlerhaft. " << script.Reason()
          << "\nEs wurde nichts geschrieben.\n";
      return kExitProblems;
    }
    TResult<TCreated> made = CreateFromScript(script.Value());
    if (!made) {
      err << made.Reason() << "\nEs wurde nichts geschrieben.\n";
      return kExitProblems;
    }
    std::string path;
    if (TStatus written = Write(o, *made->hero, TargetPath(o, *made->hero), o.script, {}, path); !written) {
      err << written.Reason() << "\n";
      return kExitProblems;
    }
    return Finish(o, made.Value(), path, out, err);
  }

  TRandomWishes wishes;
  wishes.gp = o.gp;
  wishes.race = o.race;
  wishes.culture = o.culture;
  wishes.profession = o.profession;
  std::set<std::string> taken;
  int rc = kExitOK;
  for (int i = 0; i < o.count; ++i) {
    TResult<TCreated> made = CreateAtRandom(wishes);
    if (!made) {
      err << made.Reason() << "\n";
      return kExitProblems;
    }
    std::string path;
    {
      TSignalsHeld held;
      if (TStatus written = Write(o, *made->hero, TargetPath(o, *made->hero), {}, taken, path); !written) {
        err << written.Reason() << "\n";
        return kExitProblems;
      }
      taken.insert(path);
      out << path << std::endl;
    }
    if (Finish(o, made.Value(), path, out, err) != kExitOK) rc = kExitProblems;
  }
  return rc;
}

int CmdCreate(TCliContext& ctx) {
  // Wrong usage is told before the catalog is loaded.
  TOptions o;
  if (!ReadOptions(ctx.args, o, ctx.err)) return kExitUsage;
  if (!RequireCatalog(ctx)) return kExitProblems;
  return RunCreate(ctx.args, ctx.out, ctx.err);
}

}  // namespace ormel::cli
