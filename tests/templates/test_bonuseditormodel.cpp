// The bonus editor's model: every mode composes entries in the bonus-code grammar of the template
// files, and loads them back for editing.
#include <gtest/gtest.h>

#include "support/testsupport.h"
#include "templatecatalog.h"
#include "templates/bonuseditormodel.h"

namespace ormel {
namespace {

using namespace ormel::test;

// The members are built anew for each test. The dialogs are declared before the model because the
// model is constructed with them and must not outlive them.
class BonusEditorModelTest : public ::testing::Test {
 protected:
  // Runs after the members are constructed, so the model already exists when the catalog is
  // refilled. The tests therefore read the choices after a later Show.
  void SetUp() override { FillTemplateCatalog(); }

  /// Shows the editor in `mode` with the entries of a list (or the one text of modes 2 and 3).
  void Open(int mode, const TStrings& entries = {}) {
    // The order matters: mode and entries are handed over first, and Show then starts the
    // composing side afresh for them.
    model.SetMode(mode);
    model.SetEntries(entries);
    model.Show();
  }
  /// The index of a choice line by its text.
  int Line(const std::string& text) {
    // The first line with exactly this text counts. When none matches, the failure is recorded but
    // the test goes on with -1, which the caller then passes to the model.
    const auto& choices = model.Choices();
    for (size_t i = 0; i < choices.size(); ++i)
      if (choices[i].text == text) return static_cast<int>(i);
    ADD_FAILURE() << "no choice line " << text;
    return -1;
  }
  // The assertion leaves this helper, not the test that called it. Where a target is expected to
  // be refused, the tests call AddTarget directly and check for false.
  void Add(const std::string& text) { ASSERT_TRUE(model.AddTarget(Line(text))) << text; }
  std::vector<std::string> ChoiceTexts() {
    std::vector<std::string> out;
    for (const auto& c : model.Choices()) out.push_back(c.text);
    return out;
  }

  // A prompt takes its answer from what a test has queued here, so answers must be queued before
  // the call that asks, in the order of the prompts.
  TScriptedDialogs dialogs;
  TBonusEditorModel model{Catalog(), Tables(), dialogs};
};

// Each row is one mode with the state expected right after showing it. The distribution column
// serves three checks, since the distribution choice, the replacement box and the values memo are
// expected to go together.
TEST_F(BonusEditorModelTest, ModeDecidesWhatTheEditorOffers) {
  struct Row {
    int mode;
    const char* caption;
    bool categories, distribution, undOder, maximum, single;
    const char* maxLabel;
  } rows[] = {
      {0, "Modifikationen", true, true, false, false, false, "Maximum"},
      {1, "Vor-/Nachteile", true, false, true, true, false, "Anzahl"},
      {2, "Muttersprache", false, false, false, false, true, "Maximum"},
      {3, "Empfohlene/ungeeignete Vor-/Nachteile", true, false, false, false, true, "Maximum"},
      {4, "Sonderfertigkeiten/Manöver", false, false, true, true, false, "Anzahl"},
      {6, "Zauber", false, true, false, false, false, "Maximum"},
  };
  for (const Row& r : rows) {
    Open(r.mode);
    EXPECT_EQ(model.Caption(), r.caption);
    EXPECT_EQ(model.CategoriesVisible(), r.categories) << r.mode;
    EXPECT_EQ(model.DistributionEnabled(), r.distribution) << r.mode;
    EXPECT_EQ(model.VerdraengungEnabled(), r.distribution) << r.mode;
    EXPECT_EQ(model.MemoVisible(), r.distribution) << r.mode;  // "Werte verteilen" is selected
    EXPECT_EQ(model.UndOderEnabled(), r.undOder) << r.mode;
    EXPECT_EQ(model.MaximumVisible(), r.maximum) << r.mode;
    EXPECT_EQ(model.MaximumLabel(), r.maxLabel) << r.mode;
    EXPECT_EQ(model.SingleTextMode(), r.single) << r.mode;
    EXPECT_EQ(model.Verteilung(), TVerteilung::Werte);
    EXPECT_EQ(model.Category(), 0);
  }
  Open(0);
  EXPECT_EQ(model.Categories().size(), 9u);
  EXPECT_EQ(model.Categories()[4], "Natur");
  // In mode 0 the mark is hidden for category 0 and appears with category 1. Mode 2 has no
  // categories and shows it at once.
  EXPECT_FALSE(model.LeittalentVisible());
  model.SetCategory(1);
  EXPECT_TRUE(model.LeittalentVisible());
  Open(2);
  EXPECT_TRUE(model.LeittalentVisible());
}

TEST_F(BonusEditorModelTest, ChoiceListsPerModeAndCategory) {
  Open(0);
  // The order ignores case, which puts KK between Karmapunkte and KL. The attributes stand here by
  // their abbreviations, while chosen elements are shown by full name, such as Klugheit for KL.
  EXPECT_EQ(ChoiceTexts(),
            (std::vector<std::string>{"Astralpunkte", "AT-Basis", "Ausdauer", "CH", "FF", "FK-Basis", "GE",
                                      "Geschwindigkeit", "IN", "Initiative", "Karmapunkte", "KK", "KL", "KO",
                                      "Lebenspunkte", "Magieresistenz", "MU", "PA-Basis", "SO"}));
  model.SetCategory(4);  // "Natur"
  EXPECT_EQ(ChoiceTexts(), (std::vector<std::string>{"[ ein Talent dieser Gruppe ]", "Fährtensuchen", "Wildnisleben"}));
  model.SetCategory(7);  // "Sprachen"
  // The bracketed lines stand for a kind of language instead of a single one and come before the
  // languages of the catalog.
  EXPECT_EQ(ChoiceTexts(),
            (std::vector<std::string>{"[ alte Form der Muttersprache ]", "[ beliebige Handelssprache ]",
                                      "[ eine beliebige Sprache ]", "[ eine Fremdsprache ]",
                                      "[ eine verbreitete Sprache ]", "[ eine Verkehrssprache ]", "[ Muttersprache ]",
                                      "[ Sprache des Hofes ]", "Garethi", "Tulamidya"}));
  model.SetCategory(8);  // "Schriften"
  EXPECT_EQ(ChoiceTexts().size(), 5u);

  Open(1);
  // Herausragende Eigenschaft is in the catalog but is not expected here, whereas its counterpart
  // Miserable Eigenschaft is expected among the disadvantages below.
  EXPECT_EQ(ChoiceTexts(), (std::vector<std::string>{"Begabung für Talent", "Begabung für Talentgruppe", "Glück"}));
  model.SetCategory(1);
  EXPECT_EQ(ChoiceTexts(), (std::vector<std::string>{"Arroganz", "Miserable Eigenschaft", "Stubenhocker"}));
  // Mode 3 offers less than mode 1: both Begabung entries are gone from the advantages and
  // Miserable Eigenschaft from the disadvantages.
  Open(3);
  EXPECT_EQ(ChoiceTexts(), std::vector<std::string>{"Glück"});
  model.SetCategory(1);
  EXPECT_EQ(ChoiceTexts(), (std::vector<std::string>{"Arroganz", "Stubenhocker"}));
  Open(2);
  // Of the eight bracketed lines that mode 0 has for languages, one remains for the mother tongue.
  EXPECT_EQ(ChoiceTexts(), (std::vector<std::string>{"[ eine beliebige Sprache ]", "Garethi", "Tulamidya"}));
  Open(4);
  // Maneuvers and special abilities share one sorted list, so Finte comes first.
  EXPECT_EQ(ChoiceTexts(),
            (std::vector<std::string>{"Finte", "Kulturkunde [...]", "Rüstungsgewöhnung I", "Waffenloser Kampfstil"}));
  Open(6);
  EXPECT_EQ(ChoiceTexts(), (std::vector<std::string>{"Bannbaladin", "Flammenstrahl"}));
}

TEST_F(BonusEditorModelTest, ValuesToDistributeOverTwoTalents) {
  Open(0);
  model.SetCategory(2);  // "Körperlich"
  Add("Klettern");
  Add("Akrobatik");
  EXPECT_EQ(model.ElementLines(), (std::vector<std::string>{"Klettern", "oder Akrobatik"}));
  // Adding an element moves the focus to the field that still needs input, here the empty memo.
  EXPECT_EQ(model.Focus(), TBonusField::Memo);
  // "drei" is not a whole number and is dropped, leaving 1 and 3. The values go before the ">" and
  // the targets after it, both joined by "|", which gives 1|3>T_KLET|T_AKRO.
  model.SetMemoLines({"1", "drei", "3"});
  ASSERT_TRUE(model.FinishEntry());
  EXPECT_EQ(model.Entries(), TStrings{"1|3>T_KLET|T_AKRO"});
  EXPECT_EQ(model.EntryLines(), std::vector<std::string>{"+1 / +3 verteilen auf: Klettern oder Akrobatik"});
  // The composing side is cleared for the next entry.
  EXPECT_TRUE(model.ElementLines().empty());
  EXPECT_TRUE(model.MemoLines().empty());
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(BonusEditorModelTest, PointsToDistributeWithAMaximum) {
  Open(0);
  model.SetCategory(4);
  model.SetVerteilung(TVerteilung::ProEigenschaft);
  // With a value per target, adding itself asks for the value, so the answer has to be waiting
  // before Add.
  dialogs.Answer(kResOK, "2");
  Add("Wildnisleben");
  ASSERT_EQ(model.Elements().size(), 1u);
  // Elements with their own values do not fit points to distribute: the list empties.
  model.SetVerteilung(TVerteilung::Punkte);
  EXPECT_TRUE(model.Elements().empty());
  EXPECT_TRUE(model.ElementLines().empty());
  EXPECT_TRUE(model.PointsVisible());
  EXPECT_TRUE(model.MaximumVisible());
  EXPECT_EQ(model.MaximumLabel(), "Maximum");
  Add("Wildnisleben");
  Add("Fährtensuchen");
  EXPECT_EQ(model.Focus(), TBonusField::Points);
  model.SetPointsText("5");
  model.SetMaximumIndex(2);
  ASSERT_TRUE(model.FinishEntry());
  // "#" marks points to distribute and "^" their maximum, so points 5 and maximum index 2 give
  // #5^2 before the targets.
  EXPECT_EQ(model.Entries(), TStrings{"#5^2>T_WILD|T_FAEH"});
  EXPECT_EQ(model.EntryLines(),
            std::vector<std::string>{"5 Punkte (je max. 2) verteilen auf: Wildnisleben oder Fährtensuchen"});
  // Between the two ways of distributing the elements stay.
  Add("Wildnisleben");
  model.SetVerteilung(TVerteilung::Werte);
  EXPECT_EQ(model.Elements().size(), 1u);
  // The single prompt came from the first Add, made with a value per target. The three made while
  // distributing points asked nothing.
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Bonus");
}

TEST_F(BonusEditorModelTest, ValuePerTargetAsksForIt) {
  Open(0);
  model.SetVerteilung(TVerteilung::ProEigenschaft);
  EXPECT_FALSE(model.MemoVisible());
  // The answers are used up in this order: 2 goes to KL, -1 to Lebenspunkte, and the remaining
  // three to the three attempts with MU, each of which is refused.
  dialogs.Answer(kResOK, "2");
  dialogs.Answer(kResOK, "-1");
  dialogs.Answer(kResOK, "zwei");  // no number: nothing is added
  dialogs.Answer(kResOK, "0");     // 0: nothing either
  dialogs.Answer(kResCancel);
  Add("KL");
  Add("Lebenspunkte");
  EXPECT_FALSE(model.AddTarget(Line("MU")));
  EXPECT_FALSE(model.AddTarget(Line("MU")));
  EXPECT_FALSE(model.AddTarget(Line("MU")));
  EXPECT_EQ(model.ElementLines(), (std::vector<std::string>{"Klugheit +2", "oder Lebenspunkte -1"}));
  ASSERT_TRUE(model.Ok());
  // A value stands between two §2 marks, so KL§22§2 reads as KL with the value 2, not 22, and
  // LEP§2-1§2 as LEP with -1.
  EXPECT_EQ(model.Entries(), TStrings{"KL§22§2|LEP§2-1§2"});
  EXPECT_EQ(dialogs.Prompts().size(), 5u);
  EXPECT_TRUE(dialogs.AllAnswersUsed());

  // A talent category takes the "Leittalent" mark.
  Open(0, {});
  model.SetVerteilung(TVerteilung::ProEigenschaft);
  model.SetCategory(4);
  // The mark has to be set before the target is added. It ends up as §8 behind the value, so
  // T_WILD with 1 becomes T_WILD§21§2§8.
  model.SetLeittalent(true);
  dialogs.Answer(kResOK, "1");
  Add("Wildnisleben");
  ASSERT_TRUE(model.Ok());
  EXPECT_EQ(model.Entries(), TStrings{"T_WILD§21§2§8"});
}

TEST_F(BonusEditorModelTest, TheLastFailingCheckGivesTheMessage) {
  Open(0);
  // The memo is shown and empty, and no element: the element message wins.
  TResult<std::string> r = model.BuildEntry();
  EXPECT_EQ(r.Reason(), "Eine Eintrag muss mindestens gewählt werden");
  // The focus follows the message that won, so the user lands on the field the message is about.
  EXPECT_EQ(model.Focus(), TBonusField::Elements);
  EXPECT_EQ(model.FinishEntry().Reason(), "Eine Eintrag muss mindestens gewählt werden");
  Add("MU");
  model.SetMemoLines({"eins", ""});  // no whole number: dropped
  r = model.BuildEntry();
  EXPECT_EQ(r.Reason(), "Ein Wert muss mindestens eingetragen sein");
  EXPECT_EQ(model.Focus(), TBonusField::Memo);
  // The check itself removes the unusable lines, so the memo is empty afterwards and not just
  // ignored.
  EXPECT_TRUE(model.MemoLines().empty());
  // "OK" keeps the dialog open with the same message.
  EXPECT_EQ(model.Ok().Reason(), "Ein Wert muss mindestens eingetragen sein");
  EXPECT_TRUE(model.Entries().empty());

  model.SetVerteilung(TVerteilung::Punkte);
  Add("KL");  // the element chosen for the values stays
  model.SetPointsText("fünf");
  EXPECT_EQ(model.BuildEntry().Reason(), "Die Punkte fehlen");
  EXPECT_EQ(model.Focus(), TBonusField::Points);
  // Text that is no number is cleared by the check, as in the memo.
  EXPECT_EQ(model.PointsText(), "");
  model.SetPointsText("-3");
  // Negative points are accepted. Without a chosen maximum the "^" part is left out.
  EXPECT_EQ(model.BuildEntry().Value(), "#-3>MU|KL");
}

TEST_F(BonusEditorModelTest, NotesReplacementAndCounts) {
  Open(0);
  Add("MU");
  model.SetMemoLines({"2"});
  model.SetVerdraengung(true);
  // The characters > | & ! § have a meaning in the entry grammar, so each one in a note becomes a
  // space. "nur > Zwerge" thus turns into "nur", three spaces and "Zwerge", and the note can be
  // read back from between its §4 marks.
  model.SetNote("nur > Zwerge | & Elfen! §");
  ASSERT_TRUE(model.FinishEntry());
  EXPECT_EQ(model.Entries(), TStrings{"!2>MU§4nur   Zwerge     Elfen   §4"});
  EXPECT_EQ(model.EntryLines(), std::vector<std::string>{"Mut +2 (nur   Zwerge     Elfen   )"});

  // The count part in modes 1 and 4: 2 to 10; "1" and "-" give nothing.
  for (auto [index, count] : {std::pair{3, "§63§6"}, {2, "§62§6"}, {10, "§610§6"}, {1, ""}, {0, ""}}) {
    // Reopening clears the element of the round before, so each result holds a single V_GLU. The
    // count stands between two §6 marks: index 10 gives §610§6, read as 10.
    Open(1);
    Add("Glück");
    model.SetMaximumIndex(index);
    EXPECT_EQ(model.BuildEntry().Value(), std::string("V_GLU") + count) << index;
  }
  // Mode 0 has no count.
  Open(0);
  Add("MU");
  model.SetMemoLines({"1"});
  // The same index that gives a count in mode 1 leaves no trace here while values are distributed.
  model.SetMaximumIndex(3);
  EXPECT_EQ(model.BuildEntry().Value(), "1>MU");
}

TEST_F(BonusEditorModelTest, AdvantagesAreCompletedByTheirDetailPrompts) {
  Open(1);
  // The pick names the talent as shown, but the entry stores its identifier: Klettern becomes
  // T_KLET between two §1 marks.
  dialogs.Pick("Klettern", true);
  Add("Begabung für Talent");
  model.SetCategory(1);
  dialogs.Answer(kResOK, "7");
  // Applies to the element added next, which is joined to the one before by "&" instead of "|" and
  // shown with "und".
  model.SetUnd(true);
  Add("Arroganz");
  // Declined: nothing added.
  dialogs.Answer(kResCancel);
  EXPECT_FALSE(model.AddTarget(Line("Arroganz")));
  EXPECT_EQ(model.ElementLines(), (std::vector<std::string>{"Begabung für Talent: Klettern", "  und Arroganz +7"}));
  ASSERT_TRUE(model.Ok());
  EXPECT_EQ(model.Entries(), TStrings{"V_BTA§1T_KLET§1&N_ARR§27§2"});
  // The declined prompt counts as well: one for the talent and two for the value of Arroganz.
  ASSERT_EQ(dialogs.Prompts().size(), 3u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Bitte ein Talent wählen");
  EXPECT_EQ(dialogs.Prompts()[1].text, "Wert des Vor-/Nachteils:");
  EXPECT_EQ(dialogs.Prompts()[1].entries, std::vector<std::string>{"5"});
  EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(BonusEditorModelTest, SpecialAbilitiesKeepWhateverDetailsWereGiven) {
  Open(4);
  dialogs.Answer(kResOK, "Mittelreich");
  Add("Kulturkunde [...]");
  // Unlike in mode 1, where declining refuses the target, the detail is optional here and the
  // ability is added bare.
  dialogs.Answer(kResCancel);
  Add("Kulturkunde [...]");  // declined: added without detail
  dialogs.Pick("Kettenhemd", true);
  Add("Rüstungsgewöhnung I");
  Add("Finte");
  ASSERT_TRUE(model.Ok());
  // A typed detail is kept as text, while a picked armor is stored by its identifier, so
  // Kettenhemd becomes R_KETT.
  EXPECT_EQ(model.Entries(), TStrings{"SF_KULT§1Mittelreich§1|SF_KULT|SF_RUES1§1R_KETT§1|MV_FINT"});
  // Four elements but three prompts: Finte is added without asking.
  ASSERT_EQ(dialogs.Prompts().size(), 3u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Detailangabe für Kulturkunde [...] (optional): ");
  EXPECT_EQ(dialogs.Prompts()[2].text, "Bitte die typische Rüstung wählen");
  EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(BonusEditorModelTest, MotherTongueIsOneText) {
  model.SetMode(2);
  // Modes 2 and 3 work on one text instead of a list of entries, and it has to be set before Show,
  // which loads it.
  model.SetSingleText("");
  model.Show();
  Add("Garethi");
  // Set after Garethi was added, so Tulamidya alone carries the mark, shown as "(L)" and stored as
  // §8.
  model.SetLeittalent(true);
  Add("Tulamidya");
  EXPECT_EQ(model.ElementLines(), (std::vector<std::string>{"Garethi", "Tulamidya (L)"}));
  ASSERT_TRUE(model.Ok());
  EXPECT_EQ(model.SingleText(), "L_GARE|L_TULA§8");

  // Shown again with that text, it is loaded for editing; emptied, it gives an empty text.
  model.SetSingleText("L_GARE|L_TULA§8");
  model.Show();
  EXPECT_EQ(model.ElementLines(), (std::vector<std::string>{"Garethi", "Tulamidya (L)"}));
  model.RemoveElement(0);
  // Index 0 again, because the second language has moved up after the first removal.
  model.RemoveElement(0);
  ASSERT_TRUE(model.Ok());
  EXPECT_EQ(model.SingleText(), "");

  // Mode 3 likewise, with identifiers only.
  model.SetMode(3);
  model.SetSingleText("V_GLU");
  model.Show();
  model.SetCategory(1);
  Add("Arroganz");
  ASSERT_TRUE(model.Ok());
  // V_GLU was loaded by Show and survives the change of category, so the new choice is appended to
  // it.
  EXPECT_EQ(model.SingleText(), "V_GLU|N_ARR");
  // Arroganz asks for a value in mode 1 but not in mode 3, which stores the bare identifier.
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(BonusEditorModelTest, SpellsAskForTheirRepresentation) {
  // One answer per attempt: no representation but the number 2, the representation P_ELF without a
  // number, and a chooser closed without a choice. A fourth question would make at() throw and
  // fail the test.
  std::vector<std::optional<TReprChoice>> answers = {TReprChoice{"", 2}, TReprChoice{"P_ELF", -1}, std::nullopt};
  size_t asked = 0;
  // The chooser refers to locals of this test while the model belongs to the fixture, so it must
  // not be called once the test body has ended.
  model.SetReprChooser([&]() { return answers.at(asked++); });
  Open(6);
  model.SetMemoLines({"5"});
  Add("Flammenstrahl");  // "2" pressed: own representation, and 2 into the values memo
  // The number replaces the 5 entered before instead of being added as a second value.
  EXPECT_EQ(model.MemoLines(), TStrings{"2"});
  Add("Bannbaladin");
  EXPECT_FALSE(model.AddTarget(Line("Bannbaladin")));  // closed: nothing added
  EXPECT_EQ(asked, 3u);
  ASSERT_TRUE(model.Ok());
  // The representation stands between two §7 marks, and the own one is left out, so Z_FLAM stays
  // bare. The -1 of the second answer left the memo alone, hence the 2 in front.
  EXPECT_EQ(model.Entries(), TStrings{"2>Z_FLAM|Z_BAND§7P_ELF§7"});
  EXPECT_EQ(model.EntryLines(), std::vector<std::string>{"Flammenstrahl oder Bannbaladin (Elfisch) +2"});
  // The line for the own representation comes ahead of those from the table, so a row in the
  // chooser is one higher than the index in Tables().repr.
  EXPECT_EQ(ReprChoiceCaptions(Tables()), (std::vector<std::string>{"--- eigene ---", "Gildenmagisch", "Elfisch"}));
}

// The way of distributing is recognized from the entry's form: "#" before the ">" means points,
// plain values there mean values, and no ">" at all means a value per target. Several identifiers,
// such as T_RECH and Z_FEUE, are not added by FillTemplateCatalog, so entries must survive the
// round trip even then.
TEST_F(BonusEditorModelTest, EntriesLoadForEditingAndBuildBackUnchanged) {
  struct Case {
    int mode;
    const char* entry;
    TVerteilung verteilung;
  } cases[] = {
      {0, "T_RECH§21§2", TVerteilung::ProEigenschaft},
      {0, "KL§21§2|IN§21§2", TVerteilung::ProEigenschaft},
      {0, "#3^2>T_WILD|T_FAEH", TVerteilung::Punkte},
      {0, "#2>MU|KL|IN", TVerteilung::Punkte},
      {0, "!1|-1>KL|IN§4nur Gelehrte§4", TVerteilung::Werte},
      {0, "2>[T_3]", TVerteilung::Werte},
      {0, "[L_MUT]§26§2§8", TVerteilung::ProEigenschaft},
      {1, "V_BME§1M_HELL§1|V_BME§1M_META§1§62§6", TVerteilung::ProEigenschaft},
      {1, "V_GLU&N_ARR§26§2|V_BTA§1T_KLET§1", TVerteilung::ProEigenschaft},
      {1, "N_ARR§26§2§31§3", TVerteilung::ProEigenschaft},
      {4, "SF_GELA§1Wald§1§5Tannen§5|SF_RITK§1TR_GIL§1§23§2§63§6", TVerteilung::ProEigenschaft},
      {6, "#4>Z_FEUE§7P_GIL§7|Z_SLOS§7P_GIL§7", TVerteilung::Punkte},
      {6, "Z_ANAL§7P_GIL§7", TVerteilung::ProEigenschaft},
  };
  for (const Case& c : cases) {
    // The leading MU makes the tested entry the second one, so that finishing it shows whether the
    // right place is replaced and the neighbor left alone.
    Open(c.mode, {"MU", c.entry});
    model.LoadEntry(1);
    EXPECT_EQ(model.SelectedEntry(), 1);
    EXPECT_EQ(model.Verteilung(), c.verteilung) << c.entry;
    TResult<std::string> again = model.BuildEntry();
    ASSERT_TRUE(again) << c.entry << ": " << again.Reason();
    EXPECT_EQ(again.Value(), c.entry);
    // Finishing a selected entry replaces it.
    ASSERT_TRUE(model.FinishEntry());
    EXPECT_EQ(model.Entries(), (TStrings{"MU", c.entry}));
  }
  Open(0, {"!#3^2>T_WILD|T_FAEH§4Notiz§4"});
  model.LoadEntry(0);
  // One entry with every optional part: "!" sets the replacement box, #3 the points, ^2 the
  // maximum index, and the text between the §4 marks the note.
  EXPECT_TRUE(model.Verdraengung());
  EXPECT_EQ(model.PointsText(), "3");
  EXPECT_EQ(model.MaximumIndex(), 2);
  EXPECT_EQ(model.Note(), "Notiz");
  EXPECT_EQ(model.ElementLines(), (std::vector<std::string>{"Wildnisleben", "oder Fährtensuchen"}));
  Open(1, {"V_GLU&N_ARR§26§2|V_BTA§1T_KLET§1§63§6"});
  model.LoadEntry(0);
  // In mode 1 the maximum field holds the count, read from the closing §63§6 as 3.
  EXPECT_EQ(model.MaximumIndex(), 3);
  EXPECT_EQ(model.ElementLines(),
            (std::vector<std::string>{"Glück", "  und Arroganz +6", "oder Begabung für Talent: Klettern"}));
}

TEST_F(BonusEditorModelTest, FinishedEntriesAreEditedAndRemoved) {
  // Three entries allow each case of removal in turn: one from the middle, the last of the list
  // and the only one left.
  Open(0, {"MU§21§2", "KL§21§2", "IN§21§2"});
  EXPECT_EQ(model.EntryLines(), (std::vector<std::string>{"Mut +1", "Klugheit +1", "Intuition +1"}));
  model.RemoveEntry(1);  // the entry now at the same place is selected and loaded
  EXPECT_EQ(model.Entries(), (TStrings{"MU§21§2", "IN§21§2"}));
  EXPECT_EQ(model.SelectedEntry(), 1);
  EXPECT_EQ(model.ElementLines(), std::vector<std::string>{"Intuition +1"});
  model.RemoveEntry(1);  // the last one: the one before is selected
  EXPECT_EQ(model.SelectedEntry(), 0);
  EXPECT_EQ(model.ElementLines(), std::vector<std::string>{"Mut +1"});
  model.RemoveEntry(0);  // none left: "Neu"
  // -1 stands for no selection, in which case finishing appends instead of replacing.
  EXPECT_EQ(model.SelectedEntry(), -1);
  EXPECT_TRUE(model.ElementLines().empty());

  // "Neu" after loading: the next entry is appended.
  Open(0, {"MU§21§2"});
  model.LoadEntry(0);
  model.New();
  EXPECT_EQ(model.Note(), "");
  // The loaded entry had a value per target, and adding in that state would ask for one. Choosing
  // values explicitly lets KK be added without a prompt.
  model.SetVerteilung(TVerteilung::Werte);
  Add("KK");
  model.SetMemoLines({"1"});
  ASSERT_TRUE(model.Ok());
  EXPECT_EQ(model.Entries(), (TStrings{"MU§21§2", "1>KK"}));
  // "OK" with nothing being composed hands back the list as it is.
  Open(0, {"MU§21§2"});
  // BuildEntry reports a missing element in this state, but OK succeeds, so an empty composing
  // side must not be treated as an unfinished entry.
  ASSERT_TRUE(model.Ok());
  EXPECT_EQ(model.Entries(), TStrings{"MU§21§2"});
}

TEST_F(BonusEditorModelTest, ShowingAgainClearsTheComposingSideAndSwitchingModeTheChoices) {
  Open(0);
  model.SetCategory(4);
  Add("Wildnisleben");
  model.SetNote("alt");
  Open(0);  // the same mode: the category stays
  // The category belongs to the choice side, which outlives a new Show in the same mode, whereas
  // elements and note are cleared each time.
  EXPECT_EQ(model.Category(), 4);
  EXPECT_TRUE(model.ElementLines().empty());
  EXPECT_EQ(model.Note(), "");
  Open(6);  // another mode: the choice side is rebuilt
  EXPECT_EQ(model.Category(), 0);
  // Coming back from mode 6 is again a change of mode, so the category 4 chosen earlier is not
  // restored.
  Open(0);
  EXPECT_EQ(model.Category(), 0);
  model.SetCategory(4);
  // Makes the next Show rebuild the choice side although the mode stays 0, which would otherwise
  // have kept category 4.
  model.ForceRebuild();
  Open(0);
  EXPECT_EQ(model.Category(), 0);
}

}  // namespace
}  // namespace ormel
