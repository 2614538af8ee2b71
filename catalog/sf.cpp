/*
 * Reads special abilities and rituals from catalog lines, and a hero's copies of them from hero
 * records, and writes such records back. ReadLine chooses the form by whether a hero catalog is
 * passed. A record holds only the id and the hero's own values, so ReadRecord copies the rest from
 * the catalog item, which must therefore be loaded first.
 */
#include "catalog/sf.h"

#include "catalog/displayname.h"
#include "catalog/fields.h"
#include "catalog/tables.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"

namespace ormel {

TSF::TSF() = default;
// Defined here because destroying the unique_ptr needs the complete TVoraussetzung, which the
// header only declares.
TSF::~TSF() = default;

TStatus TSF::ReadLine(const std::string& line, const twertecontainer* heroCatalog, int) {
  if (heroCatalog) return ReadRecord(line, *heroCatalog);
  CopyFrom(TSF());  // a catalog line starts from a clean item
  TFields f(line, '\\');
  if (f.count() == 0) return TStatus::Fail("leere Zeile");
  id = f.text(1);
  if (StartsWith(id, "SF")) {
    // Special ability: id, repeatable mark, name, prerequisite, AP, hero types, note, category
    ORMEL_RETURN_IF_FAILED(f.AtLeast(8));
    repeatable = !f.text(2).empty();
    name = f.text(3);
    prerequisite = std::make_unique<TVoraussetzung>(f.text(4));
    ORMEL_RETURN_IF_FAILED(f.Int(5, ap));
    heroTypes = f.text(6);
    note = f.text(7);
    ORMEL_RETURN_IF_FAILED(f.FirstChar(8, category));
    return TStatus::Ok();
  }
  // Ritual: id, group, name, prerequisite, AP [, note [, check attributes]]
  ORMEL_RETURN_IF_FAILED(f.AtLeast(5));
  ritualGroup = f.text(2);
  name = f.text(3);
  prerequisite = std::make_unique<TVoraussetzung>(f.text(4));
  ORMEL_RETURN_IF_FAILED(f.Int(5, ap));
  // Both fields are optional, so the count check above stops at 5.
  ritualNote = f.text(6);
  ritualProbe = f.text(7);
  // Ritual lines have no field for hero types, so each ritual gets this fixed set; `category`
  // stays 0 from the reset.
  heroTypes = "NZVH";
  return TStatus::Ok();
}

TStatus TSF::ReadRecord(const std::string& line, const twertecontainer& catalog) {
  TFields f(line, '\\');
  const TSF* source = catalog.FindSF(f.text(1), {}, {}, false);
  if (!source) return TStatus::Fail("unbekannte Sonderfertigkeit \"" + f.text(1) + "\"");
  CopyFrom(*source);
  // `category` is already that of the catalog item copied above. Field 2 then names the ritual; if
  // it is not found, the copied check attributes stay.
  if (category == 'R' && f.has(2)) {
    // An ability standing for one ritual takes over that ritual's check attributes.
    if (const TSF* ritual = catalog.FindSF(f.text(2), {}, {}, false)) ritualProbe = ritual->ritualProbe;
  }
  // Checked after the lookup, so an unknown id is reported as such even when the record is short.
  ORMEL_RETURN_IF_FAILED(f.AtLeast(5));
  detail1 = f.text(2);
  detail2 = f.text(3);
  fixed = f.text(4) == "1";
  ORMEL_RETURN_IF_FAILED(f.Int(5, points));
  return TStatus::Ok();
}

std::string TSF::WriteLine() const {
  // The field order must match ReadRecord: id, two details, fixed mark, points.
  return id + "\\" + detail1 + "\\" + detail2 + "\\" + (fixed ? "1" : "0") + "\\" + std::to_string(points);
}

void TSF::CopyFrom(const TSF& o) {
  id = o.id;
  name = o.name;
  detail1 = o.detail1;
  detail2 = o.detail2;
  points = o.points;
  ap = o.ap;
  repeatable = o.repeatable;
  fixed = o.fixed;
  // The parsed tree has a single owner, so the copy parses the source text anew and gets a tree of
  // its own.
  prerequisite = o.prerequisite ? std::make_unique<TVoraussetzung>(o.prerequisite->SourceText()) : nullptr;
  ritualProbe = o.ritualProbe;
  note = o.note;
  heroTypes = o.heroTypes;
  ritualNote = o.ritualNote;
  ritualGroup = o.ritualGroup;
  category = o.category;
  satisfied = o.satisfied;
}

std::string TSF::Description(const twertecontainer& names) const {
  std::string text = NameWithoutBracket(name);
  if (!detail1.empty()) text += ": " + names.DisplayName(detail1);
  if (!detail2.empty()) text += " (" + names.DisplayName(detail2) + ")";
  if (points != 0) text += " (" + std::to_string(points) + ")";
  return text;
}

std::string TSF::PrerequisiteText() const { return prerequisite ? prerequisite->SourceText() : std::string(); }

}  // namespace ormel
