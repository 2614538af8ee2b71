#pragma once
// A small in-memory catalog for the rules engine tests: each test fills exactly the items it needs,
// into the program's catalog or into a catalog of its own (the helpers that take one first).
#include <gtest/gtest.h>

#include <string>

#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "catalog/zauber.h"
#include "rules/engineutil.h"
#include "rules/held.h"

namespace ormel::test {

/// Empties the catalog and its tables and fills the improvement cost table with known cells:
/// column c (A = 0), row r holds (c + 1) * (r + 1) / 2, so fractions of .5 appear in every odd product.
inline void ResetCatalog() {
  twertecontainer& c = Catalog();
  c.talente.Clear();
  c.zauber.Clear();
  c.vn.Clear();
  c.sf.Clear();
  c.manoever.Clear();
  Tables().Clear();
  for (int col = 0; col < 9; ++col)
    for (int row = 0; row < 32; ++row) Tables().skt[col][row] = (col + 1) * (row + 1) / 2.0;
  c.RebuildLists();
}

inline TTalent* CatTalent(twertecontainer& c, const std::string& id, const std::string& name, int group, char column,
                          const std::string& probe = "MU/KL/IN", int kind = 1) {
  auto* t = c.talente.Add(std::make_unique<TTalent>());
  t->id = id;
  t->name = name;
  t->group = group;
  t->column = column;
  t->probe = probe;
  t->kind = static_cast<int8_t>(kind);
  t->costFactor1 = t->costFactor2 = 1.0;
  c.RebuildTalentList();
  return t;
}
inline TTalent* CatTalent(const std::string& id, const std::string& name, int group, char column,
                          const std::string& probe = "MU/KL/IN", int kind = 1) {
  return CatTalent(Catalog(), id, name, group, column, probe, kind);
}

inline TVN* CatVN(twertecontainer& c, const std::string& id, const std::string& name, int gp, int level = 0) {
  auto* v = c.vn.Add(std::make_unique<TVN>());
  v->id = id;
  v->name = name;
  v->gp = gp;
  v->level = level;
  v->divisor = 1;
  v->heroTypes = "NVHZ";
  c.RebuildVNList();
  return v;
}
inline TVN* CatVN(const std::string& id, const std::string& name, int gp, int level = 0) {
  return CatVN(Catalog(), id, name, gp, level);
}

inline TSF* CatSF(twertecontainer& c, const std::string& id, const std::string& name, int ap,
                  const std::string& heroTypes = "NVHZ") {
  auto* s = c.sf.Add(std::make_unique<TSF>());
  s->id = id;
  s->name = name;
  s->ap = ap;
  s->heroTypes = heroTypes;
  s->category = 'A';
  c.RebuildSFList();
  return s;
}
inline TSF* CatSF(const std::string& id, const std::string& name, int ap, const std::string& heroTypes = "NVHZ") {
  return CatSF(Catalog(), id, name, ap, heroTypes);
}

inline TZauber* CatSpell(twertecontainer& c, const std::string& id, const std::string& name, char column,
                         const std::string& probe, const std::string& rep, const std::string& features = {}) {
  auto* z = c.zauber.Add(std::make_unique<TZauber>());
  z->id = id;
  z->name = name;
  z->column = column;
  z->probe = probe;
  z->representation = rep;
  z->features = features;
  c.RebuildSpellList();
  return z;
}
inline TZauber* CatSpell(const std::string& id, const std::string& name, char column, const std::string& probe,
                         const std::string& rep, const std::string& features = {}) {
  return CatSpell(Catalog(), id, name, column, probe, rep, features);
}

/// Gives the hero a copy of an advantage or disadvantage of its catalog (with optional detail and level).
inline TVN* GiveVN(theld& h, const std::string& id, const std::string& detail1 = {}, int level = -1) {
  auto* v = h.vn.Add(std::make_unique<TVN>());
  if (const TVN* cat = h.catalog().FindVN(id))
    v->CopyFrom(*cat);
  else {
    v->id = id;
    v->name = id;
  }
  v->detail1 = detail1;
  if (level >= 0) v->level = level;
  h.RebuildVNList();
  return v;
}

/// Gives the hero a special ability (a copy from its catalog when the catalog knows it).
inline TSF* GiveSF(theld& h, const std::string& id, const std::string& detail1 = {}, const std::string& detail2 = {}) {
  auto* s = h.sf.Add(std::make_unique<TSF>());
  if (const TSF* cat = h.catalog().FindSF(id))
    s->CopyFrom(*cat);
  else {
    s->id = id;
    s->name = id;
  }
  s->detail1 = detail1;
  s->detail2 = detail2;
  h.RebuildSFList();
  return s;
}

/// Sets the attribute bases MU, KL, IN, CH, FF, GE, KO, KK (and SO) at once.
inline void SetAttributes(theld& h, std::initializer_list<int> bases) {
  int i = 0;
  for (int b : bases) h.werte[i++].base = b;
}

}  // namespace ormel::test
