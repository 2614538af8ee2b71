/*
 * Loads heroes and templates for the commands show and resave, writes the template index, and
 * describes bonus entries. Work is split in two layers: the Cmd functions check the arguments and
 * prepare the start directory or the catalog, then the Run functions do the work and return the
 * exit code. The Run functions use the global Catalog() and RunWide().StartDir, so that
 * preparation has to come first. Results go to the output stream, reasons and skipped items to the
 * error stream. For show, the loaded hero is recomputed before HeroJson turns it into text; resave
 * writes back what it loaded without that step.
 */
#include "cli/cmd_hero.h"
#include "catalog/tables.h"

#include "cli/commands.h"
#include "cli/outputcheck.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "base/paths.h"
#include "base/runwide.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/modprox.h"
#include "rules/sfrules.h"
#include "rules/typ.h"
#include "rules/vnprox.h"
#include "wizard/rkpindex.h"

namespace ormel::cli {
namespace {

using nlohmann::ordered_json;

// The whole value record, with its parts kept apart, so a reader of the JSON can see where a value
// comes from. The shorter lists of talents and spells below give just base, current and maximum.
ordered_json WertJson(const TWert& w) {
  return ordered_json{{"base", w.base},       {"current", w.current},   {"profession", w.profession},
                      {"culture", w.culture}, {"race", w.race},         {"minimum", w.minimum},
                      {"maximum", w.maximum}, {"modifier", w.modifier}, {"purchased", w.purchased},
                      {"bonus", w.bonus}};
}

// A zero character means that no letter is set. It becomes an empty string, since a string of
// length one holding a zero byte would show up in the JSON as an escaped control character.
std::string Char(char c) { return c ? std::string(1, c) : std::string(); }

bool IsHeroFile(const std::string& path) { return HasExtension(path, "he4"); }

}  // namespace

// Builds the text from the hero as it stands and recomputes none of its fields, so a caller who
// wants up-to-date values runs UpdateAllCosts and ComputeDerived first. The costs in the lists are
// the exception: they are asked from the rules during the call. Keys appear in the order they are
// assigned here, because ordered_json keeps insertion order; moving a line changes the output.
std::string HeroJson(theld& h, int version) {
  ordered_json j;
  j["version"] = version;
  j["name"] = h.name;
  ordered_json werte = ordered_json::object();
  // kWertCodes and h.werte share one index, so the code at position i must belong to the value at
  // position i. The codes become the keys; two equal codes would leave one entry, the later value
  // replacing the earlier.
  for (int i = 0; i < kWertCount; ++i) werte[kWertCodes[i]] = WertJson(h.werte[i]);
  j["werte"] = werte;
  j["stufe"] = h.stufe;
  j["zauberart"] = Char(h.zauberart);
  j["ausweichen"] = h.ausweichen;
  j["apGesamt"] = h.apGesamt;
  j["apKonto"] = h.apKonto;
  j["marken"] = h.marken;
  j["tradition"] = h.tradition;
  j["gegenelemente"] = h.gegenelemente;
  j["namensRegion"] = h.namensRegion;
  j["vermoegen"] = h.vermoegen;
  j["rasseName"] = h.rasseName;
  j["kulturName"] = h.kulturName;
  j["professionName"] = h.professionName;
  j["groesseCm"] = h.groesseCm;
  j["gewichtKg"] = h.gewichtKg;
  j["geburtsort"] = h.geburtsort;
  j["titel"] = h.titel;
  j["bogenVorlage"] = h.bogenVorlage;
  j["haarfarbe"] = h.haarfarbe;
  j["augenfarbe"] = h.augenfarbe;
  j["maennlich"] = h.maennlich;
  j["gebMonat"] = h.gebMonat;
  j["gebTag"] = h.gebTag;
  j["gebJahr"] = h.gebJahr;
  j["vorHal"] = h.vorHal;
  j["hauptRepr"] = h.hauptRepr;
  j["notizen"] = h.notizen;
  j["aspVerlust"] = h.aspVerlust;

  ordered_json talente = ordered_json::array();
  // The container is read through its concrete type, as the fields below belong to TTalent.
  // raiseCost is not a stored field: TalentStepCost works it out for this hero and this talent.
  for (const TTalent& t : h.talente.As<TTalent>()) {
    talente.push_back(ordered_json{{"id", t.id},
                                   {"name", t.name},
                                   {"group", t.group},
                                   {"active", t.active},
                                   {"base", t.value.base},
                                   {"current", t.value.current},
                                   {"maximum", t.value.maximum},
                                   {"column", Char(t.column)},
                                   {"costFactor1", t.costFactor1},
                                   {"costFactor2", t.costFactor2},
                                   {"attack", t.attack},
                                   {"parry", t.parry},
                                   {"attackShare", t.attackShare},
                                   {"attackBonus", t.attackBonus},
                                   {"parryBonus", t.parryBonus},
                                   {"raiseCost", TalentStepCost(h, t, true, 0)}});
  }
  j["talente"] = talente;
  ordered_json zauber = ordered_json::array();
  // Same shape as the talents, with the representation and house spell flag in place of the combat
  // values; the cost comes from SpellStepCost.
  for (const TZauber& z : h.zauber.As<TZauber>()) {
    zauber.push_back(ordered_json{{"id", z.id},
                                  {"name", z.name},
                                  {"representation", z.representation},
                                  {"active", z.active},
                                  {"houseSpell", z.houseSpell},
                                  {"base", z.value.base},
                                  {"current", z.value.current},
                                  {"maximum", z.value.maximum},
                                  {"column", Char(z.column)},
                                  {"costFactor1", z.costFactor1},
                                  {"costFactor2", z.costFactor2},
                                  {"raiseCost", SpellStepCost(h, z, true, 0)}});
  }
  j["zauber"] = zauber;
  ordered_json vn = ordered_json::array();
  // Text and cost are worked out against the hero. The cost is looked up by ID and first detail,
  // the text from the whole entry.
  for (const TVN& v : h.vn.As<TVN>()) {
    vn.push_back(ordered_json{{"id", v.id},
                              {"detail1", v.detail1},
                              {"level", v.level},
                              {"maxLevel", v.maxLevel},
                              {"divisor", v.divisor},
                              {"text", VNText(h, v)},
                              {"cost", VNCost(h, v.id, v.detail1)}});
  }
  j["vn"] = vn;
  ordered_json sf = ordered_json::array();
  for (const TSF& s : h.sf.As<TSF>()) {
    sf.push_back(ordered_json{{"id", s.id},
                              {"detail1", s.detail1},
                              {"detail2", s.detail2},
                              {"fixed", s.fixed},
                              {"points", s.points},
                              {"satisfied", s.satisfied},
                              {"text", SFText(h, s)},
                              {"cost", SFCost(h, s, false)}});
  }
  j["sf"] = sf;
  ordered_json manoever = ordered_json::array();
  // As() without a type gives the plain TDaten view, which is enough here: ID and name come from
  // the item, the cost from the hero by that ID.
  for (const TDaten& m : h.manoever.As())
    manoever.push_back(ordered_json{{"id", m.id}, {"name", m.name}, {"cost", h.ManeuverCost(m.id)}});
  j["manoever"] = manoever;
  // Texts from files may hold bytes that are no UTF-8 (undefined code page bytes); they are
  // replaced rather than ending the output.
  return j.dump(2, ' ', false, ordered_json::error_handler_t::replace);
}

int RunShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // CmdShow has checked the count already; the check here guards args[0] for a direct caller.
  if (args.size() != 1) {
    err << "Aufruf: ormel-cli show HELD.he4\n";
    return 2;
  }
  theld hero{Catalog()};
  THeroLoadInfo info;
  TStatus loaded = LoadHero(hero, args[0], &info);
  // Printed before the load result is looked at, so the skipped items are named even when the load
  // failed as a whole.
  for (const auto& s : info.skipped) err << s << "\n";
  // A hero that could not be read is not shown: half a file would pass for a hero.
  if (!loaded) {
    err << loaded.Reason() << "\n";
    return 1;
  }
  // The editor's opening recomputation: out of creation mode, costs, then derived values.
  hero.generierung = false;
  // Both calls change the hero in memory alone; the file that was read is not written. They must
  // run before HeroJson, which reads the fields they settle.
  UpdateAllCosts(hero);
  hero.ComputeDerived();
  out << HeroJson(hero, info.version) << "\n";
  // Item lines left out (IDs the catalog lacks) mean the hero was not read completely either.
  return info.skipped.empty() ? 0 : 1;
}

int RunResave(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) {
    err << "Aufruf: ormel-cli resave EINGABE AUSGABE\n";
    return 2;
  }
  const std::string& in = args[0];
  const std::string& to = args[1];
  // Never over the file read, nor over a file of another kind (a hero with a template, a sheet).
  const TOutputKind kind = KindOfName(in);
  // The output check runs for the four kinds that can be resaved. Another kind of input skips it
  // and ends in the last branch below, where nothing is written.
  if (kind == TOutputKind::Hero || kind == TOutputKind::Race || kind == TOutputKind::Culture ||
      kind == TOutputKind::Profession) {
    if (TStatus free = CheckOutput(to, kind, {in}); !free) {
      err << free.Reason() << "\nDie Datei wurde nicht geschrieben.\n";
      return 1;
    }
  }
  // The name of the input decides the path taken, not its content.
  if (IsHeroFile(in)) {
    theld hero{Catalog()};
    THeroLoadInfo info;
    if (TStatus loaded = LoadHero(hero, in, &info); !loaded) {
      err << loaded.Reason() << "\nDie Datei wurde nicht geschrieben.\n";
      return 1;
    }
    // Writing a hero without the items the catalog does not know would lose them.
    if (!info.skipped.empty()) {
      for (const auto& s : info.skipped) err << s << "\n";
      err << "Die Datei wurde nicht geschrieben.\n";
      return 1;
    }
    // Unlike show, no recomputation happens between loading and saving, so derived values and
    // costs are not refreshed on the way through.
    if (TStatus saved = SaveHero(hero, to); !saved) {
      err << saved.Reason() << "\n";
      return 1;
    }
  } else if (TemplateKindOf(in) >= 0) {
    // Templates need no catalog object: one TTyp is filled from the input and written from the
    // same fields.
    TTyp t;
    if (TStatus loaded = t.LoadTemplate(in); !loaded) {
      err << loaded.Reason() << "\nDie Datei wurde nicht geschrieben.\n";
      return 1;
    }
    if (TStatus saved = t.SaveTemplate(to); !saved) {
      err << saved.Reason() << "\n";
      return 1;
    }
  } else {
    err << "Unbekannte Dateiart: \"" << in << "\" (erwartet .he4, .ra4, .ku4 oder .pr4)\n";
    return 1;
  }
  (void)out;
  return 0;
}

int RunIndex(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty()) {
    err << "Aufruf: ormel-cli index\n";
    return 2;
  }
  std::vector<std::string> skipped;
  // Skipped templates and failure are separate results. The list may be filled although the index
  // was written, so both are looked at, the names first.
  TStatus written = WriteIndex(RunWide().StartDir, &skipped);
  for (const auto& s : skipped) err << s << "\n";
  if (!written) {
    err << written.Reason() << "\n";
    return 1;
  }
  // An index without some templates is written, but the command has found problems.
  if (!skipped.empty()) {
    out << "Der Index wurde erzeugt, ohne die oben genannten Vorlagen\n";
    return 1;
  }
  out << "Der Index wurde erzeugt\n";
  return 0;
}

int RunBonus(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool prefix = false;
  std::vector<std::string> entries;
  for (const auto& a : args) {
    // The switch counts just before the first entry. In "--prefix A B" it applies to A and B; in
    // "A --prefix" the second word is treated as an entry and described.
    if (a == "--prefix" && entries.empty())
      prefix = true;
    else
      entries.push_back(a);
  }
  if (entries.empty()) {
    err << "Aufruf: ormel-cli bonus [--prefix] EINTRAG...\n";
    return 2;
  }
  // One setting of prefix holds for the whole call, and the lines come out in the order of the
  // arguments.
  for (const auto& e : entries) out << DescribeBonus(Catalog(), e, prefix, false) << "\n";
  return 0;
}

// The table entries of ormel-cli: each loads what its work needs from the start directory.
int CmdShow(TCliContext& ctx) {
  // The count is checked before the catalog is loaded, so wrong usage is answered without that
  // work and whatever state the catalog is in.
  if (ctx.args.size() != 1) return UsageError(ctx, "Aufruf: ormel-cli show HELD.he4");
  if (!RequireCatalog(ctx)) return kExitProblems;
  return RunShow(ctx.args, ctx.out, ctx.err);
}

int CmdResave(TCliContext& ctx) {
  // This check also makes the access to args[0] further down valid.
  if (ctx.args.size() != 2) return UsageError(ctx, "Aufruf: ormel-cli resave EINGABE AUSGABE");
  if (!SettleStartDir(ctx)) return kExitProblems;
  // Heroes name catalog items; templates are read without the catalog.
  if (IsHeroFile(ctx.args[0]) && !RequireCatalog(ctx)) return kExitProblems;
  return RunResave(ctx.args, ctx.out, ctx.err);
}

int CmdIndex(TCliContext& ctx) {
  // RunIndex returns on its argument check before it reads StartDir, so calling it with an
  // unsettled start directory does no harm here.
  if (!ctx.args.empty()) return RunIndex(ctx.args, ctx.out, ctx.err);  // the usage text
  if (!SettleStartDir(ctx)) return kExitProblems;
  return RunIndex(ctx.args, ctx.out, ctx.err);
}

int CmdBonus(TCliContext& ctx) {
  // "--prefix" alone names no entry either.
  if (ctx.args.empty() || (ctx.args.size() == 1 && ctx.args[0] == "--prefix"))
    return UsageError(ctx, "Aufruf: ormel-cli bonus [--prefix] EINTRAG...");
  // DescribeBonus is handed the catalog, so it has to be loaded before RunBonus starts.
  if (!RequireCatalog(ctx)) return kExitProblems;
  return RunBonus(ctx.args, ctx.out, ctx.err);
}

}  // namespace ormel::cli
