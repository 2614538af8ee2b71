// Bonus entries and template index lines on arbitrary text: no crash; composing a parsed
// element is stable when its texts hold no marker of their own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "catalog/encoding.h"
#include "catalog/talent.h"
#include "rules/modprox.h"
#include "rules/wertecontainer.h"
#include "wizard/rkpindex.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static twertecontainer hero;
  static bool ready = [] {
    for (auto [id, group] : {std::pair{"L_GARE", 6}, {"T_KLET", 1}, {"S_KUSL", 7}}) {
      TTalent* t = hero.AddTalent();
      t->id = id;
      t->group = group;
      t->motherTongue = group == 6;
      t->script = "S_KUSL";
    }
    return true;
  }();
  (void)ready;
  std::string text = Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(data), size));
  Tbonus b = ParseBonus(text);
  std::string composed = ComposeBonus(b);
  // Texts that carry no section sign of their own compose into a stable element.
  bool plain = true;
  for (const std::string* part : {&b.code, &b.detail1, &b.detail2, &b.repr})
    plain = plain && part->find("\xC2\xA7") == std::string::npos;
  if (plain && ComposeBonus(ParseBonus(composed)) != composed) __builtin_trap();
  DescribeBonusWith(text, true, true, [](const std::string& code, bool, bool) { return code; });
  const TTalent* last = hero.talente.empty() ? nullptr : static_cast<const TTalent*>(hero.talente.At(0));
  ExpandBonusFor(hero, last, hero, text);
  TRKPLists lists;
  std::string reason;
  ParseIndexLine(text, lists, &reason);
  IndexSortKey(text);
  return 0;
}
