/*
 * Refills the global catalog and tables with a small fixed set of entries, so that model tests can
 * expect exact identifiers, names and list orders. The one function starts from ResetCatalog, adds
 * entries through the Cat helpers and by hand, and then assigns four of the tables outright.
 * Because this state is global, a fixture has to call it again before each test.
 */
#pragma once
// A small catalog for the template editor's models: a few talents of several groups, advantages,
// special abilities, a maneuver, spells and the tables the editors list.
#include "catalog/manoever.h"
#include "rules/enginefixture.h"

namespace ormel::test {

// The tests spell out whole choice lists, so an added or renamed entry changes their expectations:
// a third talent in kGroupNature would appear beside Fährtensuchen and Wildnisleben.
inline void FillTemplateCatalog() {
  ResetCatalog();
  CatTalent("T_SCHW", "Schwerter", kGroupCombat, 'D', "A", 0);
  CatTalent("T_RAUF", "Raufen", kGroupCombat, 'C', "A", 0);
  CatTalent("T_KLET", "Klettern", kGroupPhysical, 'D', "MU/GE/KK", 0);
  CatTalent("T_AKRO", "Akrobatik", kGroupPhysical, 'D', "MU/GE/KK", 1);
  CatTalent("T_WILD", "Wildnisleben", kGroupNature, 'C', "IN/GE/KO", 0);
  CatTalent("T_FAEH", "Fährtensuchen", kGroupNature, 'C', "KL/IN/KO", 0);
  CatTalent("T_SCHM", "Schmieden", kGroupCraft, 'B', "FF/KO/KK", 0);
  CatTalent("L_GARE", "Garethi", kGroupLanguages, 'A', "KL/IN/CH", 0);
  CatTalent("L_TULA", "Tulamidya", kGroupLanguages, 'A', "KL/IN/CH", 0);
  CatTalent("S_KUKR", "Kusliker Zeichen", kGroupScripts, 'A', "KL/KL/FF", 0);
  CatVN("V_GLU", "Glück", 6);
  CatVN("V_BTA", "Begabung für Talent", 3);
  CatVN("V_HEI", "Herausragende Eigenschaft", 8, 1);
  CatVN("V_BTG", "Begabung für Talentgruppe", 20);
  CatVN("N_ARR", "Arroganz", -1, 5)->maxLevel = 12;
  CatVN("N_MIE", "Miserable Eigenschaft", -8);
  CatVN("N_STU", "Stubenhocker", -7);
  // Only bad traits have a level divisor.
  for (TVN& v : Catalog().vn.As<TVN>()) v.divisor = 0;
  CatSF("SF_KULT", "Kulturkunde [...]", 50);
  CatSF("SF_WLGL", "Waffenloser Kampfstil", 100);
  CatSF("SF_RUES1", "Rüstungsgewöhnung I", 150);
  // The list expected for mode 4 holds the three SF_ entries and the maneuver but not this one, so
  // it shows that the ritual is filtered out.
  CatSF("RT_TEST", "Ein Ritual", 50);
  auto* m = Catalog().manoever.Add(std::make_unique<TManoever>());
  m->id = "MV_FINT";
  m->name = "Finte";
  Catalog().RebuildMarkList();
  CatSpell("Z_FLAM", "Flammenstrahl", 'D', "MU/KL/CH", "P_MAG", "M_E_FUER");
  CatSpell("Z_BAND", "Bannbaladin", 'B', "IN/CH/CH", "P_MAG", "M_EINF");
  Tables().traditionen = {{"TR_GIL", "Gildenmagier"}, {"TR_ELF", "Elfische Zauberweber"}};
  Tables().marken = {{"GIL", "Gildenmagie"}, {"HEL", "Heldentum"}, {"ELF", "Elfenmagie"}};
  Tables().repr = {{"P_MAG", "Gildenmagisch"}, {"P_ELF", "Elfisch"}};
  Tables().ruestungen = {{"R_KETT", "Kettenhemd"}, {"R_LEDE", "Lederzeug"}};
}

}  // namespace ormel::test
