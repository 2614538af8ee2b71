// Bonus codes of templates: an element parsed and composed, a whole entry described and its
// placeholders expanded for a hero, on arbitrary input.
#include "catalog/displayname.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/wertecontainer.h"
#include "fuzz/fuzzsupport.h"
#include "rules/modprox.h"

using namespace ormel;

namespace {

// A hero holding a copy of every catalog talent, with a mother tongue and a second language.
const twertecontainer& FuzzHero() {
  static twertecontainer* hero = [] {
    auto* h = new twertecontainer;
    bool mother = false;
    for (int i = 0; i < Catalog().talente.count(); ++i) {
      auto* source = Catalog().talente.AtAs<TTalent>(i);
      TTalent* copy = h->AddTalent();
      copy->CopyFrom(*source);
      if (copy->id.rfind("L_", 0) == 0) {
        (mother ? copy->secondLanguage : copy->motherTongue) = true;
        mother = true;
      }
    }
    return h;
  }();
  return *hero;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnsureCatalog();
  const std::string entry = fuzz::FirstLine(fuzz::AsText(data, size));

  // Texts that carry no section sign of their own compose into a stable element.
  const Tbonus parsed = ParseBonus(entry);
  const std::string composed = ComposeBonus(parsed);
  bool plain = true;
  for (const std::string* part : {&parsed.code, &parsed.detail1, &parsed.detail2, &parsed.repr})
    plain = plain && part->find("\xC2\xA7") == std::string::npos;
  if (plain && ComposeBonus(ParseBonus(composed)) != composed) __builtin_trap();

  const TBonusNamer namer = [](const std::string& code, bool, bool) { return Catalog().DisplayName(code); };
  DescribeBonusWith(entry, false, false, namer);
  DescribeBonusWith(entry, true, true, namer);

  const twertecontainer& hero = FuzzHero();
  const TTalent* last = hero.talente.empty() ? nullptr : hero.talente.AtAs<TTalent>(0);
  ExpandBonusFor(hero, nullptr, Catalog(), entry);
  ExpandBonusFor(hero, last, Catalog(), entry);
  return 0;
}
