/*
 * Turns a hero into a finished RTF sheet: from a template file through placeholder replacement,
 * clean-up and a damage check to the written file. GenerateSheet resolves a template name to a
 * path and GenerateSheetFrom does the run, which passes one TSheetFiller through all fill steps,
 * so they share its stored lines. Single values replace every copy of their token, while list
 * entries each use up the first copy left, which makes the order of the hero's lists the order of
 * the rows. The clean-up has to come after all filling, and the damage check after the clean-up,
 * because it counts whatever placeholders are still there. Nothing is written to disk before that
 * check has passed or its result was accepted.
 */
#include "printing/sheetvalues.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/encoding.h"
#include "base/paths.h"
#include "base/runwide.h"
#include "base/safefile.h"
#include "base/textfile.h"
#include "base/textutil.h"
#include "catalog/displayname.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"
#include "rules/held.h"
#include "rules/probe.h"

namespace ormel {
namespace {

const char* const kMonths[13] = {"Praios", "Rondra", "Efferd",  "Travia",   "Boron", "Hesinde",   "Firun",
                                 "Tsa",    "Phex",   "Peraine", "Ingerimm", "Rahja", "Namenloser"};

std::string Num(long long v) { return IntToStr(v); }

int Cur(const theld& hero, int index) { return hero.werte[index].current; }

// Fills an energy's four placeholders: the value and its half, third and quarter, rounded half up.
void FillEnergy(TSheetFiller& f, int value, const char* whole, const char* half, const char* third,
                const char* quarter) {
  // Dividing by doubles keeps the fraction for the rounding: 31 gives 16 (15.5), 10 (10.33) and 8
  // (7.75), where integer division would give 15, 10 and 7.
  f.Replace(whole, Num(value), false);
  f.Replace(half, Num(RoundHalfUp(value / 2.0)), false);
  f.Replace(third, Num(RoundHalfUp(value / 3.0)), false);
  f.Replace(quarter, Num(RoundHalfUp(value / 4.0)), false);
}

bool HasActiveSF(const theld& hero, const std::string& id) { return hero.FindSF(id, {}, {}, true) != nullptr; }

// Each talent uses up one copy of every placeholder in its row, so name, value and the other
// columns stay side by side only while all of them advance together. When the template has no copy
// left, Replace finds nothing and the talent is left off the sheet; rows without a talent keep
// their placeholders for the clean-up.
void FillTalentRows(const theld& hero, TSheetFiller& f) {
  for (const TTalent& t : hero.talente.As<TTalent>()) {
    // An inactive talent still gets a row when its kind is 0.
    if (!(t.active || t.kind == 0)) continue;
    const std::string value = Num(t.value.current);
    const int g = t.group;
    if (g == kGroupCombat) {
      f.Replace("!tn0!", t.name, true);
      f.Replace("!tw0!", value, true);
      // Types 'N' and 'W' show attack and parry, the others attack alone: attack 12 with bonus 1
      // and parry 10 with bonus 0 give "13/10" or just "13". An empty probe gives type 0 and so no
      // parry.
      std::string at = Num(t.attack + t.attackBonus);
      char type = t.probe.empty() ? 0 : t.probe[0];
      if (type == 'N' || type == 'W') at += "/" + Num(t.parry + t.parryBonus);
      f.Replace("!tat!", at, true);
      // Written even when the text is empty: the copy has to be used up, or the next talent's
      // entry would land in this row.
      f.Replace("!eb0!", t.ebe, true);
    } else if (IsNonCombatGroup(g)) {
      // each of the five groups has its own rows "!tn1!" ... "!tn5!"
      const std::string n = Num(g);
      // The group number picks the token, so a talent of group 3 fills "!tn3!", "!tw3!" and
      // "!tc3!".
      f.Replace("!tn" + n + "!", t.name + " (" + t.probe + ")", true);
      f.Replace("!tw" + n + "!", value, true);
      // the chance of the talent's probe without difficulty, "43,6 %"
      const std::optional<TProbe> probe = TalentProbe(hero, t);
      // Without a probe an empty text still uses up this row's copy, which keeps later chances
      // beside their own talents.
      f.Replace("!tc" + n + "!", probe ? ProbeChance(*probe, 0).Percent() : std::string(), true);
      if (g == kGroupPhysical) f.Replace("!eb1!", t.ebe, true);
    } else if (g == kGroupLanguages) {
      // A mother tongue of complexity 18 reads "NAME (18) [M]"; both marks can follow each other.
      std::string text = t.name + " (" + Num(t.complexity) + ")";
      if (t.motherTongue) text += " [M]";
      if (t.secondLanguage) text += " [Z]";
      f.Replace("!spn!", text, true);
      f.Replace("!spw!", value, true);
    } else if (g == kGroupScripts) {
      f.Replace("!scn!", t.name + " (" + Num(t.complexity) + ")", true);
      f.Replace("!scw!", value, true);
    } else if (g == kGroupGiftsAndRituals && !StartsWith(t.id, "T_SF")) {
      f.Replace("!tgn!", t.name + " (" + t.probe + ")", true);
      f.Replace("!tgw!", value, true);
    }
  }
}

// Walks the list twice: first each entry goes to the row its category selects, then one joined
// text is built for "!allesf!". A category the switch does not know gets no row but still appears
// in the joined text.
void FillSFRows(const theld& hero, TSheetFiller& f) {
  for (const TSF& s : hero.sf.As<TSF>()) {
    switch (s.category) {
      case 'R':
        f.Replace("!ritn!", hero.catalog().DisplayName(s.detail1), true);
        f.Replace("!ritp!", s.ritualProbe, true);
        break;
      case 'A':
        f.Replace("!sf!", s.Description(hero.catalog()), true);
        break;
      case 'D':
      case 'K':
      case 'O':
        f.Replace("!ksf!", s.Description(hero.catalog()), true);
        break;
      case 'M':
        // Within category 'M' this one id has rows of its own with name and points; the others
        // share "!msf!".
        if (s.id == "SF_RITK") {
          f.Replace("!rkn!", hero.catalog().DisplayName(s.detail1), true);
          f.Replace("!rkw!", Num(s.points), true);
        } else {
          f.Replace("!msf!", s.Description(hero.catalog()), true);
        }
        break;
      default:
        break;
    }
  }
  std::string all;
  for (const TSF& s : hero.sf.As<TSF>()) {
    // Category 'R' appears only in its "!ritn!" and "!ritp!" rows.
    if (s.category == 'R') continue;
    if (!all.empty()) all += ", ";
    all += s.Description(hero.catalog());
  }
  f.Replace("!allesf!", all, false);
}

void FillSpellRows(const theld& hero, TSheetFiller& f) {
  for (const TZauber& z : hero.zauber.As<TZauber>()) {
    f.Replace("!zn!", z.name, true);
    f.Replace("!zp!", z.probe, true);
    f.Replace("!zr!", CharSubstr(z.representation, 2, 3), true);
    f.Replace("!zm!", z.FeatureNames(true), true);
    f.Replace("!zw!", Num(z.value.current), true);
  }
}

// "!rat!"/"!rpa!" or "!iat!"/"!ipa!" from an unarmed talent; nothing when the hero lacks it.
void FillUnarmed(const theld& hero, TSheetFiller& f, const char* id, const char* at, const char* pa) {
  const TTalent* t = hero.FindTalent(id);
  // The two tokens then stay in the document until the clean-up; if its list does not name them,
  // FindSheetDamage counts them as unfilled.
  if (!t) return;
  f.Replace(at, Num(t->attack + t->attackBonus), false);
  f.Replace(pa, Num(t->parry + t->parryBonus), false);
}

}  // namespace

std::string MonthName(int month) { return month >= 1 && month <= 13 ? kMonths[month - 1] : ""; }

// Integer division drops the fraction: KK 15 gives 5 / 3 = 1 and "W+1", KK 8 gives -2 / 3 = 0 and
// "W+0".
std::string UnarmedDamage(int kk) { return "W+" + Num((kk - 10) / 3); }

// Tokens filled with false as last argument may stand in the template any number of times, also
// not at all. The row fillers pass true and depend on the order of their calls.
void FillPlaceholders(const theld& hero, TSheetFiller& f) {
  const int ini = Cur(hero, kINI);
  // The two bonuses add up, so the result lies between 0 and 3; with both active and a base of 11,
  // "!insum!" shows 14.
  const int inbon = (HasActiveSF(hero, "SF_KARE") ? 1 : 0) + (HasActiveSF(hero, "SF_KAGE") ? 2 : 0);
  f.Replace("!ini!", Num(ini), false);
  f.Replace("!inbon!", Num(inbon), false);
  f.Replace("!insum!", Num(ini + inbon), false);
  f.Replace("!so!", Num(Cur(hero, kSO)), false);
  f.Replace(
      "!gebtag!",
      Num(hero.gebTag) + "." + MonthName(hero.gebMonat) + " " + Num(hero.gebJahr) + (hero.vorHal ? " v. Hal" : " Hal"),
      false);
  f.Replace("!gebort!", hero.geburtsort, false);
  f.Replace("!apgesamt!", Num(hero.apGesamt), false);
  f.Replace("!apkonto!", Num(hero.apKonto), false);
  static const char* const kAttr[8] = {"!mu!", "!kl!", "!in!", "!ch!", "!ff!", "!ge!", "!ko!", "!kk!"};
  // Relies on the eight attribute indexes following kMU without a gap, in the order of kAttr.
  for (int i = 0; i < 8; ++i) f.Replace(kAttr[i], Num(Cur(hero, kMU + i)), false);
  f.Replace("!name!", hero.name, false);
  f.Replace("!rasse!", hero.rasseName, false);
  f.Replace("!kultur!", hero.kulturName, false);
  f.Replace("!profession!", hero.professionName, false);
  f.Replace("!sex!", hero.maennlich ? "männl." : "weibl.", false);
  f.Replace("!gross!", Num(hero.groesseCm), false);
  f.Replace("!gew!", Num(hero.gewichtKg), false);
  f.Replace("!haare!", hero.haarfarbe, false);
  f.Replace("!augen!", hero.augenfarbe, false);
  f.Replace("!titel!", hero.titel, false);
  FillEnergy(f, Cur(hero, kLEP), "!leb!", "!leh!", "!led!", "!lev!");
  FillEnergy(f, Cur(hero, kAUP), "!aub!", "!auh!", "!aud!", "!auv!");
  // For zauberart 'N' the four tokens are not filled with zeros but left to the clean-up.
  if (hero.zauberart != 'N') FillEnergy(f, Cur(hero, kASP), "!asb!", "!ash!", "!asd!", "!asv!");
  f.Replace("!mr!", Num(Cur(hero, kMR)), false);
  f.Replace("!stufe!", Num(hero.stufe), false);
  f.Replace("!atbas!", Num(Cur(hero, kATBAS)), false);
  f.Replace("!pabas!", Num(Cur(hero, kPABAS)), false);
  f.Replace("!fkbas!", Num(Cur(hero, kFKBAS)), false);

  FillTalentRows(hero, f);

  std::string allVN;
  for (const TVN& v : hero.vn.As<TVN>()) {
    const std::string text = v.Description(hero.catalog());
    // The id's first letter decides the row: "V" goes to "!vt!", anything else to "!nt!". Both
    // kinds also join the common text for "!allevn!".
    f.Replace(StartsWith(v.id, "V") ? "!vt!" : "!nt!", text, true);
    if (!allVN.empty()) allVN += ", ";
    allVN += text;
  }
  f.Replace("!allevn!", allVN, false);

  FillSFRows(hero, f);
  f.Replace("!ausw!", Num(hero.ausweichen), false);
  FillSpellRows(hero, f);

  const std::string damage = UnarmedDamage(Cur(hero, kKK));
  FillUnarmed(hero, f, "T_RAUF", "!rat!", "!rpa!");
  f.Replace("!rtp!", damage, false);
  FillUnarmed(hero, f, "T_RING", "!iat!", "!ipa!");
  f.Replace("!itp!", damage, false);

  std::string remarks;
  for (size_t i = 0; i < hero.notizen.size(); ++i) remarks += (i ? "; " : "") + hero.notizen[i];
  f.Replace("!bem!", remarks, false);

  for (const TDaten& m : hero.manoever.As()) f.Replace("!wmv!", m.name, true);
}

std::vector<std::string> SheetTemplateNames() {
  return SortedFileNames(ResolveExisting(JoinPath(RunWide().StartDir, "vorlagen")), "rtf");
}

std::string TemplatePath(const std::string& templateName) {
  // Refusing folder parts keeps the lookup inside "vorlagen"; the empty result is reported by
  // GenerateSheet as a missing template.
  if (!IsPlainFileName(templateName)) return {};
  std::string path = ResolveExisting(JoinPath(RunWide().StartDir, "vorlagen/" + templateName));
  // Whatever stands there is the template: one that is no regular file is refused when it is read,
  // with the reason, instead of passing for missing.
  return PathExists(path) ? path : std::string();
}

std::string SheetOutputPath(const theld& hero) {
  // Names that become the same file stem share one sheet: "A/B" and "A_B" both lead to "A_B.rtf".
  return JoinPath(RunWide().StartDir, "helden/" + SheetFileName(hero.name));
}

// One pass per line, with only the group balance carried from line to line. A placeholder
// therefore has to stand complete within a single line to be found.
TSheetDamage FindSheetDamage(const std::vector<std::string>& sheetLines) {
  constexpr size_t kExamples = 3, kLongest = 24;
  auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
  auto isWordChar = [&](char c) { return isLower(c) || (c >= '0' && c <= '9') || c == '_'; };
  TSheetDamage damage;
  for (const std::string& line : sheetLines) {
    for (size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '\\') {
        // Skipping one character is enough, since the rest of a control word holds no brace.
        // Without the skip "\{" would count as an opened group.
        ++i;  // an escaped character ("\\", "\{", "\}") or the first letter of a control word
      } else if (c == '{') {
        ++damage.openGroups;
      } else if (c == '}') {
        // The balance may drop below zero; only its value after the last line is reported.
        --damage.openGroups;
      } else if (c == '!' && i + 2 < line.size() && isLower(line[i + 1])) {
        // For "!tn1!" at i = 0, end runs from 1 to 4, finds the closing "!" there, and the token
        // is the 5 characters from 0 to 4. The length limit stops the search after 24 characters.
        size_t end = i + 1;
        while (end < line.size() && end - i <= kLongest && isWordChar(line[end])) ++end;
        if (end < line.size() && line[end] == '!') {
          const std::string token = line.substr(i, end - i + 1);
          // Counts every occurrence, while the examples take only the first three different
          // tokens.
          ++damage.unfilled;
          if (damage.examples.size() < kExamples &&
              std::find(damage.examples.begin(), damage.examples.end(), token) == damage.examples.end())
            damage.examples.push_back(token);
          // So "!a!b!" counts as one placeholder, not as "!a!" and "!b!".
          i = end;  // the closing "!" starts no placeholder of its own
        }
      }
    }
  }
  return damage;
}

// Expects damage.Any() to hold, otherwise the sentence ends right after its colon. With both kinds
// of damage, ", und " joins the two parts.
std::string SheetDamageMessage(const std::string& templateName, const TSheetDamage& damage) {
  std::string text = "Die Vorlage \"" + templateName + "\" ist vermutlich beschädigt: ";
  if (damage.unfilled > 0) {
    text += std::to_string(damage.unfilled) + (damage.unfilled == 1 ? " Platzhalter blieb" : " Platzhalter blieben") +
            " ungefüllt (";
    for (size_t k = 0; k < damage.examples.size(); ++k) text += (k ? ", " : "etwa ") + damage.examples[k];
    text += ")";
    if (damage.openGroups != 0) text += ", und ";
  }
  if (damage.openGroups > 0) text += "das Dokument endet, bevor alle RTF-Gruppen geschlossen sind";
  if (damage.openGroups < 0) text += "das Dokument schließt mehr RTF-Gruppen, als es öffnet";
  return text + ".";
}

std::string NoRtfMessage(const std::string& templateName) {
  return "Die Vorlage \"" + templateName +
         "\" ist keine RTF-Datei (sie beginnt nicht mit \"{\\rtf\"). Bitte wählen Sie einen Bogen, den ein "
         "Textprogramm im RTF-Format gespeichert hat.";
}

TStatus GenerateSheet(const theld& hero, const std::string& templateName, const std::string& outputPath,
                      const std::vector<std::string>& cleanupList, const TSheetProgress& progress, TSheetRunInfo* info,
                      const TDamagedSheetChoice& writeDamaged, const TJournal* journal) {
  const std::string path = TemplatePath(templateName);
  if (path.empty()) return TStatus::Fail(kMsgTemplateMissing);
  return GenerateSheetFrom(hero, path, outputPath, cleanupList, progress, info, writeDamaged, journal);
}

TStatus GenerateSheetFrom(const theld& hero, const std::string& path, const std::string& outputPath,
                          const std::vector<std::string>& cleanupList, const TSheetProgress& progress,
                          TSheetRunInfo* info, const TDamagedSheetChoice& writeDamaged, const TJournal* journal) {
  TSheetRunInfo ignored;
  TSheetRunInfo& run = info ? *info : ignored;
  // Clears what an earlier run left in the caller's info, so the flags also hold for this run when
  // it returns early.
  run = TSheetRunInfo{};
  if (!PathExists(path)) return TStatus::Fail(kMsgTemplateMissing);
  std::vector<std::string> lines;
  // A template that is there but cannot be read (no regular file, far too large) says why.
  if (TStatus read = ReadLines(path, lines); !read)
    return TStatus::Fail("Die Vorlage \"" + path + "\" konnte nicht gelesen werden: " + ReadFailureReason(read) + ".");
  // Every RTF file begins with "{\rtf"; anything else (a text, a picture, random bytes) would
  // only give a sheet of junk.
  if (lines.empty() || lines.front().rfind("{\\rtf", 0) != 0) {
    run.notRtf = true;
    return TStatus::Fail(NoRtfMessage(BaseName(path)));
  }
  // The lines are moved into the filler, so `lines` must not be used after this.
  TSheetFiller filler(std::move(lines), progress);
  FillPlaceholders(hero, filler);
  // Also called without a journal, so that "!prot1!" gets its text for no entries.
  FillJournalPlaceholders(journal, filler);
  // With an empty list nothing is erased, and unused row placeholders then show up as damage
  // below.
  filler.CleanUp(cleanupList);
  std::vector<std::string> sheet = filler.Output();
  run.damage = FindSheetDamage(sheet);
  // Without a callback a damaged sheet is written and only run.damage tells of it. Declining
  // returns before the writer is reached, so an existing file stays as it is.
  if (run.damage.Any() && writeDamaged && !writeDamaged(run.damage)) {
    run.declined = true;
    return TStatus::Fail(SheetDamageMessage(BaseName(path), run.damage) + " Der Bogen wurde nicht erstellt.");
  }
  TLineWriter writer;
  for (auto& line : sheet) writer.Add(line);
  std::error_code ec;
  // The error code keeps a failure from throwing; it is not evaluated, and the run's result is the
  // status of Save.
  std::filesystem::create_directories(DirName(outputPath), ec);
  return writer.Save(outputPath);
}

}  // namespace ormel
