#pragma once
// The prerequisite editor's model: a line of tokens (comparisons and "und", "oder",
// parentheses) with empty slots between them, a cursor, the operand fields of the comparison
// being built, and the check that turns the tokens back into the notation.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "rules/engineutil.h"

namespace ormel {

class twertecontainer;

/// The kinds of token.
enum TPartKind : uint8_t { kPartLeaf = 0, kPartUnd = 1, kPartOder = 2, kPartAuf = 3, kPartZu = 4 };

/// One token of the expression, or an empty slot between tokens.
struct TPart {
  std::string text;      ///< drawn text: " und ", " oder ", " ( ", " ) ", " leaf ", " " for a slot
  std::string notation;  ///< a leaf's notation; empty otherwise
  int32_t left = 0, right = 0, bottom = 0, top = 0, width = 0;  ///< box as last laid out
  uint8_t kind = kPartLeaf;
  bool slot = false;  ///< an empty slot
};

/// The four operand lists.
enum class TOperandList { Grundwerte, Zahlen, VorNachteile, Talente };

/// The comparisons of `oliste`.
enum TComparison : int { kCmpGreater = 0, kCmpLess = 1, kCmpRange = 2, kCmpChosen = 3, kCmpNotChosen = 4 };

/// The prerequisite editor's state.
class TPrereqEditorModel {
 public:
  static constexpr const char* kEmptyOperand = " ??? ";

  explicit TPrereqEditorModel(const twertecontainer& catalog);

  /// The lines of an operand list: attribute codes and derived-value names; "0" to "20"; the
  /// catalog advantages and disadvantages, and the catalog talents, by name, sorted.
  const std::vector<engine::TChoice>& Lines(TOperandList list) const;
  static std::vector<std::string> Comparisons();

  /// Loads a notation into tokens; the cursor ends on the slot after the last token.
  void Load(const std::string& notation);
  const std::vector<TPart>& Parts() const { return parts_; }
  int Cursor() const { return cursor_; }
  /// Moves the cursor (the scroll bar's position), kept within the list.
  void SetCursor(int index);
  int LastIndex() const { return static_cast<int>(parts_.size()) - 1; }
  bool CursorOnToken() const { return !parts_[cursor_].slot; }

  // --- The comparison being built ---------------------------------------------------------------
  int Comparison() const { return comparison_; }
  void SetComparison(int index);
  bool OperandVisible(int field) const;
  /// The text an operand field shows: " ??? " or the dropped line with a blank on each side.
  const std::string& OperandText(int field) const { return shown_[field]; }
  const std::string& Operand(int field) const { return operands_[field]; }
  /// Drops a list line onto an operand field.
  void DropOperand(int field, TOperandList list, int line);
  /// A double click on a list line fills the first shown field that is still empty; false when
  /// every shown field is filled.
  bool FillNextOperand(TOperandList list, int line);
  /// The small "OK" is shown once every shown operand field is filled.
  bool LeafReady() const;
  void ResetOperands();

  // --- Tokens --------------------------------------------------------------------------------
  /// The small "OK": the comparison becomes a leaf token at the cursor.
  TStatus InsertLeaf();
  /// "UND", "ODER", "(", ")".
  void InsertOperator(TPartKind kind);
  /// "löschen": the token at the cursor and the slot after it.
  void RemoveAtCursor();

  /// Lays the tokens out from the top left corner, left to right, a token that would cross the
  /// right edge starting a new line (unless it is the first of its line).
  void Layout(const std::function<int(const std::string&)>& textWidth, int areaWidth, int lineHeight);
  /// The last token whose box holds the point, or -1.
  int PartAt(int x, int y) const;

  /// "OK": the notation of the tokens, or "Die Notation ist nicht korrekt!" when they break the
  /// order (a comparison or "(" first and after "und", "oder", "("; "und", "oder" or ")" after a
  /// comparison or ")"), end in "und" or "oder", or leave a parenthesis open or unopened.
  TResult<std::string> Compose() const;

 private:
  void Insert(TPart part);
  TPart LeafPart(const std::string& notation) const;

  const twertecontainer& catalog_;
  std::array<std::vector<engine::TChoice>, 4> lines_;
  std::vector<TPart> parts_;
  int cursor_ = 0;
  int comparison_ = kCmpGreater;
  std::array<std::string, 3> operands_;
  std::array<std::string, 3> shown_;
};

inline constexpr const char* kMsgNotationWrong = "Die Notation ist nicht korrekt!";

}  // namespace ormel
