// The prerequisite editor's model: tokens loaded from a notation and composed back, inserting
// and replacing at the cursor, the operand fields, and the check of the token order.
#include <gtest/gtest.h>

#include "templatecatalog.h"
#include "templates/prereqeditormodel.h"

namespace ormel {
namespace {

using namespace ormel::test;

class PrereqEditorModelTest : public ::testing::Test {
 protected:
  void SetUp() override { FillTemplateCatalog(); }

  /// The token texts without the slots.
  std::vector<std::string> Tokens() const {
    std::vector<std::string> out;
    for (const TPart& p : model->Parts())
      if (!p.slot) out.push_back(p.text);
    return out;
  }
  /// True when slots and tokens alternate, starting and ending with a slot.
  bool Alternates() const {
    const auto& parts = model->Parts();
    if (parts.size() % 2 != 1) return false;
    for (size_t i = 0; i < parts.size(); ++i)
      if (parts[i].slot != (i % 2 == 0)) return false;
    return true;
  }
  int Line(TOperandList list, const std::string& text) const {
    const auto& lines = model->Lines(list);
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text == text) return static_cast<int>(i);
    ADD_FAILURE() << text;
    return -1;
  }
  /// Builds the leaf "operand1 comparison operand2" through double clicks and inserts it.
  void Leaf(int comparison, std::initializer_list<std::pair<TOperandList, const char*>> operands) {
    model->SetComparison(comparison);
    for (auto [list, text] : operands) ASSERT_TRUE(model->FillNextOperand(list, Line(list, text)));
    ASSERT_TRUE(model->LeafReady());
    ASSERT_TRUE(model->InsertLeaf());
  }

  std::unique_ptr<TPrereqEditorModel> model;
  void Make() { model = std::make_unique<TPrereqEditorModel>(Catalog()); }
};

TEST_F(PrereqEditorModelTest, TokensRoundTrip) {
  Make();
  model->Load(">MU;12&(eV_GLU|!N_ARR)");
  EXPECT_EQ(Tokens(),
            (std::vector<std::string>{" Mut>12 ", " und ", " ( ", " Glück ", " oder ", " nicht Arroganz ", " ) "}));
  EXPECT_TRUE(Alternates());
  EXPECT_EQ(model->Cursor(), model->LastIndex());
  EXPECT_FALSE(model->CursorOnToken());
  TResult<std::string> back = model->Compose();
  ASSERT_TRUE(back);
  EXPECT_EQ(back.Value(), ">MU;12&(eV_GLU|!N_ARR)");

  for (const char* notation : {"~T_KLET;5;10", "eV_GLU|eV_BTA&>KK;12", "(eV_GLU)", "((eV_GLU|eV_BTA)&<KL;8)"}) {
    model->Load(notation);
    back = model->Compose();
    ASSERT_TRUE(back) << notation;
    EXPECT_EQ(back.Value(), notation);
  }
}

TEST_F(PrereqEditorModelTest, TheEmptyNotationIsOneSlot) {
  Make();
  model->Load("");
  ASSERT_EQ(model->Parts().size(), 1u);
  EXPECT_TRUE(model->Parts()[0].slot);
  EXPECT_EQ(model->Parts()[0].text, " ");
  EXPECT_EQ(model->Cursor(), 0);
  TResult<std::string> back = model->Compose();
  ASSERT_TRUE(back);
  EXPECT_EQ(back.Value(), "");
}

TEST_F(PrereqEditorModelTest, OrderOfTokensIsChecked) {
  Make();
  // Loading never checks; composing does.
  for (const char* wrong : {"eV_GLU(eV_BTA)", "&eV_GLU", "eV_GLU&", "eV_GLU|", "(eV_GLU", "eV_GLU)", ")eV_GLU(",
                            "eV_GLU||eV_BTA", "()", "(&eV_GLU)"}) {
    model->Load(wrong);
    TResult<std::string> r = model->Compose();
    EXPECT_FALSE(r) << wrong;
    EXPECT_EQ(r.Reason(), "Die Notation ist nicht korrekt!") << wrong;
  }
  // Two leaves in a row, built by hand.
  model->Load("");
  Leaf(kCmpChosen, {{TOperandList::VorNachteile, "Glück"}});
  Leaf(kCmpChosen, {{TOperandList::VorNachteile, "Arroganz"}});
  EXPECT_FALSE(model->Compose());
  // A leading "und".
  model->Load("");
  model->InsertOperator(kPartUnd);
  Leaf(kCmpChosen, {{TOperandList::VorNachteile, "Glück"}});
  EXPECT_FALSE(model->Compose());
}

TEST_F(PrereqEditorModelTest, InsertingAtTheCursorAndReplacingByClick) {
  Make();
  model->Load("eV_GLU&eV_BTA");
  ASSERT_EQ(model->Parts().size(), 7u);
  // A click on the first token and an insert replace it.
  model->Layout([](const std::string& text) { return static_cast<int>(text.size()) * 7; }, 1000, 16);
  const TPart& first = model->Parts()[1];
  model->SetCursor(model->PartAt(first.left + 2, first.top + 2));
  EXPECT_EQ(model->Cursor(), 1);
  EXPECT_TRUE(model->CursorOnToken());
  model->InsertOperator(kPartOder);  // replaced by a wrong token, then by a leaf again
  EXPECT_EQ(Tokens()[0], " oder ");
  EXPECT_EQ(model->Cursor(), 2);
  model->SetCursor(1);
  Leaf(kCmpNotChosen, {{TOperandList::VorNachteile, "Arroganz"}});
  EXPECT_EQ(Tokens(), (std::vector<std::string>{" nicht Arroganz ", " und ", " Begabung für Talent "}));
  EXPECT_EQ(model->Compose().Value(), "!N_ARR&eV_BTA");

  // A click on the empty slot before the first token puts the new token there.
  model->SetCursor(0);
  EXPECT_FALSE(model->CursorOnToken());
  model->InsertOperator(kPartAuf);
  EXPECT_EQ(model->Cursor(), 2);  // the slot behind the new token
  model->SetCursor(model->LastIndex());
  model->InsertOperator(kPartZu);
  EXPECT_TRUE(Alternates());
  EXPECT_EQ(model->Compose().Value(), "(!N_ARR&eV_BTA)");

  // Removing a token takes its slot along; the cursor stays at its place.
  model->SetCursor(3);
  EXPECT_EQ(model->Parts()[3].text, " nicht Arroganz ");
  model->RemoveAtCursor();
  EXPECT_TRUE(Alternates());
  EXPECT_EQ(Tokens(), (std::vector<std::string>{" ( ", " und ", " Begabung für Talent ", " ) "}));
  EXPECT_EQ(model->Cursor(), 3);
  model->SetCursor(model->LastIndex() - 1);
  model->RemoveAtCursor();
  EXPECT_EQ(model->Cursor(), model->LastIndex());
  model->RemoveAtCursor();  // on a slot: nothing
  EXPECT_EQ(Tokens().size(), 3u);
}

TEST_F(PrereqEditorModelTest, OperandFieldsAndTheRangeComparison) {
  Make();
  EXPECT_EQ(model->Comparison(), kCmpGreater);
  EXPECT_EQ(TPrereqEditorModel::Comparisons(),
            (std::vector<std::string>{">", "<", "von..bis", "gewählt", "nicht gewählt"}));
  EXPECT_TRUE(model->OperandVisible(1));
  EXPECT_FALSE(model->OperandVisible(2));
  model->SetComparison(kCmpRange);
  EXPECT_TRUE(model->OperandVisible(2));
  EXPECT_EQ(model->OperandText(0), " ??? ");

  // "von..bis" needs all three fields before the small "OK" is there.
  EXPECT_FALSE(model->LeafReady());
  model->FillNextOperand(TOperandList::Talente, Line(TOperandList::Talente, "Klettern"));
  EXPECT_EQ(model->OperandText(0), " Klettern ");
  EXPECT_EQ(model->Operand(0), "T_KLET");
  model->FillNextOperand(TOperandList::Zahlen, Line(TOperandList::Zahlen, "5"));
  EXPECT_FALSE(model->LeafReady());
  EXPECT_FALSE(model->InsertLeaf());
  model->DropOperand(2, TOperandList::Zahlen, Line(TOperandList::Zahlen, "10"));
  EXPECT_TRUE(model->LeafReady());
  EXPECT_FALSE(model->FillNextOperand(TOperandList::Zahlen, 0));  // every field filled
  ASSERT_TRUE(model->InsertLeaf());
  EXPECT_EQ(Tokens(), std::vector<std::string>{" Klettern 5-10 "});
  EXPECT_EQ(model->Compose().Value(), "~T_KLET;5;10");
  EXPECT_EQ(model->OperandText(0), " ??? ");  // reset after inserting

  // "gewählt" has one operand; derived values give their code. Moving the cursor (here by
  // inserting "und") empties the operand fields.
  model->FillNextOperand(TOperandList::Zahlen, 0);
  model->InsertOperator(kPartUnd);
  EXPECT_EQ(model->OperandText(0), " ??? ");
  model->SetComparison(kCmpChosen);
  EXPECT_FALSE(model->OperandVisible(1));
  model->FillNextOperand(TOperandList::Grundwerte, Line(TOperandList::Grundwerte, "Lebenspunkte"));
  EXPECT_TRUE(model->LeafReady());
  model->SetComparison(kCmpLess);
  EXPECT_FALSE(model->LeafReady());
  model->DropOperand(1, TOperandList::Grundwerte, Line(TOperandList::Grundwerte, "KK"));
  ASSERT_TRUE(model->InsertLeaf());
  EXPECT_EQ(model->Compose().Value(), "~T_KLET;5;10&<LEP;KK");
}

TEST_F(PrereqEditorModelTest, OperandListsAndLayout) {
  Make();
  const auto& g = model->Lines(TOperandList::Grundwerte);
  ASSERT_EQ(g.size(), 19u);
  EXPECT_EQ(g[0].text, "MU");
  EXPECT_EQ(g[9].text, "Magieresistenz");
  EXPECT_EQ(g[9].code, "MR");
  EXPECT_EQ(model->Lines(TOperandList::Zahlen).size(), 21u);
  EXPECT_EQ(model->Lines(TOperandList::Talente).front().text, "Akrobatik");
  EXPECT_EQ(model->Lines(TOperandList::VorNachteile).front().text, "Arroganz");

  // Tokens wrap before the right edge, a too wide token stands alone on its line.
  model->Load("eV_GLU&eV_BTA|eN_ARR");
  model->Layout([](const std::string& text) { return static_cast<int>(text.size()) * 10; }, 120, 16);
  const auto& parts = model->Parts();
  EXPECT_EQ(parts[0].top, 0);
  EXPECT_EQ(parts[1].left, 10);  // " Glück " after the slot, 80 wide
  EXPECT_EQ(parts[2].right, 100);
  EXPECT_EQ(parts[3].top, 16);  // " und " would cross the edge
  EXPECT_EQ(parts[3].left, 0);
  EXPECT_EQ(parts[5].top, 32);  // " Begabung für Talent " is wider than the area: alone on its line
  EXPECT_EQ(parts[5].left, 0);
  EXPECT_EQ(parts[5].right, 220);
  EXPECT_EQ(parts[6].top, 48);
  EXPECT_EQ(model->PartAt(1, 20), 3);
  EXPECT_EQ(model->PartAt(500, 500), -1);
}

}  // namespace
}  // namespace ormel
