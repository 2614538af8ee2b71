/*
 * Reads advantages and disadvantages from catalog lines split at ";" and from hero records split
 * at "\", and writes the hero form back. A hero record starts as a copy of the catalog item with
 * the same id; the stored detail, maximum level, divisor and level then replace the copied ones.
 */
#include "catalog/vn.h"

#include "base/encoding.h"
#include "catalog/displayname.h"
#include "catalog/fields.h"
#include "catalog/tables.h"
#include "catalog/wertecontainer.h"

namespace ormel {

TStatus TVN::ReadLine(const std::string& line, const twertecontainer* heroCatalog, int) {
  if (heroCatalog) return ReadRecord(line, *heroCatalog);
  CopyFrom(TVN());  // a catalog line starts from a clean item
  // CopyFrom does not touch `detail2`, so the reset above leaves it standing.
  detail2.clear();
  TFields f(line, ';');
  // id; name; gp; type; max level; start level; divisor; opposite; excluded by; hero types [; upgrade]
  ORMEL_RETURN_IF_FAILED(f.AtLeast(10));
  id = f.text(1);
  name = f.text(2);
  ORMEL_RETURN_IF_FAILED(f.Int(3, gp));
  ORMEL_RETURN_IF_FAILED(f.NotEmpty(4));
  const std::string& type = f.text(4);
  // Indexing is valid because NotEmpty(4) has passed. Types other than "G..." and "E" leave both
  // flags false.
  if (type[0] == 'G') {
    gift = true;
    giftProbe = CharSubstr(type, 2);
  } else if (type == "E") {
    badTrait = true;
  }
  ORMEL_RETURN_IF_FAILED(f.Int(5, maxLevel));
  ORMEL_RETURN_IF_FAILED(f.Int(6, level));
  ORMEL_RETURN_IF_FAILED(f.Int(7, divisor));
  // Keeps the catalog's level; a hero record later replaces `level` but not this field.
  startLevel = level;
  // "-" marks an entry without an opposite and is stored as an empty string.
  opposite = f.text(8) == "-" ? std::string() : f.text(8);
  excludedBy = f.text(9);
  heroTypes = f.text(10);
  upgrade = f.text(11);
  return TStatus::Ok();
}

TStatus TVN::ReadRecord(const std::string& line, const twertecontainer& catalog) {
  TFields f(line, '\\');
  const TVN* source = catalog.FindVN(f.text(1), {});
  if (!source) return TStatus::Fail("unbekannter Vor- oder Nachteil \"" + f.text(1) + "\"");
  CopyFrom(*source);
  ORMEL_RETURN_IF_FAILED(f.AtLeast(5));
  detail1 = f.text(2);
  ORMEL_RETURN_IF_FAILED(f.Int(3, maxLevel));
  // Divisor comes before level here, while catalog lines have the level first.
  ORMEL_RETURN_IF_FAILED(f.Int(4, divisor));
  ORMEL_RETURN_IF_FAILED(f.Int(5, level));
  return TStatus::Ok();
}

std::string TVN::WriteLine() const {
  // Same order as ReadRecord expects: id, detail, maximum level, divisor, level.
  return id + "\\" + detail1 + "\\" + std::to_string(maxLevel) + "\\" + std::to_string(divisor) + "\\" +
         std::to_string(level);
}

void TVN::CopyFrom(const TVN& o) {
  id = o.id;
  name = o.name;
  gift = o.gift;
  badTrait = o.badTrait;
  fixed = o.fixed;
  lowerLimit = o.lowerLimit;
  maxLevel = o.maxLevel;
  level = o.level;
  gp = o.gp;
  divisor = o.divisor;
  startLevel = o.startLevel;
  giftProbe = o.giftProbe;
  detail1 = o.detail1;
  opposite = o.opposite;
  excludedBy = o.excludedBy;
  heroTypes = o.heroTypes;
  upgrade = o.upgrade;
}

std::string TVN::Description(const twertecontainer& names) const {
  std::string text = NameWithoutBracket(name);
  if (!detail1.empty()) text += ": " + names.DisplayName(detail1);
  if (!detail2.empty()) text += " (" + names.DisplayName(detail2) + ")";
  if (level != 0) text += " (" + std::to_string(level) + ")";
  return text;
}

}  // namespace ormel
