#include "cli/cmd_create.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>

#include "base/paths.h"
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
#include "base/runwide.h"
#include "base/random.h"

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

bool Number(const std::string& text, long long low, long long high, long long& value) {
  int v = 0;
  if (!ParseInt(text, v)) return false;
  value = v;
  return value >= low && value <= high;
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

// Where a hero goes: --out, or "helden/<name>.he4" with the name made fit for a file name. A random
// hero whose name is taken (by an earlier hero of the run, or by a file without --force) gets a
// number, so that no hero replaces another.
std::string TargetPath(const TOptions& o, const theld& hero, const std::set<std::string>& taken) {
  if (!o.out.empty()) return o.out;
  const std::string folder = JoinPath(RunWide().StartDir, "helden/");
  const std::string stem = SafeFileStem(hero.name);
  std::string path = folder + stem + ".he4";
  for (int n = 2; taken.count(path) || (o.random && !o.force && PathExists(path)); ++n)
    path = folder + stem + " (" + std::to_string(n) + ").he4";
  return path;
}

TStatus Write(const TOptions& o, const theld& hero, const std::string& path, const std::string& input) {
  if (TStatus free = CheckOutput(path, TOutputKind::Hero,
                                 input.empty() ? std::vector<std::string>{} : std::vector<std::string>{input});
      !free)
    return free;
  if (PathExists(path) && !o.force)
    return TStatus::Fail("Die Datei \"" + path + "\" gibt es schon; mit --force wird sie überschrieben.");
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  return SaveHero(hero, path);
}

int Finish(const TOptions& o, TCreated& made, const std::string& path, std::ostream& out, std::ostream& err) {
  if (!o.quiet)
    for (const std::string& n : made.notices) err << "Hinweis: " << n << "\n";
  if (o.random) out << path << "\n";
  if (o.quiet) return 0;
  // The hero as "show" prints it: read back from the file just written.
  return RunShow({path}, out, err);
}

}  // namespace

int RunCreate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TOptions o;
  if (!ReadOptions(args, o, err)) return kExitUsage;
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
      err << "Das Skript \"" << o.script << "\" ist kein gültiges JSON. " << script.Reason()
          << "\nEs wurde nichts geschrieben.\n";
      return kExitProblems;
    }
    TResult<TCreated> made = CreateFromScript(script.Value());
    if (!made) {
      err << made.Reason() << "\nEs wurde nichts geschrieben.\n";
      return kExitProblems;
    }
    const std::string path = TargetPath(o, *made->hero, {});
    if (TStatus written = Write(o, *made->hero, path, o.script); !written) {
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
    const std::string path = TargetPath(o, *made->hero, taken);
    if (TStatus written = Write(o, *made->hero, path, {}); !written) {
      err << written.Reason() << "\n";
      return kExitProblems;
    }
    taken.insert(path);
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
