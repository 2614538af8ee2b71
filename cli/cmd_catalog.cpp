// Commands for data authors: check, catalog, name, prereq.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "base/encoding.h"
#include "catalog/catalogload.h"
#include "catalog/displayname.h"
#include "catalog/fields.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"
#include "cli/commands.h"

namespace ormel::cli {
namespace {

// Fields keep the order in which the item classes declare them.
using json = nlohmann::ordered_json;

// Position of the file in the load order, used as a sort key by CmdCheck. A name not in the list
// gets the list's size and so sorts behind all known files.
int FileRank(const std::string& file) {
  const auto& files = CatalogFiles();
  auto it = std::find(files.begin(), files.end(), file);
  return static_cast<int>(it - files.begin());
}

// A braced list of pairs that each start with a string becomes a JSON object, and the ordered json
// type keeps the keys as written here. The converters below rely on the same rule, so moving a
// line changes the output order.
json Wert(const TWert& w) {
  return {{"base", w.base},           {"current", w.current}, {"profession", w.profession}, {"culture", w.culture},
          {"race", w.race},           {"minimum", w.minimum}, {"maximum", w.maximum},       {"modifier", w.modifier},
          {"purchased", w.purchased}, {"bonus", w.bonus}};
}

// An absent prerequisite is written as null, so the key is present in either case. Both branches
// are wrapped in json because the conditional operator needs one common type.
json Prerequisite(const std::unique_ptr<TVoraussetzung>& p) { return p ? json(p->SourceText()) : json(nullptr); }

// The column goes through CharText because the JSON library would write a plain char as a number.
// SF and Zauber do the same for their char fields.
json Talent(const TTalent& t) {
  return {{"id", t.id},
          {"name", t.name},
          {"detail1", t.detail1},
          {"detail2", t.detail2},
          {"position", t.position},
          {"hint", t.hint},
          {"probe", t.probe},
          {"ebe", t.ebe},
          {"prerequisite", Prerequisite(t.prerequisite)},
          {"threshold", t.threshold},
          {"group", t.group},
          {"column", CharText(t.column)},
          {"costFactor1", t.costFactor1},
          {"costFactor2", t.costFactor2},
          {"kind", t.kind},
          {"value", Wert(t.value)},
          {"active", t.active},
          {"family", t.family},
          {"script", t.script},
          {"oldForm", t.oldForm},
          {"complexity", t.complexity},
          {"motherTongue", t.motherTongue},
          {"secondLanguage", t.secondLanguage},
          {"markL", t.markL},
          {"attack", t.attack},
          {"parry", t.parry},
          {"attackShare", t.attackShare},
          {"attackBonus", t.attackBonus},
          {"parryBonus", t.parryBonus}};
}

json VN(const TVN& v) {
  return {{"id", v.id},
          {"name", v.name},
          {"detail1", v.detail1},
          {"detail2", v.detail2},
          {"position", v.position},
          {"gift", v.gift},
          {"badTrait", v.badTrait},
          {"fixed", v.fixed},
          {"lowerLimit", v.lowerLimit},
          {"maxLevel", v.maxLevel},
          {"level", v.level},
          {"gp", v.gp},
          {"divisor", v.divisor},
          {"startLevel", v.startLevel},
          {"giftProbe", v.giftProbe},
          {"opposite", v.opposite},
          {"excludedBy", v.excludedBy},
          {"heroTypes", v.heroTypes},
          {"upgrade", v.upgrade}};
}

json SF(const TSF& s) {
  return {{"id", s.id},
          {"name", s.name},
          {"detail1", s.detail1},
          {"detail2", s.detail2},
          {"position", s.position},
          {"points", s.points},
          {"ap", s.ap},
          {"repeatable", s.repeatable},
          {"fixed", s.fixed},
          {"prerequisite", Prerequisite(s.prerequisite)},
          {"ritualProbe", s.ritualProbe},
          {"note", s.note},
          {"heroTypes", s.heroTypes},
          {"ritualNote", s.ritualNote},
          {"ritualGroup", s.ritualGroup},
          {"category", CharText(s.category)}};
}

json Zauber(const TZauber& z) {
  // Starts as an explicit array: a default json value is null, so a spell without representations
  // would otherwise print null instead of []. List and Marks start the same way.
  json reps = json::array();
  for (const auto& r : z.representations) reps.push_back({{"rep", r.rep}, {"as", r.as}, {"spread", r.spread}});
  return {{"id", z.id},
          {"name", z.name},
          {"detail1", z.detail1},
          {"detail2", z.detail2},
          {"position", z.position},
          {"representation", z.representation},
          {"features", z.features},
          {"probe", z.probe},
          {"column", CharText(z.column)},
          {"costFactor1", z.costFactor1},
          {"costFactor2", z.costFactor2},
          {"active", z.active},
          {"houseSpell", z.houseSpell},
          {"value", Wert(z.value)},
          {"representations", reps}};
}

json Manoever(const TManoever& m) {
  return {{"id", m.id},           {"name", m.name},         {"detail1", m.detail1},
          {"detail2", m.detail2}, {"position", m.position}, {"maneuverNote", m.maneuverNote},
          {"ap", m.ap},           {"styles", m.styles},     {"fixed", m.fixed}};
}

// T cannot be deduced from the untyped container, so each caller names the item class and passes
// the converter that fits it. The output keeps the container's order.
template <class T, class F>
json List(const TOBContainer& list, F convert) {
  json out = json::array();
  for (const T& item : list.As<T>()) out.push_back(convert(item));
  return out;
}

json Marks(const std::vector<TMarke>& table) {
  json out = json::array();
  for (const auto& r : table) out.push_back({{"code", r.code}, {"name", r.name}});
  return out;
}

}  // namespace

// Loads the catalog and reports its problems on the output stream, with a summary by default and
// every recorded bad line with --all. It calls LoadCatalogForCli itself instead of RequireCatalog
// because it needs the diagnostics and must go on to report after a failed load. Arguments are
// checked first, so wrong usage neither chooses a start directory nor loads anything.
int CmdCheck(TCliContext& ctx) {
  bool all = false;
  for (const auto& a : ctx.args) {
    if (a == "--all") {
      all = true;
    } else {
      return UsageError(ctx, "check: unbekanntes Argument \"" + a + "\"");
    }
  }
  if (!SettleStartDir(ctx)) return kExitProblems;
  std::vector<std::string> messages;
  TLoadDiagnostics diag;
  // Without --all the load runs as the program's start does (it stops at a missing file); the
  // diagnostics only count what the program drops without a word.
  diag.stopAtMissingFile = !all;
  TStatus loaded = LoadCatalogForCli(ctx, messages, &diag);
  const bool ok = loaded.IsOk();
  // Files a modern editor saved as UTF-8 are read as such; data authors learn which ones.
  auto utf8Notes = [&] {
    // These notes are information only; neither branch counts them in its exit code.
    for (const auto& file : diag.utf8Files) ctx.out << "Hinweis: " << file << " wurde als UTF-8 gelesen\n";
  };
  if (!all) {
    for (const auto& m : messages) ctx.out << m << "\n";
    if (!ok) ctx.out << loaded.Reason() << "\n";
    // Lines the program drops without a message: how many, by file in load order.
    std::vector<std::pair<std::string, int>> silent;
    int dropped = 0;
    for (const auto& i : diag.issues) {
      // Only silent issues are counted, as this summary is about lines that produced no message.
      if (!i.silent) continue;
      ++dropped;
      // A new counter starts whenever the file differs from the previous silent issue's, which
      // gives one counter per file as long as a file's issues stand together. Silent issues in A,
      // A and B give "A: 2, B: 1" and a dropped count of 3.
      if (silent.empty() || silent.back().first != i.file) silent.emplace_back(i.file, 0);
      ++silent.back().second;
    }
    if (dropped > 0) {
      std::string files;
      for (const auto& [file, count] : silent)
        files += (files.empty() ? "" : ", ") + file + ": " + std::to_string(count);
      ctx.out << dropped << (dropped == 1 ? " fehlerhafte Zeile wurde" : " fehlerhafte Zeilen wurden")
              << " ohne Meldung übergangen (" << files << "); \"ormel-cli check --all\" listet sie auf\n";
    }
    utf8Notes();
    // Success needs all three: a load that succeeded, no messages and no silently dropped line. A
    // load that succeeds but drops one line still ends with kExitProblems.
    return ok && messages.empty() && dropped == 0 ? kExitOK : kExitProblems;
  }
  // Bad lines by file in load order, then by line; a file that cannot be opened stands at its
  // place in the load order.
  struct TEntry {
    // Rank and line form the sort key; the text is finished beforehand and plays no part in the
    // order.
    int rank;
    int line;
    std::string text;
  };
  std::vector<TEntry> entries;
  for (const auto& i : diag.issues) {
    entries.push_back({FileRank(i.file), i.line, i.file + ":" + std::to_string(i.line) + ": " + i.reason});
  }
  for (const auto& file : diag.missingFiles) {
    entries.push_back({FileRank(file), 0, file + ": Datei fehlt oder kann nicht gelesen werden"});
  }
  // Entries with (rank, line) of (2,7), (0,3) and (2,0) come out as (0,3), (2,0), (2,7). The sort
  // is stable, so several problems on one line keep the order in which they were recorded.
  std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.line < b.line;
  });
  for (const auto& e : entries) ctx.out << e.text << "\n";
  utf8Notes();
  return ok && entries.empty() ? kExitOK : kExitProblems;
}

// Prints the loaded catalog and its tables as one JSON document. RequireCatalog writes load
// messages to the error stream, so they do not mix with the JSON on the output stream.
int CmdCatalog(TCliContext& ctx) {
  if (!ctx.args.empty()) return UsageError(ctx, "catalog: erwartet keine Argumente");
  if (!RequireCatalog(ctx)) return kExitProblems;
  const twertecontainer& c = Catalog();
  const TCatalogTables& t = Tables();
  json doc;
  doc["talente"] = List<TTalent>(c.talente, Talent);
  doc["vn"] = List<TVN>(c.vn, VN);
  doc["sf"] = List<TSF>(c.sf, SF);
  doc["zauber"] = List<TZauber>(c.zauber, Zauber);
  doc["manoever"] = List<TManoever>(c.manoever, Manoever);
  json groups = json::array();
  // Codes and texts are parallel lists matched by index. If there are 3 codes but 2 texts, the
  // third group gets an empty text instead of a read past the end.
  for (size_t i = 0; i < t.ritualGroups.size(); ++i) {
    groups.push_back(
        {{"code", t.ritualGroups[i]}, {"text", i < t.ritualGroupTexts.size() ? t.ritualGroupTexts[i] : std::string()}});
  }
  doc["ritualGroups"] = groups;
  json tables;
  tables["traditionen"] = Marks(t.traditionen);
  tables["marken"] = Marks(t.marken);
  tables["repr"] = Marks(t.repr);
  json merkmale = json::array();
  for (const auto& r : t.merkmale) merkmale.push_back({{"code", r.code}, {"name", r.name}, {"number", r.number}});
  tables["merkmale"] = merkmale;
  json waffen = json::array();
  for (const auto& r : t.waffen) waffen.push_back({{"code", r.code}, {"name", r.name}, {"talents", r.talents}});
  tables["waffen"] = waffen;
  tables["ruestungen"] = Marks(t.ruestungen);
  json vertraute = json::array();
  for (const auto& r : t.vertraute) {
    vertraute.push_back({{"code", r.code}, {"name", r.name}, {"gp", r.gp}, {"number", r.number}});
  }
  tables["vertraute"] = vertraute;
  json skt = json::array();
  // Each column becomes an inner array of doubles, so a whole value such as 5 is printed as 5.0.
  for (const auto& column : t.skt) skt.push_back(json(std::vector<double>(column.begin(), column.end())));
  tables["skt"] = skt;
  doc["tables"] = tables;
  // Indents by two blanks and leaves non-ASCII characters unescaped. With the replace handler,
  // invalid UTF-8 in a catalog text becomes the replacement character; the default handler would
  // throw and no document would be printed.
  ctx.out << doc.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
  return kExitOK;
}

// Prints one line per code in argument order, so output lines can be matched to arguments. Once
// the catalog is loaded the exit code is kExitOK, whatever DisplayName returns.
int CmdName(TCliContext& ctx) {
  if (ctx.args.empty()) return UsageError(ctx, "name: mindestens ein Kürzel angeben");
  if (!RequireCatalog(ctx)) return kExitProblems;
  for (const auto& code : ctx.args) ctx.out << Catalog().DisplayName(code) << "\n";
  return kExitOK;
}

// Parses each argument as a prerequisite and prints two lines for it: the readable text, then the
// source text as the parser holds it. Comparing the second line with the input shows what the
// parser made of it. Notes go to the error stream, which keeps the two-line pattern intact.
int CmdPrereq(TCliContext& ctx) {
  if (ctx.args.empty()) return UsageError(ctx, "prereq: mindestens eine Voraussetzung angeben");
  if (!RequireCatalog(ctx)) return kExitProblems;
  int rc = kExitOK;
  for (const auto& text : ctx.args) {
    TVoraussetzung p(text);
    ctx.out << p.DisplayText(Catalog()) << "\n" << p.SourceText() << "\n";
    // What the parser had to repair or could not read at all.
    for (const std::string& w : p.Warnings()) ctx.err << "Hinweis: " << w << "\n";
    if (p.Rejected()) ctx.err << "Diese Voraussetzung kann nicht gelesen werden und gilt nie als erfüllt.\n";
    // A warning marks the whole run but does not stop it: with three arguments and a warning on
    // the first, the other two are still printed and the result is kExitProblems.
    if (!p.Warnings().empty()) rc = kExitProblems;
  }
  return rc;
}

}  // namespace ormel::cli
