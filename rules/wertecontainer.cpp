/*
 * Finds typed entries in a container's lists and appends new ones. A finder hands out the held
 * entry itself, so a change made through the pointer changes the container. An adder gives the
 * list a default-made object and returns the same pointer for the caller to fill. The joined
 * strings such as vnliste are not touched here, which is why AcquireVN calls RebuildVNList after
 * AddVN.
 */
#include "rules/wertecontainer.h"

#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"

namespace ormel {

twertecontainer::twertecontainer() = default;
twertecontainer::~twertecontainer() = default;

TTalent* twertecontainer::FindTalent(const std::string& id) const { return talente.FindAs<TTalent>(id); }
TZauber* twertecontainer::FindSpell(const std::string& id) const { return zauber.FindAs<TZauber>(id); }
TVN* twertecontainer::FindVN(const std::string& id, const std::string& detail1) const {
  return vn.FindAs<TVN>(id, detail1);
}
TSF* twertecontainer::FindSF(const std::string& id, const std::string& detail1, const std::string& detail2,
                             bool activeOnly) const {
  TSF* found = sf.FindAs<TSF>(id, detail1, detail2);
  // The test covers just the one entry found: an unsatisfied match gives null, the same as no
  // match.
  if (found && activeOnly && !found->satisfied) return nullptr;
  return found;
}
TManoever* twertecontainer::FindManeuver(const std::string& id) const { return manoever.FindAs<TManoever>(id); }

TTalent* twertecontainer::AddTalent() { auto* t = new TTalent; talente.Add(t); return t; }
TZauber* twertecontainer::AddSpell() { auto* z = new TZauber; zauber.Add(z); return z; }
TVN* twertecontainer::AddVN() { auto* v = new TVN; vn.Add(v); return v; }
TSF* twertecontainer::AddSF() { auto* s = new TSF; sf.Add(s); return s; }
TManoever* twertecontainer::AddManeuver() { auto* m = new TManoever; manoever.Add(m); return m; }

}  // namespace ormel
