// Regression tests for faults the fuzz targets found in readers of outside input.
#include <gtest/gtest.h>

#include <string>

#include "catalog/prerequisite.h"
#include "catalog/talent.h"
#include "catalog/textutil.h"
#include "catalog/wertecontainer.h"
#include "rules/modprox.h"

using namespace ormel;

namespace {

TTalent* AddLanguage(twertecontainer& c, const std::string& id) {
  TTalent* t = c.AddTalent();
  t->id = id;
  t->name = id;
  t->group = kGroupLanguages;
  return t;
}

}  // namespace

// "[L_*]" joined by "&" twenty times multiplied the hero's languages to 3^20 alternatives and
// exhausted memory. The expansion now ends at its limit, and small products stay complete.
TEST(FuzzFindings, PlaceholderProductIsLimited) {
  twertecontainer catalog;
  twertecontainer hero;
  AddLanguage(hero, "L_GARE");
  AddLanguage(hero, "L_TULA");
  AddLanguage(hero, "L_THOR");

  const std::string two = ExpandBonusFor(hero, nullptr, catalog, "[L_*]&[L_*]");
  EXPECT_EQ(Split(two, '|').size(), 9u) << two;
  EXPECT_NE(two.find("L_TULA&L_THOR"), std::string::npos) << two;

  std::string entry = "[L_*]";
  for (int i = 1; i < 20; ++i) entry += "&[L_*]";
  const std::string many = ExpandBonusFor(hero, nullptr, catalog, entry + "|T_KLET");
  const TStrings alternatives = Split(many, '|');
  EXPECT_EQ(alternatives.size(), kMaxExpandedAlternatives);
  EXPECT_EQ(Split(alternatives.front(), '&').size(), 20u);
}

// "#0;&()" was written back as "#0&()", where the "#0" then named the group "()", and in
// "#0&(#|())#|()" the group glued to the "#" vanished on writing back. Writing back is now stable
// and a group glued to other text keeps the text as it stands.
TEST(FuzzFindings, PrerequisiteWithStrayHashIsWrittenBackStably) {
  for (const std::string source : {"#0;&()", "#0&(#|())#|()", "(eA)x|eB", "#1;;&(eA)&(eB)", "#0&(eA)"}) {
    TVoraussetzung p(source);
    const std::string written = p.SourceText();
    EXPECT_EQ(TVoraussetzung(written).SourceText(), written) << source;
    EXPECT_FALSE(p.Warnings().empty()) << source;
  }
  for (const std::string glued : {"#0&(#|())#|()", "(eA)x|eB"}) EXPECT_EQ(TVoraussetzung(glued).SourceText(), glued);
  EXPECT_EQ(TVoraussetzung("((eA))&eB|").SourceText(), "(eA)&eB");
}
