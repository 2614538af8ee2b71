/*
 * Fills a maneuver from a catalog line cut at backslashes, or from a hero record, whose ID is
 * looked up in the catalog so that values can be copied from the item found.
 */
#include "catalog/manoever.h"

#include "catalog/fields.h"
#include "catalog/tables.h"
#include "catalog/wertecontainer.h"

namespace ormel {

TStatus TManoever::ReadLine(const std::string& line, const twertecontainer* heroCatalog, int) {
  if (heroCatalog) {
    // The hero record is the ID alone.
    const TManoever* source = heroCatalog->FindManeuver(line);
    if (!source) return TStatus::Fail("unbekanntes Manöver \"" + line + "\"");
    CopyFrom(*source);
    return TStatus::Ok();
  }
  // Resetting first keeps values of an earlier read from surviving a failed one.
  CopyFrom(TManoever());
  maneuverNote.clear();
  TFields f(line, '\\');
  // id, name, note, AP [, styles]
  ORMEL_RETURN_IF_FAILED(f.AtLeast(4));
  id = f.text(1);
  name = f.text(2);
  maneuverNote = f.text(3);
  // A failure here comes after the ID, name and note are set, so the item is then only partly
  // filled.
  ORMEL_RETURN_IF_FAILED(f.Int(4, ap));
  styles = f.text(5);
  fixed = false;
  return TStatus::Ok();
}

std::string TManoever::WriteLine() const { return id; }

void TManoever::CopyFrom(const TManoever& o) {
  id = o.id;
  name = o.name;
  styles = o.styles;
  ap = o.ap;
  fixed = o.fixed;
}

}  // namespace ormel
