/*
 * Works out the chance of a check for a hero and, on request, rolls it, as plain text or JSON.
 * ReadOptions turns the arguments into TOptions; RunProbe loads and recomputes the hero, finds the
 * check by name or ID, and hands it with the difficulty to ProbeChance and RollProbe. The small
 * text functions serve the plain output, except KindName, which both forms use. Checks with one
 * die and with three run through the same path, and ThreeDice() decides which parts are shown. The
 * random generator is global and has to be seeded before the roll.
 */
#include "cli/cmd_probe.h"
#include "catalog/tables.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "base/random.h"
#include "base/textutil.h"
#include "cli/commands.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/probe.h"

namespace ormel::cli {
namespace {

using nlohmann::ordered_json;

constexpr const char* kUsage =
    "Aufruf: ormel-cli probe HELD.he4 NAME_ODER_ID [--erschwernis N] [--wurf] [--seed S] [--json]\n";

struct TOptions {
  std::string hero, probe;
  int difficulty = 0;
  bool roll = false, json = false;
  // Optional, because 0 is a valid seed and must differ from "none given".
  std::optional<uint32_t> seed;
};

// The options; false (after saying why) on wrong usage.
bool ReadOptions(const std::vector<std::string>& args, TOptions& o, std::ostream& err) {
  auto fail = [&](const std::string& why) {
    err << "ormel-cli probe: " << why << "\n" << kUsage;
    return false;
  };
  std::vector<std::string> plain;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i], v;
    bool hasValue = false;
    // Splits "--erschwernis=-3" at the first equals sign into the option and "-3". Words without
    // the two dashes are left whole, so a name may contain the sign.
    if (const size_t eq = a.find('='); StartsWith(a, "--") && eq != std::string::npos) {
      v = a.substr(eq + 1);
      a = a.substr(0, eq);
      hasValue = true;
    }
    // Gives the value after the equals sign if there was one, else takes the next argument and
    // moves i past it. That next word may start with a dash, so "--erschwernis -3" works.
    auto value = [&] {
      if (hasValue) return true;
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    int n = 0;
    if (a == "--erschwernis") {
      // The order matters: ParseInt needs the v that value() fetches, and the range test needs the
      // n that ParseInt sets.
      if (!value() || !ParseInt(v, n) || n < kMinDifficulty || n > kMaxDifficulty)
        return fail("--erschwernis braucht eine Zahl von " + IntToStr(kMinDifficulty) + " bis " +
                    IntToStr(kMaxDifficulty));
      o.difficulty = n;
    } else if (a == "--seed") {
      if (!value() || !ParseInt(v, n) || n < 0) return fail("--seed braucht eine Zahl von 0 bis 2147483647");
      o.seed = static_cast<uint32_t>(n);
    } else if (a == "--wurf" && !hasValue) {
      o.roll = true;
    } else if (a == "--json" && !hasValue) {
      o.json = true;
    } else if (!a.empty() && a[0] == '-' && a != "-" && !(a.size() > 1 && a[1] >= '0' && a[1] <= '9')) {
      return fail("unbekannte Option \"" + args[i] + "\"");
    } else {
      plain.push_back(args[i]);
    }
  }
  if (plain.size() != 2) return fail(plain.size() < 2 ? "Held und Probe fehlen" : "zu viele Argumente");
  // Without a roll the seed would have no effect, so it is refused rather than ignored.
  if (o.seed && !o.roll) return fail("--seed gilt nur mit --wurf");
  o.hero = plain[0];
  o.probe = plain[1];
  return true;
}

const char* KindName(TProbeKind k) {
  switch (k) {
    case TProbeKind::Talent:
      return "Talent";
    case TProbeKind::Spell:
      return "Zauber";
    case TProbeKind::Attribute:
      return "Eigenschaft";
  }
  return "";
}

// Fills a TProbeChance with the counts just to borrow its formatting, so these lines look like the
// main chance line.
std::string Share(int n, int outcomes) {
  TProbeChance c;
  c.successes = n;
  c.outcomes = outcomes;
  return c.Fraction() + " = " + c.Percent();
}

std::string DiceText(const TProbe& p, const TProbeResult& r) {
  std::string s = IntToStr(r.dice[0]);
  if (p.ThreeDice()) s += " " + IntToStr(r.dice[1]) + " " + IntToStr(r.dice[2]);
  return s;
}

std::string ValuesText(const TProbe& p) {
  if (!p.ThreeDice()) return IntToStr(p.values[0]);
  return IntToStr(p.values[0]) + "/" + IntToStr(p.values[1]) + "/" + IntToStr(p.values[2]);
}

}  // namespace

int RunProbe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TOptions o;
  if (!ReadOptions(args, o, err)) return kExitUsage;
  theld hero{Catalog()};
  THeroLoadInfo info;
  TStatus loaded = LoadHero(hero, o.hero, &info);
  // The file name goes in front here, since the messages would otherwise not say which hero they
  // mean.
  for (const auto& s : info.skipped) err << o.hero << ": " << s << "\n";
  if (!loaded) {
    err << o.hero << ": " << loaded.Reason() << "\n";
    return kExitProblems;
  }
  // as the editor shows the hero after opening
  hero.generierung = false;
  UpdateAllCosts(hero);
  hero.ComputeDerived();
  // Comes after the recomputation, so the check is built from the hero's current values.
  TResult<TProbe> found = FindProbe(hero, o.probe);
  if (!found) {
    err << o.hero << ": " << found.Reason() << "\n";
    return kExitProblems;
  }
  // The reference may point into found, which therefore has to live as long as p is used.
  const TProbe& p = found.Value();
  // Item lines left out (IDs the catalog lacks) mean the hero was not read completely: the chance
  // is shown, but the command has found problems.
  const int rc = info.skipped.empty() ? kExitOK : kExitProblems;
  const TProbeChance chance = ProbeChance(p, o.difficulty);
  std::optional<TProbeResult> roll;
  if (o.roll) {
    // Seeding must come before RollProbe. With a given seed the same hero, check and difficulty
    // give the same dice again.
    if (o.seed)
      SeedRandom(*o.seed);
    else
      SeedRandomFromClock();
    roll = RollProbe(p, o.difficulty);
  }

  if (o.json) {
    ordered_json j;
    j["kind"] = KindName(p.kind);
    j["id"] = p.id;
    j["name"] = p.name;
    j["attributes"] = p.attributes;
    // A one-die check uses just the first value, so the array is cut to it.
    j["values"] = p.ThreeDice() ? ordered_json(p.values) : ordered_json::array({p.values[0]});
    if (p.ThreeDice()) j["value"] = p.value;
    j["difficulty"] = o.difficulty;
    j["successes"] = chance.successes;
    j["outcomes"] = chance.outcomes;
    j["fraction"] = chance.Fraction();
    j["percent"] = chance.Percent();
    if (p.ThreeDice()) {
      ordered_json left = ordered_json::array();
      for (const auto& [points, n] : chance.pointsLeft)
        left.push_back(ordered_json{{"points", points}, {"outcomes", n}});
      j["pointsLeft"] = left;
    }
    if (roll) {
      ordered_json dice = ordered_json::array({roll->dice[0]});
      if (p.ThreeDice()) dice = ordered_json(roll->dice);
      ordered_json r{{"dice", dice}, {"success", Succeeded(roll->outcome)}};
      if (p.ThreeDice()) r["pointsLeft"] = roll->pointsLeft;
      r["text"] = ResultText(p, *roll);
      j["roll"] = r;
    }
    out << j.dump(2, ' ', false, ordered_json::error_handler_t::replace) << "\n";
    return rc;
  }
  out << KindName(p.kind) << ": " << p.Caption() << "\n";
  out << "Eigenschaften: " << p.attributes << " = " << ValuesText(p) << "\n";
  out << "Erschwernis: " << o.difficulty << (o.difficulty < 0 ? " (" + DifficultyText(o.difficulty) + ")" : "") << "\n";
  out << "Chance: " << chance.Fraction() << " = " << chance.Percent() << "\n";
  if (p.ThreeDice()) {
    out << "Übrige Punkte bei Erfolg:\n";
    // The padding lines up numbers of up to three digits: 7 gets two extra blanks, 42 one, 100
    // none.
    for (const auto& [points, n] : chance.pointsLeft)
      out << "  "
          << std::string(points < 10    ? 2
                         : points < 100 ? 1
                                        : 0,
                         ' ')
          << points << ": " << Share(n, chance.outcomes) << "\n";
  }
  if (roll) out << "Wurf: " << DiceText(p, *roll) << " - " << ResultText(p, *roll) << "\n";
  return rc;
}

int CmdProbe(TCliContext& ctx) {
  TOptions o;
  // Parsed here so that wrong usage is reported before the catalog is loaded. RunProbe parses the
  // same arguments again; a successful pass prints nothing, so no message appears twice.
  if (!ReadOptions(ctx.args, o, ctx.err)) return kExitUsage;
  if (!RequireCatalog(ctx)) return kExitProblems;
  return RunProbe(ctx.args, ctx.out, ctx.err);
}

}  // namespace ormel::cli
