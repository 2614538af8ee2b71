/*
 * Edits a prerequisite expression as a row of tokens in which a slot, shown as a blank, stands
 * before, between and behind the tokens. Load splits a notation into tokens, Insert and
 * RemoveAtCursor alter the row at the cursor, and Compose checks the order of the tokens and joins
 * them into a notation again. A comparison is first built up in separate operand fields, which
 * InsertLeaf turns into one token. Moving the cursor clears these fields, so a half-built
 * comparison does not survive it. PartAt relies on the rectangles that Layout has calculated.
 */
#include "templates/prereqeditormodel.h"

#include "base/textutil.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"

namespace ormel {
namespace {

TPart Slot() {
  TPart p;
  p.text = " ";
  p.slot = true;
  return p;
}

TPart OperatorPart(TPartKind kind) {
  TPart p;
  p.kind = kind;
  switch (kind) {
    case kPartUnd:
      p.text = " und ";
      break;
    case kPartOder:
      p.text = " oder ";
      break;
    case kPartAuf:
      p.text = " ( ";
      break;
    default:
      p.text = " ) ";
      break;
  }
  return p;
}

// Indexed by comparison_, so the order must match Comparisons() and the kCmp constants.
const char* const kComparisonChars[] = {">", "<", "~", "e", "!"};

}  // namespace

TPrereqEditorModel::TPrereqEditorModel(const twertecontainer& catalog) : catalog_(catalog) {
  auto& g = lines_[static_cast<int>(TOperandList::Grundwerte)];
  for (const TCodeName& a : kAttributes) g.push_back({a.code, a.code});
  for (const TCodeName& d : kDerivedValues) g.push_back({catalog.DisplayName(d.code), d.code});
  auto& w = lines_[static_cast<int>(TOperandList::Zahlen)];
  for (int v = 0; v <= 20; ++v) w.push_back({IntToStr(v), IntToStr(v)});
  auto& vn = lines_[static_cast<int>(TOperandList::VorNachteile)];
  for (const TDaten* d : catalog.vn.Items()) vn.push_back({d->name, d->id, d});
  // Sorted once here, because DropOperand addresses entries by line number and the order must not
  // change afterwards. The basic values and numbers keep the order in which they are added.
  engine::SortChoices(vn);
  auto& t = lines_[static_cast<int>(TOperandList::Talente)];
  for (const TDaten* d : catalog.talente.Items()) t.push_back({d->name, d->id, d});
  engine::SortChoices(t);
  // Needed besides Load: an empty notation inserts nothing, so Load would not reach the SetCursor
  // call that resets the fields.
  ResetOperands();
  Load({});
}

const std::vector<engine::TChoice>& TPrereqEditorModel::Lines(TOperandList list) const {
  return lines_[static_cast<int>(list)];
}

std::vector<std::string> TPrereqEditorModel::Comparisons() {
  return {">", "<", "von..bis", "gewählt", "nicht gewählt"};
}

void TPrereqEditorModel::SetCursor(int index) {
  if (index < 0) index = 0;
  if (index > LastIndex()) index = LastIndex();
  cursor_ = index;
  ResetOperands();
}

// --- The comparison being built ----------------------------------------------------------------------

void TPrereqEditorModel::SetComparison(int index) {
  if (index >= kCmpGreater && index <= kCmpNotChosen) comparison_ = index;
}

bool TPrereqEditorModel::OperandVisible(int field) const {
  if (field == 0) return true;
  // "Größer" and "kleiner" need a second operand, the range a second and a third; the two tests
  // for being chosen manage with the first alone.
  if (field == 1) return comparison_ == kCmpGreater || comparison_ == kCmpLess || comparison_ == kCmpRange;
  return field == 2 && comparison_ == kCmpRange;
}

void TPrereqEditorModel::ResetOperands() {
  for (int i = 0; i < 3; ++i) {
    operands_[i].clear();
    shown_[i] = kEmptyOperand;
  }
}

void TPrereqEditorModel::DropOperand(int field, TOperandList list, int line) {
  const auto& lines = Lines(list);
  if (field < 0 || field > 2 || line < 0 || line >= static_cast<int>(lines.size())) return;
  // The shown text is the name padded with blanks, while operands_ keeps the code for the
  // notation. Whether a field is filled is judged by shown_.
  shown_[field] = " " + lines[line].text + " ";
  operands_[field] = lines[line].code;
}

bool TPrereqEditorModel::FillNextOperand(TOperandList list, int line) {
  for (int field = 0; field < 3; ++field) {
    if (OperandVisible(field) && shown_[field] == kEmptyOperand) {
      DropOperand(field, list, line);
      return true;
    }
  }
  return false;
}

bool TPrereqEditorModel::LeafReady() const {
  for (int field = 0; field < 3; ++field)
    if (OperandVisible(field) && shown_[field] == kEmptyOperand) return false;
  return true;
}

// --- Tokens ------------------------------------------------------------------------------------

TPart TPrereqEditorModel::LeafPart(const std::string& notation) const {
  TPart p;
  p.kind = kPartLeaf;
  p.notation = notation;
  p.text = " " + TVoraussetzung(notation).DisplayText(catalog_) + " ";
  return p;
}

void TPrereqEditorModel::Insert(TPart part) {
  // The row alternates between slots and tokens and begins and ends with a slot. On a slot, token
  // and new slot are added as a pair; on a token, the token is replaced, so the alternation holds
  // either way.
  if (parts_[cursor_].slot) {
    // The token goes behind the slot, and a new slot behind the token.
    parts_.insert(parts_.begin() + cursor_ + 1, {std::move(part), Slot()});
    ++cursor_;
  } else {
    parts_[cursor_] = std::move(part);
  }
  // The cursor moves to the slot behind the token.
  SetCursor(cursor_ + 1);
}

TStatus TPrereqEditorModel::InsertLeaf() {
  if (!LeafReady()) return TStatus::Fail("Die Felder des Vergleichs sind nicht alle gefüllt.");
  // Built before Insert, whose SetCursor call clears the operands. A range over X from 2 to 5
  // becomes "~X;2;5"; leftovers in hidden fields are skipped.
  std::string notation = kComparisonChars[comparison_] + operands_[0];
  if (OperandVisible(1)) notation += ";" + operands_[1];
  if (OperandVisible(2)) notation += ";" + operands_[2];
  Insert(LeafPart(notation));
  return TStatus::Ok();
}

void TPrereqEditorModel::InsertOperator(TPartKind kind) {
  if (kind == kPartLeaf) return;
  Insert(OperatorPart(kind));
}

void TPrereqEditorModel::RemoveAtCursor() {
  if (!CursorOnToken()) return;
  // The token goes together with the slot behind it, otherwise two slots would stand side by side.
  // SetCursor then brings the index back into the shorter row.
  parts_.erase(parts_.begin() + cursor_, parts_.begin() + cursor_ + 2);
  SetCursor(cursor_);
}

void TPrereqEditorModel::Load(const std::string& notation) {
  parts_ = {Slot()};
  cursor_ = 0;
  std::string leaf;
  auto closeLeaf = [&] {
    if (leaf.empty()) return;
    Insert(LeafPart(leaf));
    leaf.clear();
  };
  for (char c : notation) {
    switch (c) {
      case '&':
        closeLeaf();
        Insert(OperatorPart(kPartUnd));
        break;
      case '|':
        closeLeaf();
        Insert(OperatorPart(kPartOder));
        break;
      case '(':
        closeLeaf();
        Insert(OperatorPart(kPartAuf));
        break;
      case ')':
        closeLeaf();
        Insert(OperatorPart(kPartZu));
        break;
      default:
        // Everything that is no operator or bracket belongs to the current comparison, which
        // closeLeaf inserts once the next such character or the end arrives. For "a&b" the row
        // ends up with three tokens and four slots.
        leaf += c;
        break;
    }
  }
  closeLeaf();
}

void TPrereqEditorModel::Layout(const std::function<int(const std::string&)>& textWidth, int areaWidth,
                                int lineHeight) {
  int x = 0, y = 0;
  for (TPart& p : parts_) {
    p.width = textWidth(p.text);
    // The test x > 0 lets a part wider than the area stay at the start of its row instead of
    // leaving an empty row. With width 100, parts of 40 and 50 share a row and a following 30
    // wraps.
    if (x > 0 && x + p.width > areaWidth) {
      x = 0;
      y += lineHeight;
    }
    p.left = x;
    p.right = x + p.width;
    p.top = y;
    p.bottom = y + lineHeight;
    x += p.width;
  }
}

int TPrereqEditorModel::PartAt(int x, int y) const {
  int found = -1;
  for (size_t i = 0; i < parts_.size(); ++i) {
    const TPart& p = parts_[i];
    // Right and bottom edges are exclusive, so a point on the border of two neighbours belongs to
    // just one of them.
    if (x >= p.left && x < p.right && y >= p.top && y < p.bottom) found = static_cast<int>(i);
  }
  return found;
}

TResult<std::string> TPrereqEditorModel::Compose() const {
  std::string notation;
  bool operandNext = true;  // at the start and after "und", "oder", "(": a comparison or "("
  int depth = 0;
  for (const TPart& p : parts_) {
    if (p.slot) continue;
    const bool operandToken = p.kind == kPartLeaf || p.kind == kPartAuf;
    // One test covers both directions: two comparisons in a row fail, as do two operators in a row
    // or "()". An opening bracket leaves operandNext true, a closing one leaves it false.
    if (operandToken != operandNext) return TStatus::Fail(kMsgNotationWrong);
    switch (p.kind) {
      case kPartLeaf:
        notation += p.notation;
        operandNext = false;
        break;
      case kPartAuf:
        notation += "(";
        ++depth;
        break;
      case kPartZu:
        notation += ")";
        // Checked at once, since a total of 0 at the end would not reveal a bracket that closes
        // before it opens.
        if (--depth < 0) return TStatus::Fail(kMsgNotationWrong);
        break;
      case kPartUnd:
        notation += "&";
        operandNext = true;
        break;
      case kPartOder:
        notation += "|";
        operandNext = true;
        break;
    }
  }
  // An empty expression is fine; one that ends waiting for a comparison is not.
  if (depth != 0 || (operandNext && !notation.empty())) return TStatus::Fail(kMsgNotationWrong);
  return notation;
}

}  // namespace ormel
