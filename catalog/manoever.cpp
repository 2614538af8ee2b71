#include "catalog/manoever.h"

#include "catalog/fields.h"
#include "catalog/tables.h"
#include "catalog/wertecontainer.h"

namespace ormel {

bool TManoever::ReadLine(const std::string& line, bool catalog, int) {
  readError.clear();
  if (!catalog) {
    // The hero record is the ID alone.
    const TManoever* source = Catalog().FindManeuver(line);
    if (!source) return Fail("unbekanntes Manöver \"" + line + "\"");
    CopyFrom(*source);
    return true;
  }
  CopyFrom(TManoever());
  maneuverNote.clear();
  TFields f(line, '\\');
  // id, name, note, AP [, styles]
  if (!f.AtLeast(4)) return Fail(f.error);
  id = f.text(1);
  name = f.text(2);
  maneuverNote = f.text(3);
  if (!f.Int(4, ap)) return Fail(f.error);
  styles = f.text(5);
  fixed = false;
  return true;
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
