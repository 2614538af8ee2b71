// The template editor's model: what its panels show, the checks before saving, and its actions.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/textfile.h"
#include "catalog/voraussetzung.h"
#include "support/testsupport.h"
#include "templatecatalog.h"
#include "templates/metaeditormodel.h"

namespace ormel {
namespace {

using namespace ormel::test;

// Drives the template editor's model without any window: a test changes the template through
// setters, loads and saves, then compares what the model shows with what the template stores.
// googletest builds a new fixture object for each test, so the template, the temporary files and
// the queued dialog answers do not carry over. The catalog and the save failure switch live
// outside the fixture, which is why they are filled before and reset after each test.
class MetaEditorModelTest : public ::testing::Test {
 protected:
  // Member initialisers run before SetUp, so the model is constructed first and the catalog is
  // filled afterwards. A test run on its own therefore relies on the model finding entries added
  // after its construction.
  void SetUp() override { FillTemplateCatalog(); }
  // googletest calls this even when an ASSERT has ended the test early, so an injected save
  // failure cannot leak into the next test.
  void TearDown() override { InjectSaveFailureForTests(false); }

  TTempDir dir;
  TScriptedDialogs dialogs;
  // Members are initialised in the order of declaration, so dir and dialogs must stay above the
  // model, whose initialiser uses both.
  TMetaEditorModel model{Catalog(), Tables(), dir.path() + "/", dialogs};
  // Gives the stored values beside the shown ones, since the two can differ: a stored somax of 99
  // is shown as list index 0.
  const TTyp& t() const { return model.Template(); }
};

TEST_F(MetaEditorModelTest, ANewTemplateIsTheEmptyTemplateAndUnchanged) {
  EXPECT_EQ(t().name, "unbenannt");
  EXPECT_EQ(t().typus, kRasse);
  EXPECT_EQ(t().somax, 99);
  EXPECT_FALSE(model.Modified());
  EXPECT_EQ(model.Panel(), TMetaPanel::Modifikatoren);
  EXPECT_EQ(model.HairLines(), TStrings{"1-20 braun"});
  EXPECT_EQ(model.EyeLines(), TStrings{"1-20 blau"});
  EXPECT_EQ(model.SOMaxIndex(), 0);
  EXPECT_EQ(model.TraditionIndex(), 0);
  EXPECT_EQ(model.TraditionEntries(), (std::vector<std::string>{"---", "Gildenmagier", "Elfische Zauberweber"}));
}

// The checks run on and a later failure replaces an earlier message. The race rows show the order
// by repairing one field at a time: with all three missing the weight is reported, with a weight
// of 110 the height, and with a height as well the name.
TEST_F(MetaEditorModelTest, TheLastFailingCheckGivesTheMessage) {
  struct Case {
    int kind;
    const char* name;
    const char* muttersprache;
    const char* groesse;
    const char* gewicht;
    const char* message;  // nullptr: saving is allowed
  } cases[] = {
      {kKultur, "Mittelreich", "", "", "0", "Die Muttersprache fehlt!"},
      {kKultur, "", "", "", "0", "Die Muttersprache fehlt!"},
      {kKultur, "Mittelreich", "L_GARE", "", "0", nullptr},
      // A race without name, height and weight shows only the last failing check.
      {kRasse, "", "", "", "0", "Das Gewicht fehlt!"},
      {kRasse, "", "", "", "110", "Die Größenangabe fehlt!"},
      {kRasse, "", "", "2W20+160", "110", "Die Bezeichnung fehlt!"},
      {kRasse, "Mittelländer", "", "2W20+160", "110", nullptr},
      {kProfession, "", "", "", "0", "Die Bezeichnung fehlt!"},
      {kProfession, "Söldner", "", "", "0", nullptr},
  };
  for (const Case& c : cases) {
    // Each row starts from the empty template, so nothing stored by the row before can satisfy a
    // check in this one.
    model.New();
    model.SetKind(c.kind);
    model.SetName(c.name);
    model.SetText(TMetaText::Muttersprache, c.muttersprache);
    // An empty height is accepted by the setter just like a dice expression; that it is missing is
    // reported by Validate, and for the rows here only with races.
    EXPECT_TRUE(model.SetHeight(c.groesse));
    // The failing rows must write "0", because an empty weight text would fall back to 110 and
    // pass the check.
    model.SetWeightText(c.gewicht);
    TStatus s = model.Validate();
    if (c.message) {
      EXPECT_FALSE(s) << c.name << " " << c.kind;
      EXPECT_EQ(s.Reason(), c.message) << c.name << " " << c.kind;
    } else {
      EXPECT_TRUE(s) << c.name << " " << c.kind << ": " << s.Reason();
    }
  }
}

// Apart from "-" at index 0, the entry at index i stands for the value i + 1, because the numbers
// begin with 2. Index 11 is therefore 12, and the last entry, 14, has index 13.
TEST_F(MetaEditorModelTest, SocialStatusMaximumBothWays) {
  EXPECT_EQ(TMetaEditorModel::SOMaxEntries().front(), "-");
  EXPECT_EQ(TMetaEditorModel::SOMaxEntries()[11], "12");
  EXPECT_EQ(TMetaEditorModel::SOMaxEntries().back(), "14");
  model.SetSOMaxIndex(11);
  EXPECT_EQ(t().somax, 12);
  EXPECT_EQ(model.SOMaxIndex(), 11);
  EXPECT_TRUE(model.Modified());
  model.SetSOMaxIndex(0);  // "-"
  EXPECT_EQ(t().somax, 99);
  EXPECT_EQ(model.SOMaxIndex(), 0);

  // Loaded templates: 99 shows "-", 12 shows "12", a number the list does not hold shows nothing.
  for (auto [somax, index] : {std::pair{99, 0}, {120, 0}, {12, 11}, {2, 1}, {14, 13}, {1, -1}, {15, -1}}) {
    // The values go through a file because SetSOMaxIndex can only choose what the list holds, and
    // 1, 15 and 120 are not in it. 120 is shown as "-" just like 99, while 1 and 15 give -1.
    TTyp file;
    file.somax = somax;
    ASSERT_TRUE(file.SaveTemplate(dir.File("so.pr4")));
    ASSERT_TRUE(model.Load(dir.File("so.pr4")));
    EXPECT_EQ(model.SOMaxIndex(), index) << somax;
  }
}

TEST_F(MetaEditorModelTest, SwitchingTheKindSwitchesItsPanelAndCategories) {
  model.SetCategory(2);  // "Elf"
  model.ShowPanel(TMetaPanel::Aussehen);
  EXPECT_EQ(model.Panel(), TMetaPanel::Aussehen);
  EXPECT_FALSE(model.StartCapitalVisible());

  model.SetKind(kProfession);
  // The appearance panel belongs to races and was on show, so the change of kind has to move on to
  // the panel of the new kind.
  EXPECT_EQ(model.Panel(), TMetaPanel::Professionsdetails);
  EXPECT_EQ(TMetaEditorModel::PanelCaption(model.KindPanel()), "Professionsdetails");
  EXPECT_EQ(TMetaEditorModel::CategoryNames(model.Kind()),
            (std::vector<std::string>{"Kampf", "Reise & Wildnis", "Handwerk", "Gesellschaft", "Magie", "Elfisch"}));
  EXPECT_EQ(model.CategoryIndex(), 2);  // the template keeps its category: now "Handwerk"
  EXPECT_TRUE(model.StartCapitalVisible());

  // The panel of another kind cannot be shown; other panels stay when the kind changes.
  model.ShowPanel(TMetaPanel::Aussehen);
  // A refused request leaves the current panel as it is.
  EXPECT_EQ(model.Panel(), TMetaPanel::Professionsdetails);
  model.ShowPanel(TMetaPanel::Zauber);
  model.SetKind(kKultur);
  // The spell panel is not tied to a kind, so it survives the change from profession to culture.
  EXPECT_EQ(model.Panel(), TMetaPanel::Zauber);
  EXPECT_EQ(TMetaEditorModel::PanelCaption(model.KindPanel()), "Muttersprache(n)");
  EXPECT_EQ(TMetaEditorModel::CategoryNames(kKultur), TMetaEditorModel::CategoryNames(kRasse));
}

// Text that is no usable number does not keep the old value but falls back to a default, which
// differs by field: 0 for the GP and 110 for the weight. The shown text follows the stored
// default.
TEST_F(MetaEditorModelTest, NumbersThatAreNoNumbers) {
  model.SetGPText("12");
  EXPECT_EQ(t().gp, 12);
  model.SetGPText("-7");
  EXPECT_EQ(t().gp, -7);
  model.SetGPText("zwölf");
  EXPECT_EQ(t().gp, 0);
  EXPECT_EQ(model.GPText(), "0");
  model.SetWeightText("100");
  EXPECT_EQ(t().gewichtsabzug, 100);
  model.SetWeightText("");
  EXPECT_EQ(t().gewichtsabzug, 110);
  EXPECT_EQ(model.WeightText(), "110");
  // Beyond the range of numbers from files is no number either: the saved template could not be
  // read again.
  model.SetGPText("9999999");
  // 9999999 is still accepted; one more, in the next step, falls back to 0.
  EXPECT_EQ(t().gp, 9999999);
  model.SetGPText("10000000");
  EXPECT_EQ(t().gp, 0);
  model.SetWeightText("-10000000");
  EXPECT_EQ(t().gewichtsabzug, 110);
  // The height is a dice expression or nothing is stored.
  EXPECT_TRUE(model.SetHeight("2W20+160"));
  EXPECT_FALSE(model.SetHeight("3W6W"));
  EXPECT_FALSE(model.SetHeight("+5"));
  // Both refused heights were tried after the valid one, so this also shows that a refusal leaves
  // the earlier value in place.
  EXPECT_EQ(t().groesse, "2W20+160");
}

TEST_F(MetaEditorModelTest, ColourMemosReplaceTheTableOrKeepIt) {
  // The ranges cover 1 to 20 without gap or overlap, and a single number such as 20 counts as a
  // range of its own.
  ASSERT_TRUE(model.SetHairLines({"1-10 blond", "11-19 braun", "20 rot"}));
  EXPECT_EQ(model.HairLines(), (TStrings{"1-10 blond", "11-19 braun", "20 rot"}));
  EXPECT_TRUE(model.Modified());

  // 10 falls into both ranges, so the whole input is refused and the table set before stays.
  TStatus s = model.SetHairLines({"1-10 blond", "10-20 braun"});
  EXPECT_FALSE(s);
  EXPECT_EQ(s.Reason(), "Mit den Einträgen bei den Haaren stimmt etwas nicht!");
  EXPECT_EQ(model.HairLines(), (TStrings{"1-10 blond", "11-19 braun", "20 rot"}));

  // These entries end at 10 and leave 11 to 20 without a colour, which is refused as well.
  s = model.SetEyeLines({"1-10 grün"});
  EXPECT_EQ(s.Reason(), "Mit den Einträgen bei den Augen stimmt etwas nicht!");
  EXPECT_EQ(model.EyeLines(), TStrings{"1-20 blau"});
}

TEST_F(MetaEditorModelTest, MarksAndTradition) {
  EXPECT_EQ(model.MarkEntries(), (std::vector<std::string>{"Gildenmagie", "Heldentum", "Elfenmagie"}));
  model.SetMarkTicked(2, true);
  model.SetMarkTicked(0, true);
  // Marks are stored in the order of the table, not of ticking: 2 was ticked before 0, yet GIL
  // comes first. Each code written here ends with a comma, the last one too.
  EXPECT_EQ(t().marken, "GIL,ELF,");
  EXPECT_EQ(model.MarkTicks(), (std::vector<bool>{true, false, true}));
  model.SetMarkTicked(1, true);
  model.SetMarkTicked(0, false);
  EXPECT_EQ(t().marken, "HEL,ELF,");

  model.SetTraditionIndex(1);
  EXPECT_EQ(t().tradition, "TR_GIL");
  EXPECT_EQ(model.TraditionIndex(), 1);
  model.SetTraditionIndex(0);
  EXPECT_EQ(t().tradition, "");

  // A loaded tradition the table does not know shows "---" and stays in the template.
  TTyp file;
  file.tradition = "TR_UNBEKANNT";
  file.marken = "ELF";  // written without its ","
  ASSERT_TRUE(file.SaveTemplate(dir.File("x.pr4")));
  ASSERT_TRUE(model.Load(dir.File("x.pr4")));
  EXPECT_EQ(model.TraditionIndex(), 0);
  EXPECT_EQ(t().tradition, "TR_UNBEKANNT");
  EXPECT_EQ(model.MarkTicks(), (std::vector<bool>{false, false, true}));
  // Neither the unknown tradition nor the missing comma may be put right while loading, or merely
  // opening a file would count as a change.
  EXPECT_FALSE(model.Modified());
}

TEST_F(MetaEditorModelTest, ListsAndChoicesAsTheyAreShown) {
  // The first entry gives a bonus of 2. In the second, 3 is the number of points, 2 the most for
  // one talent, and the bar separates the talents to choose from.
  model.SetList(TMetaList::Modifikatoren, {"T_KLET§22§2", "#3^2>T_WILD|T_FAEH"});
  EXPECT_TRUE(model.Modified());
  const auto lines = model.CodeLines(TMetaList::Modifikatoren);
  // Two entries make four lines because spacers are lines of their own. The check must end the
  // test on failure, since the lines are indexed below.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "Klettern +2");
  EXPECT_TRUE(lines[1].spacer);
  EXPECT_EQ(lines[2].text, "3 Punkte (je max. 2) verteilen auf: Wildnisleben oder Fährtensuchen");
  EXPECT_FALSE(lines[2].spacer);

  // The names are sorted as they are shown: V_GLU is written first, but "Glück" comes last.
  model.SetText(TMetaText::Empfohlen, "V_GLU|N_ARR|V_BTA");
  EXPECT_EQ(model.NameLines(TMetaText::Empfohlen),
            (std::vector<std::string>{"Arroganz", "Begabung für Talent", "Glück"}));

  EXPECT_EQ(model.ChoiceText(TMetaText::Muttersprache), "---");
  model.SetText(TMetaText::Muttersprache, "L_GARE|L_TULA§8");
  EXPECT_EQ(model.ChoiceText(TMetaText::Muttersprache), "Garethi oder Tulamidya (L)");
  // A choice keeps the order in which it is written, unlike the name lines above. Languages are
  // joined with "oder", dropped advantages with commas, and without an entry the first language
  // shows "---" while the dropped ones show nothing.
  model.SetText(TMetaText::Zweitsprache, "L_TULA|L_GARE");
  EXPECT_EQ(model.ChoiceText(TMetaText::Zweitsprache), "Tulamidya oder Garethi");
  EXPECT_EQ(model.ChoiceText(TMetaText::Wegfallend), "");
  model.SetText(TMetaText::Wegfallend, "V_GLU|N_ARR");
  EXPECT_EQ(model.ChoiceText(TMetaText::Wegfallend), "Glück, Arroganz");

  EXPECT_EQ(TMetaEditorModel::BonusMode(TMetaList::Modifikatoren), 0);
  EXPECT_EQ(TMetaEditorModel::BonusMode(TMetaList::AutoVN), 1);
  EXPECT_EQ(TMetaEditorModel::BonusMode(TMetaText::Wegfallend), 3);
  EXPECT_EQ(TMetaEditorModel::BonusMode(TMetaText::Zweitsprache), 2);
  EXPECT_EQ(TMetaEditorModel::BonusMode(TMetaList::SFVerbilligt), 4);
  EXPECT_EQ(TMetaEditorModel::BonusMode(TMetaList::Hauszauber), 6);
}

TEST_F(MetaEditorModelTest, SpecialRulesCostChangesAndBelongings) {
  model.AddSpecialRule("KK<18^+");
  model.AddSpecialRule("T_WILD$0.5");
  // The parts are shown in a fixed order, whatever their order in the notation: "<20^B$1.5" puts
  // the maximum first, but the line shows cost factor, column and then maximum.
  model.AddSpecialRule("LEP<20^B$1.5");
  EXPECT_EQ(model.SpecialRuleLines(),
            (std::vector<std::string>{"Körperkraft:  SKT +  Max 18", "Wildnisleben:  Kosten*0.5",
                                      "Lebenspunkte:  Kosten*1.5  SKT B  Max 20"}));
  model.ReplaceSpecialRule(1, "T_WILD^A");
  // Removing moves the later rules up, so index 1 had to be replaced first; afterwards that rule
  // has index 0.
  model.RemoveSpecialRule(0);
  model.RemoveSpecialRule(7);  // nothing selected: nothing happens
  EXPECT_EQ(t().sonderregeln, (TStrings{"T_WILD^A", "LEP<20^B$1.5"}));

  model.AddCostChange("V_GLU:4");
  model.AddCostChange("N_ARR:-2");
  EXPECT_EQ(model.CostChangeLines(), (std::vector<std::string>{"Glück: 4", "Arroganz: -2"}));
  model.ReplaceCostChange(0, "V_GLU:3");
  model.RemoveCostChange(1);
  EXPECT_EQ(t().vnkosten, TStrings{"V_GLU:3"});

  // The final line break ends the second line and does not start a third, so it is missing when
  // the text is read back.
  model.SetBesitzText("ein Magierstab\ndas Siegel der Akademie\n");
  EXPECT_EQ(t().besitz, (TStrings{"ein Magierstab", "das Siegel der Akademie"}));
  EXPECT_EQ(model.BesitzText(), "ein Magierstab\ndas Siegel der Akademie");
  model.SetBesitzText("");
  // Empty text must give an empty list, not a list with one empty line.
  EXPECT_TRUE(t().besitz.empty());
}

TEST_F(MetaEditorModelTest, PrerequisitesComeAndGoInTheirNotation) {
  model.SetPrerequisiteNotation(">KL;12&eV_GLU");
  EXPECT_TRUE(model.Modified());
  EXPECT_EQ(model.PrerequisiteNotation(), ">KL;12&eV_GLU");
  EXPECT_EQ(model.PrerequisiteText(), "Klugheit>12; Glück");

  // A loosely written text stays as it was unless the editor hands back another notation.
  TTyp file;
  file.voraussetzungen = std::make_unique<TVoraussetzung>(">MU;12;");
  ASSERT_TRUE(file.SaveTemplate(dir.File("p.pr4")));
  ASSERT_TRUE(model.Load(dir.File("p.pr4")));
  // Hands back exactly what the getter gave, as an editor closed without changes would. This must
  // not rewrite the stored text, which keeps its trailing semicolon.
  model.SetPrerequisiteNotation(model.PrerequisiteNotation());
  EXPECT_FALSE(model.Modified());
  EXPECT_EQ(t().voraussetzungen->text, ">MU;12;");
}

TEST_F(MetaEditorModelTest, ChangesAskBeforeTheyAreReplaced) {
  // Unchanged: no question at all.
  EXPECT_EQ(model.AskSaveChanges(), TSaveAnswer::Proceed);
  EXPECT_TRUE(dialogs.Prompts().empty());
  // Setting what is there already is no change.
  model.SetName("unbenannt");
  // Index 0 stores 99, which an empty template holds already, so this setter has nothing to
  // change.
  model.SetSOMaxIndex(0);
  EXPECT_FALSE(model.Modified());

  model.SetName("Söldner");
  ASSERT_TRUE(model.Modified());
  // The answers are queued and used up in this order, one for each question below.
  dialogs.Answer(kResYes);
  dialogs.Answer(kResNo);
  dialogs.Answer(kResCancel);
  // Asking does not save anything itself; the answer only tells the caller to do so. The template
  // stays modified, which is why the next two calls ask again.
  EXPECT_EQ(model.AskSaveChanges(), TSaveAnswer::Save);
  EXPECT_EQ(model.AskSaveChanges(), TSaveAnswer::Proceed);
  EXPECT_EQ(model.AskSaveChanges(), TSaveAnswer::Cancel);
  ASSERT_EQ(dialogs.Prompts().size(), 3u);
  for (const TPromptRecord& p : dialogs.Prompts()) {
    EXPECT_EQ(p.text, "Die Vorlage wurde verändert! Jetzt Speichern?");
    EXPECT_EQ(p.buttons, kJaNeinAbbruch);
  }
}

TEST_F(MetaEditorModelTest, NewKeepsTheLastChosenCategory) {
  model.New();
  EXPECT_EQ(t().kategorie, 0);
  model.SetKind(kProfession);
  model.SetCategory(4);
  model.ShowPanel(TMetaPanel::Professionsdetails);
  model.New();
  // The category is carried over although the kind goes back to race, and the check of Modified
  // below shows that this does not count as a change.
  EXPECT_EQ(t().kategorie, 4);
  EXPECT_EQ(t().typus, kRasse);
  EXPECT_EQ(model.Panel(), TMetaPanel::Aussehen);
  EXPECT_FALSE(model.Modified());
  EXPECT_EQ(model.LastCategory(), 4);
}

TEST_F(MetaEditorModelTest, SavedTemplatesLoadAsTheKindOfTheirExtension) {
  model.SetKind(kProfession);
  model.SetName("Söldner");
  model.SetList(TMetaList::AutoVN, {"V_GLU"});
  ASSERT_TRUE(model.Save(dir.File("soeldner.pr4")));
  EXPECT_FALSE(model.Modified());
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.File("soeldner.pr4"), bytes));
  std::filesystem::copy_file(dir.File("soeldner.pr4"), dir.File("soeldner.ku4"));
  std::filesystem::copy_file(dir.File("soeldner.pr4"), dir.File("soeldner.txt"));

  // New sets the kind back to race, so the culture found after loading can only come from the
  // extension.
  model.New();
  ASSERT_TRUE(model.Load(dir.File("soeldner.ku4")));
  EXPECT_EQ(model.Kind(), kKultur);
  EXPECT_EQ(t().name, "Söldner");
  EXPECT_EQ(t().autovn, TStrings{"V_GLU"});
  // Another extension keeps the kind that is set.
  ASSERT_TRUE(model.Load(dir.File("soeldner.txt")));
  EXPECT_EQ(model.Kind(), kKultur);
  ASSERT_TRUE(model.Load(dir.File("soeldner.pr4")));
  EXPECT_EQ(model.Kind(), kProfession);
  ASSERT_TRUE(model.Save(dir.File("wieder.pr4")));
  std::string again;
  ASSERT_TRUE(ReadFileBytes(dir.File("wieder.pr4"), again));
  // Loading and saving again must give the same bytes, although the model held the file as a
  // culture in between.
  EXPECT_EQ(again, bytes);
}

TEST_F(MetaEditorModelTest, AFileThatCannotBeReadLeavesTheTemplate) {
  model.SetName("Söldner");
  std::vector<std::string> lines = TTyp().TemplateLines();
  // Leaves exactly 40 lines of an otherwise valid template, which Load has to refuse.
  lines.resize(40);
  dir.WriteLines("kaputt.pr4", lines);
  TStatus s = model.Load(dir.File("kaputt.pr4"));
  EXPECT_FALSE(s);
  EXPECT_NE(s.Reason().find("Die Vorlage konnte nicht geladen werden."), std::string::npos) << s.Reason();
  EXPECT_NE(s.Reason().find("kaputt.pr4"), std::string::npos) << s.Reason();
  // A failed load must keep both the template and its modified mark, or unsaved work would be lost
  // without a question.
  EXPECT_EQ(t().name, "Söldner");
  EXPECT_TRUE(model.Modified());
  EXPECT_FALSE(model.Load(dir.File("fehlt.pr4")));
  EXPECT_EQ(t().name, "Söldner");
}

TEST_F(MetaEditorModelTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  model.SetName("Alt");
  ASSERT_TRUE(model.Save(dir.File("vorlage.ra4")));
  std::string before;
  ASSERT_TRUE(ReadFileBytes(dir.File("vorlage.ra4"), before));

  model.SetName("Neu");
  InjectSaveFailureForTests(true);
  TStatus s = model.Save(dir.File("vorlage.ra4"));
  // Switched off at once, so that the failure further down comes from the missing folder and not
  // from the injected one.
  InjectSaveFailureForTests(false);
  EXPECT_FALSE(s);
  EXPECT_NE(s.Reason().find("Die Vorlage konnte nicht gespeichert werden."), std::string::npos) << s.Reason();
  // Modified may only be cleared by a save that succeeded; otherwise the user would not be asked
  // about the lost changes.
  EXPECT_TRUE(model.Modified());
  std::string after;
  ASSERT_TRUE(ReadFileBytes(dir.File("vorlage.ra4"), after));
  EXPECT_EQ(after, before);

  // A folder that does not exist cannot take the file either.
  s = model.Save(dir.File("fehlt/vorlage.ra4"));
  EXPECT_FALSE(s);
  EXPECT_FALSE(s.Reason().empty());
}

TEST_F(MetaEditorModelTest, FileDialogsStartInTheFoldersOfKindAndCategory) {
  // Without the template folders the dialogs start in the start directory.
  EXPECT_EQ(model.SaveRequest().dir, dir.path() + "/");
  std::filesystem::create_directories(dir.File("rassen/Elf"));
  std::filesystem::create_directories(dir.File("kulturen/Zwerg"));
  std::filesystem::create_directories(dir.File("Professionen/kampf"));

  model.SetCategory(2);
  model.SetName("Auelf");
  TFileRequest save = model.SaveRequest();
  EXPECT_EQ(save.dir, dir.File("rassen/Elf"));
  EXPECT_EQ(save.fileName, "Auelf");
  EXPECT_EQ(save.filter, "Rassen (*.ra4)");
  EXPECT_EQ(save.suffix, "ra4");
  TFileRequest open = model.OpenRequest();
  // Opening starts in the folder of the kind, not of the category, and offers all three kinds with
  // the current one first. Saving goes to the category's folder and offers only the current kind.
  EXPECT_EQ(open.dir, dir.File("rassen"));
  EXPECT_EQ(open.filter, "Rassen (*.ra4);;Kulturen (*.ku4);;Professionen (*.pr4)");

  // Cultures are filed under the race categories; a missing category folder gives the kind's.
  model.SetKind(kKultur);
  model.SetCategory(1);
  model.SetVariante("Hügelzwerge");
  save = model.SaveRequest();
  EXPECT_EQ(save.dir, dir.File("kulturen/Zwerg"));
  EXPECT_EQ(save.fileName, "Auelf (Hügelzwerge)");
  EXPECT_EQ(save.suffix, "ku4");
  model.SetCategory(3);
  // The category with index 3 has no folder under "kulturen", so the search falls back one level.
  EXPECT_EQ(model.SaveRequest().dir, dir.File("kulturen"));

  // Folders in another letter case are found.
  model.SetKind(kProfession);
  model.SetCategory(0);
  // A slash would be read as a folder separator in the suggested file name, so it becomes "-".
  // With an empty variant the brackets are left out too.
  model.SetName("Krieger/Kriegerin");
  model.SetVariante("");
  save = model.SaveRequest();
  EXPECT_EQ(save.dir, dir.File("Professionen/kampf"));
  EXPECT_EQ(save.fileName, "Krieger-Kriegerin");
  EXPECT_EQ(save.filter, "Professionen (*.pr4)");
  EXPECT_EQ(model.OpenRequest().filter, "Professionen (*.pr4);;Rassen (*.ra4);;Kulturen (*.ku4)");
  EXPECT_EQ(model.OpenRequest().dir, dir.File("Professionen"));
}

}  // namespace
}  // namespace ormel
