#include "rules/herofile.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/textfile.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/costs.h"
#include "rules/engineutil.h"
#include "rules/held.h"
#include "rules/modprox.h"
#include "rules/recordreader.h"
#include "rules/sfrules.h"
#include "rules/vnprox.h"

namespace ormel {
namespace {

// The order of the ten numbers of a value line.
std::string ValueLine(const TWert& w) {
  const int32_t n[10] = {w.current,  w.base,  w.maximum,    w.minimum, w.purchased,
                         w.modifier, w.bonus, w.profession, w.culture, w.race};
  std::string line;
  for (int i = 0; i < 10; ++i) line += (i ? "\\" : "") + IntToStr(n[i]);
  return line;
}

TStatus ReadValueLine(TRecordReader& in, TWert& w, const char* code) {
  std::string line;
  std::string what = std::string("die Werte von ") + code;
  ORMEL_RETURN_IF_FAILED(in.Line(line, what.c_str()));
  TStrings f = Split(line, '\\');
  int n[10];
  for (int i = 0; i < 10; ++i) {
    if (i >= static_cast<int>(f.size()))
      return in.Fail(what + ": zehn Zahlen getrennt durch \"\\\" erwartet, gelesen \"" + line + "\".");
    std::string why;
    if (!ParseFileInt(f[i], n[i], &why)) {
      if (IsOutOfRangeNumber(f[i])) return in.Fail(what + ": " + why + " (Feld " + IntToStr(i + 1) + ").");
      return in.Fail(what + ": \"" + f[i] + "\" ist keine Zahl (Feld " + IntToStr(i + 1) + ").");
    }
  }
  w.current = n[0];
  w.base = n[1];
  w.maximum = n[2];
  w.minimum = n[3];
  w.purchased = n[4];
  w.modifier = n[5];
  w.bonus = n[6];
  w.profession = n[7];
  w.culture = n[8];
  w.race = n[9];
  return TStatus::Ok();
}

// The twenty colours share one line joined by "\". A colour containing "\" would split into
// two, so it is written with "/" instead.
std::string ColourLine(const std::array<std::string, 21>& colours) {
  std::string line;
  for (int i = 1; i <= 20; ++i) {
    std::string c = OneLine(colours[i]);
    for (char& ch : c)
      if (ch == '\\') ch = '/';
    line += (i > 1 ? "\\" : "") + c;
  }
  return line;
}

TStatus ReadColourLine(TRecordReader& in, std::array<std::string, 21>& colours, const char* what) {
  std::string line;
  ORMEL_RETURN_IF_FAILED(in.Line(line, what));
  TStrings f = Split(line, '\\');
  // Split drops an empty last part; an empty 20th colour is still a colour.
  if (!line.empty() && line.back() == '\\') f.emplace_back();
  if (f.size() < 20)
    return in.Fail(std::string(what) + ": 20 Farben getrennt durch \"\\\" erwartet, gelesen " +
                   IntToStr(static_cast<long long>(f.size())) + ".");
  for (int i = 1; i <= 20; ++i) colours[i] = f[i - 1];
  return TStatus::Ok();
}

void WriteBlock(TStrings& out, const TOBContainer& list) {
  out.push_back(IntToStr(list.count()));
  for (const TDaten& d : list.As()) out.push_back(OneLine(d.WriteLine()));
}

}  // namespace

TStrings HeroLines(const theld& h) {
  TStrings out;
  TRecordWriter w{out};
  w.Num(kCurrentFileVersion);
  w.Text(h.name);
  WriteBlock(out, h.talente);
  WriteBlock(out, h.zauber);
  WriteBlock(out, h.vn);
  WriteBlock(out, h.sf);
  WriteBlock(out, h.manoever);
  w.Text(h.empfohlen);
  w.Text(h.ungeeignet);
  w.Text(h.groesse);
  w.Num(h.gewichtsabzug);
  out.push_back(ColourLine(h.haarfarben));
  out.push_back(ColourLine(h.augenfarben));
  w.List(h.vnkosten);
  w.List(h.sfverbilligt);
  w.Num(h.somax);
  w.Flag(h.gestreift);
  w.List(h.sonderregeln);
  w.List(h.besitz);
  w.Text(h.marken);
  w.Text(h.tradition);
  for (const TWert& w : h.werte) out.push_back(ValueLine(w));
  w.Num(h.vermoegen);
  w.Text(h.rasseName);
  w.Text(h.kulturName);
  w.Text(h.professionName);
  w.Num(h.groesseCm);
  w.Num(h.gewichtKg);
  w.Text(h.geburtsort);
  w.Text(h.titel);
  w.Text(h.bogenVorlage);
  w.Text(h.haarfarbe);
  w.Text(h.augenfarbe);
  w.Flag(h.maennlich);
  w.Num(h.apGesamt);
  w.Num(h.apKonto);
  w.Num(h.gebMonat);
  w.Num(h.gebTag);
  w.Num(h.gebJahr);
  w.Flag(h.vorHal);
  out.push_back(std::string(1, h.zauberart ? h.zauberart : 'N'));
  w.Text(h.hauptRepr);
  w.List(h.notizen);
  w.Num(h.aspVerlust);
  w.Text(h.gegenelemente);
  w.Text(h.namensRegion);
  return out;
}

std::string HeroFileBytes(const theld& hero) {
  TLineWriter w;
  for (const auto& line : HeroLines(hero)) w.Add(line);
  return w.Bytes();
}

TStatus SaveHero(const theld& hero, const std::string& path) {
  TLineWriter w;
  for (const auto& line : HeroLines(hero)) w.Add(line);
  return w.Save(path);
}

TStatus SaveNewHero(const theld& hero, const std::string& path, bool* taken) {
  TLineWriter w;
  for (const auto& line : HeroLines(hero)) w.Add(line);
  return w.Create(path, taken);
}

namespace {

// The ID of an item record line (its first field).
std::string RecordID(const std::string& line) { return line.substr(0, line.find('\\')); }

// Reads an item block: the count, then one record per line. Lines the item does not understand
// (an ID the catalog lacks, a broken record) are left out; `take` receives each read item.
template <class Item, class Take>
TStatus ReadBlock(TRecordReader& in, const twertecontainer& catalog, int version, const char* what,
                  std::vector<std::string>& skipped, Take take,
                  std::vector<std::pair<int, std::string>>* derived = nullptr,
                  std::vector<std::string>* order = nullptr) {
  int n = 0;
  ORMEL_RETURN_IF_FAILED(in.Count(n, what));
  for (int i = 0; i < n; ++i) {
    std::string line;
    ORMEL_RETURN_IF_FAILED(in.Line(line, what));
    auto item = std::make_unique<Item>();
    TStatus read = item->ReadLine(line, &catalog, version);
    if (read) {
      if (order) order->push_back(item->id);
      take(std::move(item));
    } else if (derived && (StartsWith(line, "T_V_") || StartsWith(line, "T_SF_RITK_"))) {
      // Gift and ritual-knowledge talents are not in the catalog; they come back with their
      // advantage or ability below, and their stored records are laid over them then.
      derived->emplace_back(in.LineNumber(), line);
      if (order) order->push_back(RecordID(line));
    } else {
      skipped.push_back("Zeile " + IntToStr(in.LineNumber()) + " (" + what +
                        ") übergangen: " + (read.Reason().empty() ? line : read.Reason()));
    }
  }
  return TStatus::Ok();
}

// Puts the talents back in the order of the file's talent block: re-created talents are appended
// by their acquisition, which need not be the order in which the hero gained them. Talents the
// block does not name keep their order behind the others.
void RestoreTalentOrder(theld& h, const std::vector<std::string>& fileOrder) {
  std::map<std::string, size_t> place;
  for (size_t i = 0; i < fileOrder.size(); ++i) place.emplace(fileOrder[i], i);
  std::vector<TDaten*> items = h.talente.Items();
  auto rank = [&](const TDaten* d) {
    auto it = place.find(d->id);
    return it == place.end() ? fileOrder.size() : it->second;
  };
  std::stable_sort(items.begin(), items.end(), [&](const TDaten* a, const TDaten* b) { return rank(a) < rank(b); });
  if (items == h.talente.Items()) return;
  std::vector<std::unique_ptr<TDaten>> owned;
  for (TDaten* d : items) owned.push_back(h.talente.Detach(d));
  for (auto& d : owned) h.talente.Add(std::move(d));
  h.RebuildTalentList();
}

TStatus ReadHeroLines(TRecordReader& in, theld& h, THeroLoadInfo& info) {
  int v = 0;
  ORMEL_RETURN_IF_FAILED(in.Version(v));
  info.version = v;
  ORMEL_RETURN_IF_FAILED(in.Line(h.name, "der Name"));

  // The talent list is rebuilt from the file; a pointer into the old list would dangle.
  h.letzteSprache = nullptr;
  h.talente.Clear();
  std::vector<std::string> talentOrder;
  std::vector<std::pair<int, std::string>> derived;
  ORMEL_RETURN_IF_FAILED(ReadBlock<TTalent>(
      in, h.catalog(), v, "Talente", info.skipped, [&](std::unique_ptr<TTalent> t) { h.talente.Add(std::move(t)); },
      &derived, &talentOrder));
  h.zauber.Clear();
  ORMEL_RETURN_IF_FAILED(ReadBlock<TZauber>(in, h.catalog(), v, "Zauber", info.skipped,
                                            [&](std::unique_ptr<TZauber> z) { h.zauber.Add(std::move(z)); }));
  // Advantages and abilities come back through their acquisition rules, without their effects:
  // those are part of the stored value lines.
  h.vn.Clear();
  h.RebuildVNList();
  ORMEL_RETURN_IF_FAILED(ReadBlock<TVN>(in, h.catalog(), v, "Vor- und Nachteile", info.skipped,
                                        [&](std::unique_ptr<TVN> item) { AcquireVN(h, *item); }));
  h.sf.Clear();
  h.RebuildSFList();
  ORMEL_RETURN_IF_FAILED(ReadBlock<TSF>(in, h.catalog(), v, "Sonderfertigkeiten", info.skipped,
                                        [&](std::unique_ptr<TSF> item) { AcquireSF(h, *item, true); }));
  // The gift and ritual-knowledge talents exist again: give them their stored records and places.
  for (const auto& [number, line] : derived) {
    if (TTalent* t = h.talente.FindAs<TTalent>(RecordID(line))) {
      // The re-created talent starts at the item's level or points, while the stored record holds
      // what the talent steps made of it (raised values, and the right value for each of several
      // ritual knowledges). A record that does not read as a talent record changes nothing.
      t->ReadStoredValues(line, v).Ignore();
    } else {
      // No advantage or ability of the file made this talent again: the line is left out.
      info.skipped.push_back("Zeile " + IntToStr(number) + " (Talente) übergangen: kein Vorteil und keine " +
                             "Sonderfertigkeit der Datei gehört zu \"" + RecordID(line) + "\"");
    }
  }
  RestoreTalentOrder(h, talentOrder);
  h.manoever.Clear();
  ORMEL_RETURN_IF_FAILED(ReadBlock<TManoever>(in, h.catalog(), v, "Manöver", info.skipped,
                                              [&](std::unique_ptr<TManoever> m) { h.manoever.Add(std::move(m)); }));

  ORMEL_RETURN_IF_FAILED(in.Line(h.empfohlen, "die empfohlenen Vor- und Nachteile"));
  ORMEL_RETURN_IF_FAILED(in.Line(h.ungeeignet, "die ungeeigneten Vor- und Nachteile"));
  ORMEL_RETURN_IF_FAILED(in.Line(h.groesse, "die Größenangabe"));
  ORMEL_RETURN_IF_FAILED(in.Int(h.gewichtsabzug, "der Gewichtsabzug"));
  ORMEL_RETURN_IF_FAILED(ReadColourLine(in, h.haarfarben, "die Haarfarben"));
  ORMEL_RETURN_IF_FAILED(ReadColourLine(in, h.augenfarben, "die Augenfarben"));
  ORMEL_RETURN_IF_FAILED(in.Strings(h.vnkosten, "Kostenänderungen"));
  ORMEL_RETURN_IF_FAILED(in.Check(h.vnkosten, CostChangeNumberProblem));
  ORMEL_RETURN_IF_FAILED(in.Strings(h.sfverbilligt, "verbilligte Sonderfertigkeiten"));
  ORMEL_RETURN_IF_FAILED(in.Check(h.sfverbilligt, BonusNumberProblem));
  ORMEL_RETURN_IF_FAILED(in.Int(h.somax, "das Sozialstatus-Maximum"));
  ORMEL_RETURN_IF_FAILED(in.Flag(h.gestreift, "das Merkmal gestreift"));
  ORMEL_RETURN_IF_FAILED(in.Strings(h.sonderregeln, "Sonderregeln"));
  ORMEL_RETURN_IF_FAILED(in.Check(h.sonderregeln, RuleNumberProblem));
  ORMEL_RETURN_IF_FAILED(in.Strings(h.besitz, "Besonderer Besitz"));
  ORMEL_RETURN_IF_FAILED(in.Line(h.marken, "die Marken"));
  ORMEL_RETURN_IF_FAILED(in.Line(h.tradition, "die Tradition"));
  for (int i = 0; i < kWertCount; ++i) ORMEL_RETURN_IF_FAILED(ReadValueLine(in, h.werte[i], kWertCodes[i]));
  ORMEL_RETURN_IF_FAILED(in.Int(h.vermoegen, "das Vermögen"));
  ORMEL_RETURN_IF_FAILED(in.Line(h.rasseName, "die Rasse"));
  ORMEL_RETURN_IF_FAILED(in.Line(h.kulturName, "die Kultur"));
  ORMEL_RETURN_IF_FAILED(in.Line(h.professionName, "die Profession"));
  ORMEL_RETURN_IF_FAILED(in.Int(h.groesseCm, "die Größe"));
  ORMEL_RETURN_IF_FAILED(in.Int(h.gewichtKg, "das Gewicht"));
  ORMEL_RETURN_IF_FAILED(in.Line(h.geburtsort, "der Geburtsort"));
  ORMEL_RETURN_IF_FAILED(in.Line(h.titel, "der Titel"));
  ORMEL_RETURN_IF_FAILED(in.Line(h.bogenVorlage, "die Bogenvorlage"));
  ORMEL_RETURN_IF_FAILED(in.Line(h.haarfarbe, "die Haarfarbe"));
  ORMEL_RETURN_IF_FAILED(in.Line(h.augenfarbe, "die Augenfarbe"));
  ORMEL_RETURN_IF_FAILED(in.Flag(h.maennlich, "das Geschlecht"));
  ORMEL_RETURN_IF_FAILED(in.Int(h.apGesamt, "die AP gesamt"));
  ORMEL_RETURN_IF_FAILED(in.Int(h.apKonto, "das AP-Konto"));
  ORMEL_RETURN_IF_FAILED(in.Int(h.gebMonat, "der Geburtsmonat"));
  ORMEL_RETURN_IF_FAILED(in.Int(h.gebTag, "der Geburtstag"));
  ORMEL_RETURN_IF_FAILED(in.Int(h.gebJahr, "das Geburtsjahr"));
  ORMEL_RETURN_IF_FAILED(in.Flag(h.vorHal, "die Zeitrechnung"));
  std::string art;
  ORMEL_RETURN_IF_FAILED(in.Line(art, "die Zauberart"));
  // The kind is recomputed from the advantages below; an empty line means none.
  h.zauberart = art.empty() ? 'N' : art[0];
  ORMEL_RETURN_IF_FAILED(in.Line(h.hauptRepr, "die Hauptrepräsentation"));
  ORMEL_RETURN_IF_FAILED(in.Strings(h.notizen, "Bemerkungen"));
  ORMEL_RETURN_IF_FAILED(in.Int(h.aspVerlust, "der AsP-Verlust"));
  if (v >= kFileVersion102) {
    ORMEL_RETURN_IF_FAILED(in.Line(h.gegenelemente, "die Gegenelemente"));
    ORMEL_RETURN_IF_FAILED(in.Line(h.namensRegion, "die Namensregion"));
  }
  return TStatus::Ok();
}

}  // namespace

TStatus LoadHero(theld& hero, const std::string& path, THeroLoadInfo* info) {
  THeroLoadInfo local;
  THeroLoadInfo& out = info ? *info : local;
  out = THeroLoadInfo();
  TRecordReader in;
  TStatus read = in.Open(path);
  if (read) read = ReadHeroLines(in, hero, out);
  if (read && Contains(hero.professionName, "Scharlatan") && !Contains(hero.marken, "SCH")) hero.marken += ",SCH";
  // The lists first, so that the computation sees the marks and maneuvers just read.
  hero.RebuildLists();
  hero.ComputeDerived();
  UpdateAllCosts(hero);
  hero.RebuildLists();
  return read;
}

}  // namespace ormel
