/*
 * Reads and writes a spell in two backslash-separated layouts and answers questions about its
 * representations and features. ReadLine parses the six-field catalog layout when no hero catalog
 * is given; otherwise it hands the line to ReadRecord, which finds the spell by ID, copies it with
 * CopyFrom and then sets the hero's own fields. WriteLine produces the seven fields in the order
 * ReadRecord expects, so the two must change together. A failed read can leave the item partly
 * filled.
 */
#include "catalog/zauber.h"

#include "base/encoding.h"
#include "catalog/fields.h"
#include "catalog/tables.h"
#include "catalog/wertecontainer.h"

namespace ormel {

TStatus TZauber::ReadLine(const std::string& line, const twertecontainer* heroCatalog, int) {
  if (heroCatalog) return ReadRecord(line, *heroCatalog);
  CopyFrom(TZauber());  // a catalog line starts from a clean item, with no representations
  // CopyFrom does not touch the details, so they are cleared separately.
  detail1.clear();
  detail2.clear();
  TFields f(line, '\\');
  // id, name, check, features, column, representations
  ORMEL_RETURN_IF_FAILED(f.AtLeast(6));
  id = f.text(1);
  name = f.text(2);
  probe = f.text(3);
  features = f.text(4);
  ORMEL_RETURN_IF_FAILED(f.FirstChar(5, column));
  // "A:B;5&C;3" gives two entries: rep "A", as "B", spread 5, and rep "C", empty as, spread 3.
  // Entries before a faulty one stay in the list when the read fails.
  for (const std::string& entry : Split(f.text(6), '&')) {
    size_t semi = entry.find(';');
    if (semi == std::string::npos) return TStatus::Fail("Repräsentation \"" + entry + "\" ohne \";\"");
    TSubRep sub;
    std::string part = entry.substr(0, semi);
    size_t colon = part.find(':');
    if (colon == std::string::npos) {
      sub.rep = part;
    } else {
      sub.rep = part.substr(0, colon);
      sub.as = part.substr(colon + 1);
    }
    int spread = 0;
    std::string why;
    if (!ParseFileInt(entry.substr(semi + 1), spread, &why)) {
      if (IsOutOfRangeNumber(entry.substr(semi + 1))) return TStatus::Fail("Verbreitung: " + why);
      return TStatus::Fail("Verbreitung \"" + entry.substr(semi + 1) + "\" ist keine ganze Zahl");
    }
    sub.spread = spread;
    representations.push_back(sub);
  }
  houseSpell = false;
  return TStatus::Ok();
}

TStatus TZauber::ReadRecord(const std::string& line, const twertecontainer& catalog) {
  TFields f(line, '\\');
  // The lookup comes before the field count, so a short record with an unknown ID is reported as
  // an unknown spell.
  const TZauber* source = catalog.FindSpell(f.text(1));
  if (!source) return TStatus::Fail("unbekannter Zauber \"" + f.text(1) + "\"");
  CopyFrom(*source);
  // The hero's spell starts as a copy made for a hero starts (AddSpellCopy); the record fills in
  // the rest.
  value.Reset();
  costFactor1 = costFactor2 = 1.0;
  ORMEL_RETURN_IF_FAILED(f.AtLeast(7));
  representation = f.text(2);
  active = f.text(3) == "1";
  houseSpell = f.text(4) == "1";
  ORMEL_RETURN_IF_FAILED(f.Int(5, value.base));
  ORMEL_RETURN_IF_FAILED(f.Int(6, value.current));
  ORMEL_RETURN_IF_FAILED(f.Int(7, value.maximum));
  return TStatus::Ok();
}

std::string TZauber::WriteLine() const {
  return id + "\\" + representation + "\\" + (active ? "1" : "0") + "\\" + (houseSpell ? "1" : "0") + "\\" +
         std::to_string(value.base) + "\\" + std::to_string(value.current) + "\\" + std::to_string(value.maximum);
}

// Members are listed by hand: one left out here would not reach the hero's copy in ReadRecord.
void TZauber::CopyFrom(const TZauber& o) {
  representation = o.representation;
  features = o.features;
  id = o.id;
  name = o.name;
  probe = o.probe;
  column = o.column;
  active = o.active;
  houseSpell = o.houseSpell;
  representations = o.representations;
  value = o.value;
  costFactor1 = o.costFactor1;
  costFactor2 = o.costFactor2;
}

// Only rep is compared, as is ignored; with several entries for the same rep, one with enough
// spread suffices.
bool TZauber::KnownIn(const std::string& rep, int minSpread) const {
  for (const auto& r : representations) {
    if (r.rep == rep && r.spread >= minSpread) return true;
  }
  return false;
}

std::string TZauber::FeatureNames(bool shortNames) const {
  std::string out;
  for (const std::string& feature : Split(features, '&')) {
    // A code without a table row adds nothing, so the result can be empty, which the check before
    // pop_back allows for.
    for (const TMerkmal& row : Tables().merkmale) {
      if (row.code != feature) continue;
      out += (shortNames ? CharSubstr(row.name, 0, 4) : row.name) + ",";
    }
  }
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace ormel
