#include <gtest/gtest.h>

#include <map>
#include <random>

#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"

using namespace ormel;

namespace {

// A hero stand-in: a value container for the items plus a table of numeric values.
class FakeHero {
 public:
  FakeHero()
      : subject_(container_, [this](const std::string& code) -> std::optional<int32_t> {
          auto it = values_.find(code);
          if (it == values_.end()) return std::nullopt;
          return it->second;
        }) {}

  FakeHero& Value(const std::string& code, int value) {
    values_[code] = value;
    return *this;
  }
  FakeHero& VN(const std::string& id) {
    auto* v = container_.AddVN();
    v->id = id;
    container_.RebuildLists();
    return *this;
  }
  FakeHero& SF(const std::string& id, const std::string& detail1 = {}) {
    auto* s = container_.AddSF();
    s->id = id;
    s->detail1 = detail1;
    container_.RebuildLists();
    return *this;
  }
  const IPrereqSubject& Subject() const { return subject_; }
  twertecontainer& Container() { return container_; }

 private:
  twertecontainer container_;
  std::map<std::string, int> values_;
  TContainerSubject subject_;
};

bool Met(const std::string& text, const FakeHero& hero, bool leniency = false) {
  TVoraussetzung p(text);
  return p.IsMet(hero.Subject(), leniency);
}

std::string Reasons(const std::string& text, const FakeHero& hero, bool leniency = false) {
  TVoraussetzung p(text);
  std::string reasons;
  p.IsMetWithReasons(hero.Subject(), leniency, reasons);
  EXPECT_EQ(reasons, p.gruende);
  return reasons;
}

// Names for DisplayText come from the catalog: fill a few and clear them afterwards.
class PrereqDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    Clear();
    auto* t = Catalog().AddTalent();
    t->id = "T_RAUF";
    t->name = "Raufen";
    auto* v = Catalog().AddVN();
    v->id = "V_VOZ";
    v->name = "Vollzauberer";
    auto* s = Catalog().AddSF();
    s->id = "SF_AUSW1";
    s->name = "Ausweichen I";
    Tables().merkmale = {{"M_E_FUER", "Feuer", 1}};
    Catalog().RebuildLists();
  }
  void TearDown() override { Clear(); }
  static void Clear() {
    Catalog().talente.Clear();
    Catalog().vn.Clear();
    Catalog().sf.Clear();
    Catalog().RebuildLists();
    Tables().Clear();
  }
  static std::string Display(const std::string& text) { return TVoraussetzung(text).DisplayText(Catalog()); }
};

}  // namespace

TEST(Prerequisite, EmptyTextIsAlwaysMet) {
  FakeHero hero;
  TVoraussetzung p("");
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(p.Root(), nullptr);
  EXPECT_TRUE(p.IsMet(hero.Subject(), false));
  EXPECT_EQ(p.gruende, "");
  EXPECT_EQ(p.SourceText(), "");
  EXPECT_EQ(p.DisplayText(Catalog()), "");
  EXPECT_TRUE(p.Warnings().empty());
}

TEST(Prerequisite, OrSplitsBeforeAndAndBothNestToTheRight) {
  TVoraussetzung p(">MU;12&>KL;12|eSF_AUSW1");
  const TVorausKnoten* root = p.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->blatt);
  EXPECT_EQ(root->op, '|');
  ASSERT_EQ(root->links->op, '&');
  EXPECT_EQ(root->links->links->op, '>');
  EXPECT_EQ(root->links->links->operanden[0], "MU");
  EXPECT_EQ(root->links->links->operanden[1], "12");
  EXPECT_EQ(root->links->rechts->operanden[0], "KL");
  EXPECT_TRUE(root->rechts->blatt);
  EXPECT_EQ(root->rechts->op, 'e');
  EXPECT_EQ(root->rechts->operanden[0], "SF_AUSW1");
  EXPECT_EQ(p.SourceText(), ">MU;12&>KL;12|eSF_AUSW1");
  EXPECT_TRUE(p.Warnings().empty());

  TVoraussetzung chain("eA|eB|eC");
  ASSERT_EQ(chain.Root()->op, '|');
  EXPECT_EQ(chain.Root()->links->operanden[0], "A");
  EXPECT_EQ(chain.Root()->rechts->op, '|');
  EXPECT_EQ(chain.Root()->rechts->rechts->operanden[0], "C");

  FakeHero hero;
  hero.Value("MU", 13).Value("KL", 12);
  EXPECT_FALSE(p.IsMet(hero.Subject(), false));
  EXPECT_EQ(p.gruende, ",KL,SF_AUSW1");
  hero.SF("SF_AUSW1");
  EXPECT_TRUE(p.IsMet(hero.Subject(), false));
  EXPECT_EQ(p.gruende, ",KL");  // the failed left side of "|" keeps its reason
}

TEST(Prerequisite, GroupIsOneOperand) {
  TVoraussetzung p("(>MU;12|>GE;12)&>KO;10");
  ASSERT_EQ(p.Groups().size(), 1u);
  const TVorausKnoten* root = p.Root();
  ASSERT_EQ(root->op, '&');
  EXPECT_TRUE(root->links->klammer);
  EXPECT_EQ(root->links, p.Groups()[0]);
  EXPECT_EQ(root->links->op, '|');
  EXPECT_FALSE(root->rechts->klammer);
  EXPECT_EQ(p.SourceText(), "(>MU;12|>GE;12)&>KO;10");

  struct Case {
    int mu, ge, ko;
    bool met;
    const char* reasons;
  };
  const Case cases[] = {
      {13, 8, 11, true, ""},         {8, 13, 11, true, ",MU"},      {13, 13, 10, false, ",KO"},
      {12, 12, 11, false, ",MU,GE"}, {8, 8, 8, false, ",MU,GE,KO"},
  };
  for (const Case& k : cases) {
    FakeHero hero;
    hero.Value("MU", k.mu).Value("GE", k.ge).Value("KO", k.ko);
    std::string reasons;
    EXPECT_EQ(p.IsMetWithReasons(hero.Subject(), false, reasons), k.met) << k.mu << " " << k.ge << " " << k.ko;
    EXPECT_EQ(reasons, k.reasons);
  }
}

TEST_F(PrereqDisplay, DisplayText) {
  struct Case {
    const char* source;
    const char* display;
  };
  const Case cases[] = {
      {"(>MU;12|>GE;12)&>KO;10", "(Mut>12 oder Gewandheit>12); Konstitution>10"},
      {">KK;12", "Körperkraft>12"},
      {"<KL;MU", "Klugheit<Mut"},
      {"!V_VOZ", "nicht Vollzauberer"},
      {"eSF_AUSW1", "Ausweichen I"},
      {"~MU;10;12", "Mut 10-12"},
      {">T_RAUF;5|eSF_MERK[M_E_FUER]", "Raufen>5 oder SF_MERK (Feuer)"},
      {"xMU;12&>MU;-3", "; Mut>-3"},  // an unknown operator shows as nothing
      {"((eV_VOZ|eSF_AUSW1)&>MU;12)|!T_RAUF", "((Vollzauberer oder Ausweichen I); Mut>12) oder nicht Raufen"},
      {"#4", ""},
      {"", ""},
  };
  for (const Case& k : cases) EXPECT_EQ(Display(k.source), k.display) << k.source;
}

TEST(Prerequisite, LeniencyPassesTalentComparisonsOnly) {
  FakeHero hero;
  hero.Value("T_RAUF", 0).Value("MU", 10);
  EXPECT_TRUE(Met(">T_RAUF;5", hero, true));
  EXPECT_EQ(Reasons(">T_RAUF;5", hero, true), "");
  EXPECT_FALSE(Met(">T_RAUF;5", hero, false));
  EXPECT_EQ(Reasons(">T_RAUF;5", hero, false), ",T_RAUF");
  // A talent in any operand counts; "e" and "!" are never lenient.
  EXPECT_TRUE(Met("<5;T_RAUF", hero, true));
  EXPECT_TRUE(Met("~MU;T_RAUF;T_RAUF", hero, true));
  EXPECT_FALSE(Met(">MU;12", hero, true));
  EXPECT_FALSE(Met("eT_NICHT", hero, true));
  TVoraussetzung p(">T_RAUF;5");
  p.IsMet(hero.Subject(), true);
  EXPECT_TRUE(p.nachsicht);
  p.IsMet(hero.Subject(), false);
  EXPECT_FALSE(p.nachsicht);
}

TEST(Prerequisite, PresenceAndAbsence) {
  FakeHero without;
  FakeHero with;
  with.VN("V_VOZ");
  EXPECT_TRUE(Met("!V_VOZ", without));
  EXPECT_EQ(Reasons("!V_VOZ", without), "");
  EXPECT_FALSE(Met("!V_VOZ", with));
  EXPECT_EQ(Reasons("!V_VOZ", with), ",V_VOZ");
  EXPECT_TRUE(Met("eV_VOZ", with));
  EXPECT_FALSE(Met("eV_VOZ", without));
  EXPECT_EQ(Reasons("eV_VOZ", without), ",V_VOZ");
  // Has is a prefix test: "V_VO" is present for a hero with "V_VOZ".
  EXPECT_TRUE(Met("eV_VO", with));
}

TEST(Prerequisite, RangeIsInclusive) {
  for (int mu = 7; mu <= 15; ++mu) {
    FakeHero hero;
    hero.Value("MU", mu);
    EXPECT_EQ(Met("~MU;10;12", hero), mu >= 10 && mu <= 12) << mu;
    EXPECT_EQ(Met(">MU;10", hero), mu > 10) << mu;
    EXPECT_EQ(Met("<MU;10", hero), mu < 10) << mu;
  }
  FakeHero hero;
  EXPECT_EQ(Reasons("~MU;10;12", hero), ",MU");
}

TEST(Prerequisite, OperandValues) {
  FakeHero hero;
  hero.Value("MU", 14).Value("T_RAUF", 0).VN("V_VOZ").SF("SF_MERK", "M_E_FUER");
  struct Case {
    const char* operand;
    int32_t value;
  };
  const Case cases[] = {
      {"12", 12},
      {"-3", -3},
      {"+4", 4},
      {"MU", 14},
      {"T_RAUF", 0},
      {"V_VOZ", 0},
      {"SF_MERK", 0},
      {"SF_MERK[M_E_FUER]", 0},
      {"SF_MERK[M_E_WASS]", kAbsent},
      {"KL", kAbsent},
      {"12a", kAbsent},
      {"99999999999", kAbsent},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(TVoraussetzung::OperandValue(hero.Subject(), k.operand), k.value) << k.operand;
  }
  // Absent codes compare as -999999: "<" against anything held is met, "e" fails.
  EXPECT_TRUE(Met("<KL;-5", hero));
  EXPECT_FALSE(Met("eSF_MERK[M_E_WASS]", hero));
  EXPECT_TRUE(Met("eSF_MERK[M_E_FUER]", hero));
}

TEST(Prerequisite, UnknownOperatorFailsWithoutReason) {
  FakeHero hero;
  hero.Value("MU", 14);
  TVoraussetzung p("xMU;12&>MU;20");
  EXPECT_FALSE(p.IsMet(hero.Subject(), false));
  EXPECT_EQ(p.gruende, ",MU");  // only the ">" leaf names its operand
  EXPECT_EQ(p.SourceText(), "xMU;12&>MU;20");
  EXPECT_FALSE(p.Warnings().empty());
  EXPECT_TRUE(Met("xMU|>MU;12", hero));
  // Any byte may stand in the operator's place, a NUL byte too, and is written back.
  const std::string nul("\0MU&eMU", 7);
  TVoraussetzung q(nul);
  EXPECT_FALSE(q.IsMet(hero.Subject(), false));
  EXPECT_EQ(q.SourceText(), nul);
}

TEST(Prerequisite, ReplaceComparand) {
  TVoraussetzung p(">MU;12&(<MU;5|~MU;1;2)&>KL;12&eMU");
  p.ReplaceComparand("MU", "14");
  EXPECT_EQ(p.SourceText(), ">MU;14&(<MU;14|~MU;1;2)&>KL;12&eMU");
  FakeHero hero;
  hero.Value("MU", 13).Value("KL", 13).Value("T_RAUF", 0);
  TVoraussetzung q(">MU;12");
  EXPECT_TRUE(q.IsMet(hero.Subject(), false));
  q.ReplaceComparand("MU", "13");
  EXPECT_FALSE(q.IsMet(hero.Subject(), false));
  q.ReplaceComparand("KL", "1");  // no leaf on KL: nothing changes
  EXPECT_EQ(q.SourceText(), ">MU;13");
  // A comparand that names a talent makes the leaf lenient.
  q.ReplaceComparand("MU", "T_RAUF");
  EXPECT_TRUE(q.IsMet(hero.Subject(), false));  // 13 > 0
  hero.Value("MU", -1);
  EXPECT_TRUE(q.IsMet(hero.Subject(), true));
}

TEST(Prerequisite, ReparseReplacesTheTree) {
  TVoraussetzung p("(eA|eB)");
  p.Parse(">MU;3");
  EXPECT_EQ(p.text, ">MU;3");
  EXPECT_TRUE(p.Groups().empty());
  EXPECT_EQ(p.SourceText(), ">MU;3");
  p.Parse("");
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(p.SourceText(), "");
}

// The cases the syntax leaves open: what the tree becomes, whether it is met for a hero with
// A and B, and whether parsing leaves a note.
TEST(Prerequisite, OpenCases) {
  struct Case {
    const char* source;
    const char* written;
    bool met;
    bool warns;
  };
  const Case cases[] = {
      {"eA&eB", "eA&eB", true, false},
      // more than three operands: the third keeps the rest, so nothing is lost
      {"~MU;1;2;3", "~MU;1;2;3", false, true},
      // empty terms are dropped
      {"eA&", "eA", true, true},
      {"&eA", "eA", true, true},
      {"eA||eC", "eA|eC", true, true},
      {"eC|", "eC", false, true},
      {"&", "", true, true},
      {"|&|", "", true, true},
      {"()", "()", true, false},
      {"()&eC", "()&eC", false, false},
      // nesting is grouped from the inside out
      {"((eA|eC)&eB)|eC", "((eA|eC)&eB)|eC", true, false},
      {"((eC|eC)&eB)|eC", "((eC|eC)&eB)|eC", false, false},
      {"(eA&(eC|(eB&eA)))", "(eA&(eC|(eB&eA)))", true, false},
      {"((eA))", "(eA)", true, false},
      // stray parentheses are dropped
      {")eA", "eA", true, true},
      {"(eA", "eA", true, true},
      {"eA)&(eB", "eA&eB", true, true},
      {")(", "", true, true},
      // a "#" of the source text never names a group: never met, written back as it stands
      {"#0", "#0", false, true},
      {"#", "#", false, true},
      {"#x|eA", "#x|eA", true, true},
      {"(eA)&#0", "(eA)&#0", false, true},
      {"#0&(eA)", "#0&(eA)", false, true},
      {"(#0)|eA", "(#0)|eA", true, true},
      {"(eA)|#-1", "(eA)|#-1", true, true},
      // operands missing
      {">MU", ">MU", false, true},
      {"e", "e", true, true},         // "e" of the empty code: Has("") is true for every container
      {">;MU", ">;MU", false, true},  // an empty first operand keeps its place; "" and MU are both 0
      {"~MU;;", "~MU", true, true},
  };
  FakeHero hero;
  hero.VN("A").SF("B").Value("MU", 0);
  for (const Case& k : cases) {
    TVoraussetzung p(k.source);
    EXPECT_EQ(p.SourceText(), k.written) << k.source;
    EXPECT_EQ(p.IsMet(hero.Subject(), false), k.met) << k.source;
    EXPECT_EQ(!p.Warnings().empty(), k.warns) << k.source;
    // Writing back and parsing again is stable.
    TVoraussetzung again(p.SourceText());
    EXPECT_EQ(again.SourceText(), p.SourceText()) << k.source;
  }
}

TEST(Prerequisite, GroupStuckToTextIsRejected) {
  FakeHero hero;
  hero.VN("A").VN("B");
  for (const char* text : {"(eA)x", "x(eA)", "(eA)(eB)", "eA&()4", "((eA)eB)|eA", "(eA)#0"}) {
    TVoraussetzung p(text);
    EXPECT_TRUE(p.Rejected()) << text;
    EXPECT_FALSE(p.IsMet(hero.Subject(), false)) << text;
    EXPECT_EQ(p.SourceText(), text);
    EXPECT_EQ(p.DisplayText(Catalog()), "");
    EXPECT_FALSE(p.Warnings().empty()) << text;
  }
  // A "#" of the source text beside a group is only text: "#0" is no group reference.
  TVoraussetzung q("(eA)&#0");
  EXPECT_FALSE(q.Rejected());
  ASSERT_EQ(q.Root()->op, '&');
  EXPECT_TRUE(q.Root()->links->klammer);
  EXPECT_EQ(q.Root()->rechts->op, '#');
}

TEST(Prerequisite, TooDeepIsRejectedNotCrashed) {
  FakeHero hero;
  hero.VN("A");
  std::string nested;
  for (int i = 0; i < TVoraussetzung::kMaxDepth + 5; ++i) nested += "(eA&";
  nested += "eA";
  for (int i = 0; i < TVoraussetzung::kMaxDepth + 5; ++i) nested += ")";
  std::string flat = "eA";
  for (int i = 0; i < 100000; ++i) flat += "&eA";
  for (const std::string& text : {nested, flat}) {
    TVoraussetzung p(text);
    EXPECT_TRUE(p.Rejected());
    EXPECT_FALSE(p.Empty());
    EXPECT_FALSE(p.IsMet(hero.Subject(), false));
    EXPECT_EQ(p.SourceText(), text);  // kept as it stands so that saving loses nothing
    EXPECT_EQ(p.DisplayText(Catalog()), "");
    EXPECT_FALSE(p.Warnings().empty());
  }
  // Just inside the limit still works.
  std::string deep;
  for (int i = 0; i < TVoraussetzung::kMaxDepth - 2; ++i) deep += "(eA&";
  deep += "eA";
  for (int i = 0; i < TVoraussetzung::kMaxDepth - 2; ++i) deep += ")";
  TVoraussetzung ok(deep);
  EXPECT_FALSE(ok.Rejected());
  EXPECT_TRUE(ok.IsMet(hero.Subject(), false));
  EXPECT_EQ(ok.SourceText(), deep);
  // Long runs of stray parentheses are dropped quickly.
  std::string strays(200000, '(');
  strays += "eA" + std::string(200000, ')');
  strays += std::string(200000, '(');
  TVoraussetzung stray(strays);
  EXPECT_EQ(stray.SourceText(), "(eA)");  // parentheses around a lone group add nothing
  EXPECT_TRUE(stray.IsMet(hero.Subject(), false));
  TVoraussetzung open(std::string(200000, '(') + "eA");
  EXPECT_EQ(open.SourceText(), "eA");
  // Many groups side by side are no problem as long as the chain stays inside the limit.
  std::string wide = "(eA)";
  for (int i = 0; i < TVoraussetzung::kMaxDepth / 2; ++i) wide += "|(eA)";
  TVoraussetzung many(wide);
  EXPECT_FALSE(many.Rejected());
  EXPECT_EQ(many.SourceText(), wide);
}

// Random texts from the syntax's own characters: parsing never crashes, every tree is sound
// and writing back is stable.
TEST(Prerequisite, RandomTextsParseSoundly) {
  const std::string alphabet = "()|&#;e!<>~xMUT_0123-[]";
  std::mt19937 rng(4711);
  FakeHero hero;
  hero.Value("MU", 1).VN("V_A");
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    int length = static_cast<int>(rng() % 24);
    for (int i = 0; i < length; ++i) text += alphabet[rng() % alphabet.size()];
    TVoraussetzung p(text);
    p.IsMet(hero.Subject(), round % 2 == 0);
    p.DisplayText(Catalog());
    std::string written = p.SourceText();
    TVoraussetzung again(written);
    ASSERT_EQ(again.SourceText(), written) << text;
  }
}

// "#0;&()" was written back as "#0&()", where the "#0" then named the group "()", and in
// "#0&(#|())#|()" the group glued to the "#" vanished on writing back. Writing back is now stable
// and a group glued to other text keeps the text as it stands.
TEST(Prerequisite, StrayHashIsWrittenBackStably) {
  for (const std::string source : {"#0;&()", "#0&(#|())#|()", "(eA)x|eB", "#1;;&(eA)&(eB)", "#0&(eA)"}) {
    TVoraussetzung p(source);
    const std::string written = p.SourceText();
    EXPECT_EQ(TVoraussetzung(written).SourceText(), written) << source;
    EXPECT_FALSE(p.Warnings().empty()) << source;
  }
  for (const std::string glued : {"#0&(#|())#|()", "(eA)x|eB"}) EXPECT_EQ(TVoraussetzung(glued).SourceText(), glued);
  EXPECT_EQ(TVoraussetzung("((eA))&eB|").SourceText(), "(eA)&eB");
}
