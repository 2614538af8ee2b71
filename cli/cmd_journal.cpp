// ormel-cli journal and diff: a hero's adventure journal, and what differs between two heroes.
#include <nlohmann/json.hpp>

#include <ostream>

#include "base/textutil.h"
#include "catalog/tables.h"
#include "cli/commands.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/herodiff.h"
#include "rules/herofile.h"
#include "rules/journal.h"

namespace ormel::cli {
namespace {

// Removes the option from the list and tells whether it was there, so that afterwards the count of
// the remaining arguments can be checked wherever the option stood. One occurrence is removed: a
// second "--json" stays and makes the count wrong.
bool HasOption(std::vector<std::string>& args, const std::string& option) {
  for (auto it = args.begin(); it != args.end(); ++it)
    if (*it == option) {
      // erase invalidates the iterator, so the loop must be left at once.
      args.erase(it);
      return true;
    }
  return false;
}

// A hero as the editor shows it after opening.
bool LoadForDiff(const std::string& path, theld& hero, std::ostream& err) {
  THeroLoadInfo info;
  TStatus loaded = LoadHero(hero, path, &info);
  // Skipped items are reported with the path, as two heroes are loaded in a row, but they do not
  // make the load fail.
  for (const auto& s : info.skipped) err << path << ": " << s << "\n";
  if (!loaded) {
    err << loaded.Reason() << "\n";
    return false;
  }
  // Both heroes pass through the same recomputation, so the comparison does not show differences
  // that come merely from stale costs or derived values in a file.
  hero.generierung = false;
  UpdateAllCosts(hero);
  hero.ComputeDerived();
  return true;
}

}  // namespace

int CmdJournal(TCliContext& ctx) {
  std::vector<std::string> args = ctx.args;
  const bool json = HasOption(args, "--json");
  if (args.size() != 1) return UsageError(ctx, "Aufruf: ormel-cli journal HELD.he4 [--json]");
  const std::string file = JournalPath(args[0]);
  const TJournalRead read = ReadJournal(file);
  // Neither notice ends the command: the entries that could be read are still listed and summed.
  if (read.missing)
    ctx.err << "Zu \"" << args[0] << "\" gibt es noch kein Abenteuerprotokoll.\n";
  else if (read.Damaged())
    ctx.err << JournalDamageNotice(file, read, {}) << "\n";
  const std::vector<TJournalEntry>& entries = read.journal.Entries();
  const TJournalSums sums = SumJournal(entries);
  if (json) {
    nlohmann::ordered_json j;
    j["datei"] = file;
    j["eintraege"] = nlohmann::ordered_json::array();
    for (const TJournalEntry& e : entries) {
      nlohmann::ordered_json o;
      o["zeit"] = e.when;
      o["art"] = JournalKindName(e.kind);
      o["was"] = e.what;
      // The keys are left out when the entry has no values, so a reader can tell "none" from a
      // real 0.
      if (e.hasValues) {
        o["von"] = e.from;
        o["nach"] = e.to;
      }
      o["ap"] = e.ap;
      o["erhalten"] = e.awarded;
      if (!e.mode.empty()) o["modus"] = e.mode;
      if (!e.note.empty()) o["notiz"] = e.note;
      o["text"] = JournalEntryText(e);
      j["eintraege"].push_back(o);
    }
    j["eingesetzt"] = sums.spent;
    j["erhalten"] = sums.awarded;
    j["beschaedigteZeilen"] = read.damagedLines;
    ctx.out << j.dump(2) << "\n";
  } else {
    for (const TJournalEntry& e : entries)
      ctx.out << e.when << "  " << JournalKindName(e.kind) << "  " << JournalEntryText(e) << "\n";
    ctx.out << "Summe: " << sums.awarded << " AP erhalten, " << sums.spent << " AP eingesetzt\n";
  }
  return read.Damaged() ? kExitProblems : kExitOK;
}

int CmdDiff(TCliContext& ctx) {
  std::vector<std::string> args = ctx.args;
  const bool json = HasOption(args, "--json");
  if (args.size() != 2) return UsageError(ctx, "Aufruf: ormel-cli diff A.he4 B.he4 [--json]");
  if (!RequireCatalog(ctx)) return kExitUsage;
  // As `diff` does: 0 the same, 1 different, 2 trouble.
  theld a{Catalog()}, b{Catalog()};
  // The second hero is not loaded when the first fails.
  if (!LoadForDiff(args[0], a, ctx.err) || !LoadForDiff(args[1], b, ctx.err)) return kExitUsage;
  const std::vector<THeroDifference> diffs = CompareHeroes(a, b);
  long long ap = 0;
  // Differences without an AP value add nothing: 50, unrated and -20 give 30.
  for (const THeroDifference& d : diffs) ap += d.hasAP ? d.ap : 0;
  if (json) {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const THeroDifference& d : diffs) {
      nlohmann::ordered_json o;
      o["bereich"] = d.area;
      o["was"] = d.what;
      o["a"] = d.a;
      o["b"] = d.b;
      // An unrated difference becomes null, which keeps it apart from one rated 0 AP.
      o["ap"] = d.hasAP ? nlohmann::ordered_json(d.ap) : nlohmann::ordered_json();
      j.push_back(o);
    }
    ctx.out << j.dump(2) << "\n";
  } else {
    for (const THeroDifference& d : diffs) ctx.out << DifferenceText(d) << "\n";
    if (!diffs.empty()) ctx.out << "Summe der bewerteten Unterschiede: " << ap << " AP\n";
  }
  return diffs.empty() ? kExitOK : kExitProblems;
}

}  // namespace ormel::cli
