// The sample catalog that ships with the program.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "base/runwide.h"
#include "base/textutil.h"
#include "catalog/catalogload.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"
#include "support/testsupport.h"

using namespace ormel;
using namespace ormel::test;

namespace {

// Loads the catalog once for the whole suite and lets every test read the same result. The tests
// must therefore leave the catalog and its tables unchanged, or a later test would depend on the
// order in which they run.
class SampleTest : public ::testing::Test {
 protected:
  // StartDir has to be set before the load, with the slash at its end. The dialogs object dies
  // when this function returns, so the number of prompts is copied into a static member for the
  // first test.
  static void SetUpTestSuite() {
    RunWide().StartDir = SampleDir() + "/";
    TScriptedDialogs dialogs;
    TStatus status = LoadCatalog(Catalog(), dialogs, &diag);
    loaded = status.IsOk();
    fatal = status.Reason();
    prompts = dialogs.Prompts().size();
  }
  // The catalog is global and would otherwise still be filled when another suite in the same
  // program starts.
  static void TearDownTestSuite() { ReleaseCatalog(Catalog()); }

  // Tells whether a code exists, choosing the list or table by its prefix: "M_E_LUFT" is looked up
  // among the features, "P_GIL" among the representations. rfind with position 0 matches only at
  // the start of the code. A code with none of these prefixes is taken for a mark, so a mistyped
  // prefix ends up in that table and is normally reported as unknown.
  static bool Known(const std::string& code) {
    // Generic because the tables have different row types; a `code` field is all they need to
    // share.
    auto inTable = [&](const auto& table) {
      for (const auto& row : table) {
        if (row.code == code) return true;
      }
      return false;
    };
    const TCatalogTables& t = Tables();
    if (code.rfind("T_", 0) == 0 || code.rfind("L_", 0) == 0 || code.rfind("S_", 0) == 0)
      return Catalog().FindTalent(code) != nullptr;
    if (code.rfind("V_", 0) == 0 || code.rfind("N_", 0) == 0) return Catalog().FindVN(code) != nullptr;
    if (code.rfind("SF", 0) == 0 || code.rfind("RT", 0) == 0) return Catalog().FindSF(code) != nullptr;
    if (code.rfind("Z_", 0) == 0) return Catalog().FindSpell(code) != nullptr;
    if (code.rfind("MV", 0) == 0) return Catalog().FindManeuver(code) != nullptr;
    if (code.rfind("M_", 0) == 0) return inTable(t.merkmale);
    if (code.rfind("P_", 0) == 0) return inTable(t.repr);
    if (code.rfind("TR", 0) == 0) return inTable(t.traditionen);
    if (code.rfind("WF", 0) == 0) return inTable(t.waffen);
    if (code.rfind("RU", 0) == 0) return inTable(t.ruestungen);
    return inTable(t.marken);
  }

  // Static because SetUpTestSuite is static and runs before any test object exists; inline so that
  // no separate definition is needed.
  static inline bool loaded = false;
  static inline std::string fatal;
  static inline TLoadDiagnostics diag;
  static inline size_t prompts = 0;
};

}  // namespace

TEST_F(SampleTest, LoadsWithoutASingleMessageOrBadLine) {
  ASSERT_TRUE(loaded) << fatal;
  // Both checks are needed: a ritual line with too few fields is skipped without a prompt and
  // shows up only in the diagnostics.
  EXPECT_EQ(prompts, 0u);
  // Collects all bad lines first, so that one failure names each with file, line and reason.
  std::ostringstream bad;
  for (const auto& i : diag.issues) bad << i.file << ":" << i.line << ": " << i.reason << "\n";
  EXPECT_TRUE(diag.issues.empty()) << bad.str();
}

// Checks breadth with lower limits, so the sample may grow without breaking the test. The sets of
// groups, combat types and categories are compared exactly instead: a missing value fails, and so
// does an unexpected new one.
TEST_F(SampleTest, IsSizeableAndCoversEveryKind) {
  int talents = 0, languages = 0, scripts = 0;
  std::set<int> groups;
  std::set<std::string> combatTypes;
  bool basic = false, ordinary = false, withThreshold = false, withPrerequisite = false, languageWithOldForm = false;
  for (TTalent* t : Catalog().talente.Items<TTalent>()) {
    groups.insert(t->group);
    if (t->group == kGroupLanguages) {
      ++languages;
      // One language with old form, script and family all set is enough; these flags collect over
      // the whole loop and are tested together at its end.
      if (!t->oldForm.empty() && !t->script.empty() && !t->family.empty()) languageWithOldForm = true;
    } else if (t->group == kGroupScripts) {
      ++scripts;
    } else {
      ++talents;
      basic |= t->kind == 0;
      ordinary |= t->kind == 1;
      // Talents with a prerequisite are told apart by their threshold: above 0 sets this flag,
      // exactly -99 the next one, and other values set neither. The sample must hold both cases.
      withThreshold |= t->threshold > 0 && t->prerequisite;
      withPrerequisite |= t->threshold == -99 && t->prerequisite;
      // For combat talents `probe` holds a type letter, so the set gathers the letters in use.
      if (t->group == kGroupCombat) combatTypes.insert(t->probe);
    }
  }
  EXPECT_GE(talents, 60);
  EXPECT_GE(languages, 15);
  EXPECT_GE(scripts, 8);
  EXPECT_EQ(groups, (std::set<int>{kGroupCombat, kGroupPhysical, kGroupSocial, kGroupNature, kGroupKnowledge,
                                   kGroupCraft, kGroupLanguages, kGroupScripts}));
  EXPECT_EQ(combatTypes, (std::set<std::string>{"A", "F", "N", "U", "W"}));
  EXPECT_TRUE(basic && ordinary && withThreshold && withPrerequisite && languageWithOldForm);

  EXPECT_GE(Catalog().vn.count(), 40);
  int abilities = 0;
  std::set<char> categories;
  bool gift = false, badTrait = false;
  for (const TVN& v : Catalog().vn.As<TVN>()) {
    gift |= v.gift;
    badTrait |= v.badTrait;
  }
  EXPECT_TRUE(gift && badTrait);
  for (TSF* s : Catalog().sf.Items<TSF>()) {
    // The list holds abilities and rituals together, separated by the id. Only SF ids feed the
    // count and the categories, so a ritual cannot supply a category that the abilities lack;
    // anything else must name its ritual group.
    if (s->id.rfind("SF", 0) == 0) {
      ++abilities;
      categories.insert(s->category);
    } else {
      EXPECT_FALSE(s->ritualGroup.empty()) << s->id;
    }
  }
  EXPECT_GE(abilities, 60);
  EXPECT_EQ(categories, (std::set<char>{'A', 'K', 'O', 'D', 'M', 'R'}));
  EXPECT_GE(Catalog().zauber.count(), 30);
  EXPECT_GE(Catalog().manoever.count(), 10);
  EXPECT_GE(Tables().ritualGroups.size(), 3u);
  // Every ritual group is a special ability of the catalog.
  for (const auto& g : Tables().ritualGroups) EXPECT_TRUE(Catalog().FindSF(g)) << g;
  // Every weapon names combat talents of the catalog.
  for (const auto& w : Tables().waffen) {
    // A weapon may list several talents: "A|B" is checked as A and then B. An empty field gives no
    // pass through the loop and is accepted.
    std::stringstream ss(w.talents);
    std::string id;
    while (std::getline(ss, id, '|')) {
      const TTalent* t = Catalog().FindTalent(id);
      // Must stop the test here, since the next line reads through the pointer.
      ASSERT_TRUE(t) << w.code << " " << id;
      EXPECT_EQ(t->group, kGroupCombat) << id;
    }
  }
  // Every spell feature and representation is in its table.
  for (TZauber* z : Catalog().zauber.Items<TZauber>()) {
    std::stringstream ss(z->features);
    std::string m;
    while (std::getline(ss, m, '&')) EXPECT_TRUE(Known(m)) << z->id << " " << m;
    // `rep` is required for each entry, while `as` may stay empty and is then not looked up.
    for (const auto& r : z->representations) {
      EXPECT_TRUE(Known(r.rep)) << z->id << " " << r.rep;
      if (!r.as.empty()) {
        EXPECT_TRUE(Known(r.as)) << z->id << " " << r.as;
      }
    }
  }
}

TEST_F(SampleTest, EveryCodeInAPrerequisiteExists) {
  // Names a prerequisite may use although they are not catalog items; Known would look for them
  // among the marks.
  const std::set<std::string> values = {"MU",  "KL",  "IN",  "CH",  "FF",    "GE",    "KO",    "KK",  "SO", "MR",
                                        "LEP", "AUP", "ASP", "KEP", "ATBAS", "PABAS", "FKBAS", "INI", "GS"};
  // Takes a prerequisite apart by its text, independent of the parsed form, and looks up each name
  // in it. The owner's id goes into every message, because the lambda is called for many items.
  auto check = [&](const std::string& owner, const TVoraussetzung& p) {
    // A sample prerequisite is sound as written: nothing repaired, written back unchanged.
    EXPECT_TRUE(p.Warnings().empty()) << owner << ": " << p.text << ": " << p.Warnings().front();
    EXPECT_EQ(p.SourceText(), p.text) << owner;
    const std::string text = p.SourceText();
    // Operators and brackets become spaces, so reading by words yields the single conditions. With
    // x for the leading character, "(xT_RAUF;7|xKL;12)" gives "xT_RAUF;7" and "xKL;12".
    std::string flat = text;
    for (char& ch : flat) {
      if (ch == '&' || ch == '|' || ch == '(' || ch == ')') ch = ' ';
    }
    std::stringstream leaves(flat);
    std::string leaf;
    while (leaves >> leaf) {
      // Drops the leading character and splits the rest at the semicolons: "xT_RAUF;7" gives
      // "T_RAUF" and "7". A word read with >> has at least one character, so substr(1) cannot
      // throw.
      std::stringstream operands(leaf.substr(1));
      std::string op;
      while (std::getline(operands, op, ';')) {
        int number = 0;
        // A plain number names nothing that could be missing.
        if (ParseInt(op, number)) continue;
        // An operand can carry a detail besides its id; both are codes and are looked up
        // separately.
        auto [id, detail] = SplitDetail(op);
        EXPECT_TRUE(values.count(id) || Known(id)) << owner << ": " << text << " names " << id;
        if (!detail.empty()) {
          EXPECT_TRUE(Known(detail)) << owner << ": " << text << " names " << detail;
        }
      }
    }
  };
  int checked = 0;
  for (TTalent* t : Catalog().talente.Items<TTalent>()) {
    if (t->prerequisite) {
      check(t->id, *t->prerequisite);
      ++checked;
    }
  }
  for (TSF* s : Catalog().sf.Items<TSF>()) {
    if (s->prerequisite) {
      check(s->id, *s->prerequisite);
      ++checked;
    }
  }
  // Guards against an empty pass: if no prerequisites were loaded, the loops above would check
  // nothing and still succeed.
  EXPECT_GT(checked, 60);
}

// Follows the references from one item to another. Empty fields mean no reference and are skipped;
// the lists inside a field have their own separators, "|" for exclusions and "," for maneuver
// styles.
TEST_F(SampleTest, CrossReferencesPointAtExistingItems) {
  for (TTalent* t : Catalog().talente.Items<TTalent>()) {
    if (!t->script.empty()) {
      EXPECT_TRUE(Known(t->script)) << t->id << " " << t->script;
    }
    if (!t->oldForm.empty()) {
      EXPECT_TRUE(Known(t->oldForm)) << t->id << " " << t->oldForm;
    }
    if (t->group == kGroupLanguages) {
      // For a language, `probe` may be empty or must start with "NM_"; finding that text further
      // inside is not enough.
      EXPECT_TRUE(t->probe.empty() || t->probe.rfind("NM_", 0) == 0) << t->id;
    }
  }
  for (TVN* v : Catalog().vn.Items<TVN>()) {
    if (!v->opposite.empty()) {
      // Stops the test on an unknown code, because the next line reads from the item that the code
      // leads to.
      ASSERT_TRUE(Known(v->opposite)) << v->id << " " << v->opposite;
      // If A names B, B must name A; a link in one direction only fails here.
      EXPECT_EQ(Catalog().FindVN(v->opposite)->opposite, v->id) << "opposites come in pairs: " << v->id;
    }
    if (!v->upgrade.empty()) {
      EXPECT_TRUE(Known(v->upgrade)) << v->id << " " << v->upgrade;
    }
    std::stringstream ss(v->excludedBy);
    std::string id;
    while (std::getline(ss, id, '|')) EXPECT_TRUE(Known(id)) << v->id << " " << id;
    EXPECT_FALSE(v->heroTypes.empty()) << v->id;
  }
  for (const TManoever& m : Catalog().manoever.As<TManoever>()) {
    std::stringstream ss(m.styles);
    std::string id;
    while (std::getline(ss, id, ',')) EXPECT_TRUE(Known(id)) << m.id << " " << id;
  }
}

// Checks 9 columns of 32 rows. The first row is above 0 and each later one is larger than the row
// before, so a cell left at 0 is caught anywhere in the table.
TEST_F(SampleTest, CostTableIsFullAndGrows) {
  const auto& skt = Tables().skt;
  for (int c = 0; c < 9; ++c) {
    EXPECT_GT(skt[c][0], 0) << c;
    for (int r = 1; r < 32; ++r) EXPECT_GT(skt[c][r], skt[c][r - 1]) << c << "/" << r;
    if (c > 0) {
      // Compares with the column before, from row 0 on. Equal costs fail as well, both here and
      // down the rows.
      for (int r = 0; r < 32; ++r) EXPECT_GT(skt[c][r], skt[c - 1][r]) << c << "/" << r;
    }
  }
}

// Guards the codes on which the rules depend, so that dropping one from the data files is noticed
// here. The prefix matters: V_SCH, N_SCH, P_SCH and the mark SCH are four different entries, each
// looked up in its own place.
TEST_F(SampleTest, EveryCodeTheRulesNameExists) {
  const char* codes[] = {
      // talents, languages
      "T_AKRO", "T_ATHL", "T_FESS", "T_GAUK", "T_KBEH", "T_MALZ", "T_MUSI", "T_ORIE", "T_RAUF", "T_RING", "T_SING",
      "T_SINN", "T_SIVS", "T_SLEI", "T_SWIM", "T_TANZ", "T_WETT", "T_ZECH", "L_ASDH", "L_ISDI",
      // advantages
      "V_AAG", "V_AAK", "V_AAM", "V_ADB", "V_ADE", "V_ADG", "V_AEB", "V_AEE", "V_AFF", "V_ALT", "V_ARV", "V_ASM",
      "V_AUS", "V_BEI", "V_BES", "V_BGB", "V_BME", "V_BRI", "V_BTA", "V_BTG", "V_BZA", "V_DAM", "V_EID", "V_EIG",
      "V_ENT", "V_FRV", "V_GEB", "V_GUA", "V_GUG", "V_HEI", "V_HLE", "V_HLZ", "V_HMR", "V_HSX", "V_LIN", "V_MAV",
      "V_MHA", "V_NAC", "V_NRS", "V_NSE", "V_ORT", "V_PRO", "V_SCH", "V_SOZ", "V_SZV", "V_TAC", "V_TAE", "V_UBE",
      "V_VER", "V_VET", "V_VIZ", "V_VOZ", "V_ZHA", "V_ZSG",
      // named by the elf and dwarf rules of the template choice
      "V_SHG", "V_EIA",
      // disadvantages
      "N_ALB", "N_ANG", "N_ASB", "N_EBE", "N_ELW", "N_FET", "N_KAL", "N_KRI", "N_KUR", "N_LAH", "N_MIE", "N_NIL",
      "N_NIM", "N_NMR", "N_RAN", "N_RTG", "N_SAU", "N_SCH", "N_STI", "N_STU", "N_THE", "N_UNB", "N_UNG", "N_UNM",
      "N_UNT", "N_UNZ", "N_UST", "N_VOR", "N_ZZA",
      // special abilities
      "SF_ASTR", "SF_AURA", "SF_AUSW1", "SF_AUSW2", "SF_AUSW3", "SF_BEID1", "SF_BEID2", "SF_BLUT", "SF_DRUR", "SF_ELHA",
      "SF_GEFS", "SF_GELA", "SF_GROM", "SF_HYPE", "SF_KAGE", "SF_KARE", "SF_KRAF", "SF_KRAL2", "SF_LADE", "SF_MATR2",
      "SF_MATV", "SF_MDIM", "SF_MERE", "SF_MERK", "SF_MESC", "SF_NAND", "SF_REGE1", "SF_REGE2", "SF_REPR", "SF_RITK",
      "SF_RUES1", "SF_SCHS", "SF_STAP", "SF_TALS", "SF_TIER", "SF_TODL", "SF_VERB", "SF_WASP", "SF_WLBO", "SF_WLGL",
      "SF_WLHA", "SF_WLHR", "SF_WLME", "SF_WLUN", "SF_ZAUB", "SF_ZAUS", "SF_ZAUU", "SF_ZAUV",
      // spell features (the six elements among them), representations, spells
      "M_ANTI", "M_BESW", "M_EIGE", "M_EINF", "M_FORM", "M_GEIS", "M_HEIL", "M_HELL", "M_HERB", "M_HERR", "M_ILLU",
      "M_KRAF", "M_META", "M_OBJE", "M_SCHA", "M_TELE", "M_UMWE", "M_VERS", "M_E_LUFT", "M_E_FUER", "M_E_ERZZ",
      "M_E_EISS", "M_E_WASS", "M_E_HUMU", "P_BOR", "P_DRU", "P_GEO", "P_GIL", "P_SCH", "Z_ARCA",
      // marks
      "HEL", "DIL", "SCH", "SLM", "GIL", "DRU", "GEO", "HEX"};
  // Goes on after a miss, so one run lists all missing codes.
  for (const char* code : codes) EXPECT_TRUE(Known(code)) << code;
  // Staged abilities step up within the catalog.
  EXPECT_TRUE(Known("SF_KRAL1"));
  // The list above has only SF_KRAL2, SF_MATR2 and SF_RUES1 of these pairs; the other stage of
  // each is asked for here.
  EXPECT_TRUE(Known("SF_MATR1"));
  EXPECT_TRUE(Known("SF_RUES2"));
  // Gifts carry their check attributes; the familiar advantage finds its table.
  EXPECT_FALSE(Catalog().FindVN("V_PRO")->giftProbe.empty());
  // An empty table causes no load error by itself, so it is checked separately.
  EXPECT_FALSE(Tables().vertraute.empty());
}
