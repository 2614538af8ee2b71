#pragma once
// A small catalog and a hero in creation for the tests of steps 3 and 4: talents of every group
// the rules treat apart, three languages of two families, a few spells.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalog/talent.h"
#include "catalog/zauber.h"
#include "rules/enginefixture.h"
#include "rules/held.h"
#include "support/testsupport.h"
#include "wizard/step3model.h"
#include "wizard/step4model.h"
#include "wizard/wizardstate.h"

namespace ormel::test {

/// The fixture's cost table: column c (A = 0), row r holds (c + 1) * (r + 1) / 2.
inline double Cell(char column, int row) { return (column - 'A' + 1) * (row + 1) / 2.0; }

class TalentStep : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCatalog();
    CatTalent("T_SCHW", "Schwerter", kGroupCombat, 'D', "N");
    CatTalent("T_DOLC", "Dolche", kGroupCombat, 'D', "N");
    CatTalent("T_BOGE", "Bogen", kGroupCombat, 'D', "F");
    for (const char* id : {"T_ATHL", "T_KLET", "T_SCHL", "T_SCHW2", "T_SING", "T_TANZ", "T_ZECH"})
      CatTalent(id, std::string("Körper ") + id, 1, 'B', "MU/GE/KO");
    CatTalent("T_MAGK", "Magiekunde", kGroupKnowledge, 'B', "KL/KL/IN");
    CatTalent("T_RECH", "Rechnen", kGroupKnowledge, 'B', "KL/KL/IN");
    CatTalent("T_HOLZ", "Holzbearbeitung", kGroupCraft, 'B', "KL/FF/KK");
    Language("L_GARE", "Garethi", "Garethi-Familie");
    Language("L_BOSP", "Bosparano", "Garethi-Familie");
    Language("L_THOR", "Thorwalsch", "Nordisch");
    CatTalent("S_KUSL", "Kusliker Zeichen", kGroupScripts, 'A', "");
    for (const char* id : {"V_GEB", "V_VET", "V_VOZ", "N_UNB", "V_BES", "V_SCH"}) CatVN(id, id, 0);
    CatSpell("Z_ARCA", "Arkanum", 'G', "KL/KL/FF", "P_GIL");
    CatSpell("Z_BALS", "Balsam", 'C', "KL/IN/CH", "P_GIL");
    CatSpell("Z_FULM", "Fulminictus", 'D', "KL/GE/KO", "P_GIL");
    hero = std::make_unique<theld>(Catalog());
    hero->ResetAttributes();
    SetAttributes(*hero, {12, 12, 13, 12, 12, 12, 12, 12});
    hero->generierung = true;
    hero->professionName = "Magier";
    T("L_GARE").motherTongue = true;
    T("L_THOR").secondLanguage = true;
  }
  void TearDown() override { EXPECT_TRUE(dialogs.AllAnswersUsed()); }

  static void Language(const std::string& id, const std::string& name, const std::string& family) {
    CatTalent(id, name, 6, 'B', "")->family = family;
  }
  TTalent& T(const std::string& id) { return *hero->FindTalent(id); }
  TZauber& Z(const std::string& id) { return *hero->FindSpell(id); }
  /// Gives the hero a spell of the catalog with a profession part.
  TZauber& Spell(const std::string& id, int profession) {
    TZauber* z = hero->AddSpellCopy(id);
    z->value.profession = profession;
    return *z;
  }
  /// Starts step 3 in creation mode on the hero.
  TStep4Start Start() { return step3.StartCreation(*hero, wizard); }
  /// Chooses the talent's group and returns its row (the talent must be among the first 18).
  int Row(const std::string& id) {
    TTalent& t = T(id);
    step3.ChooseGroup(t.group);
    for (int r = 0; r < kTalentRows; ++r)
      if (step3.TalentAt(r) == &t) return r;
    ADD_FAILURE() << id << " is not shown";
    return -1;
  }
  TTalentRow RowOf(const std::string& id) {
    const int r = Row(id);
    return r < 0 ? TTalentRow{} : step3.View().rows[r];
  }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> t;
    for (const auto& p : dialogs.Prompts()) t.push_back(p.text);
    return t;
  }

  TScriptedDialogs dialogs;
  bool freeInput = false;
  TWizardState wizard;
  std::unique_ptr<theld> hero;
  TStep3Model step3{Catalog(), dialogs, freeInput};
  TStep4Model step4{dialogs, freeInput, step3.Spending()};
};

}  // namespace ormel::test
