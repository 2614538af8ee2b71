#pragma once
// TVoraussetzung: a prerequisite expression parsed from its source text; TVorausKnoten: one node of it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ormel {

class twertecontainer;

/// What the evaluation of a prerequisite asks of a hero. The hero implements it (or wraps itself
/// in a TContainerSubject); tests implement it with a few fixed values.
class IPrereqSubject {
 public:
  virtual ~IPrereqSubject() = default;
  /// `current` of the attribute, derived value, talent (also "T_LESS") or own spell with this code;
  /// nothing when the subject holds no number for it.
  virtual std::optional<int32_t> PrereqValue(const std::string& code) const = 0;
  /// The value container's prefix test `Has` on its derived ID lists.
  virtual bool PrereqHas(const std::string& code) const = 0;
  /// A special ability with this ID and `detail1` = detail, active or not.
  virtual bool PrereqHasSF(const std::string& id, const std::string& detail) const = 0;
};

/// A subject made of a value container and a look-up of numeric values (none when empty).
class TContainerSubject : public IPrereqSubject {
 public:
  using TValueLookup = std::function<std::optional<int32_t>(const std::string&)>;
  explicit TContainerSubject(const twertecontainer& container, TValueLookup values = {});
  std::optional<int32_t> PrereqValue(const std::string& code) const override;
  bool PrereqHas(const std::string& code) const override;
  bool PrereqHasSF(const std::string& id, const std::string& detail) const override;

 private:
  const twertecontainer& container_;
  TValueLookup values_;
};

/// One node of a prerequisite: an "&" or "|" node with two children, or a leaf with its operands.
struct TVorausKnoten {
  bool talentbezug = false;  ///< leaf: some operand begins with "T_"
  bool blatt = false;
  bool klammer = false;  ///< a parenthesised group
  bool leer = false;     ///< leaf: the empty group "()", always met
  char op = 0;           ///< "&", "|" or the leaf operator
  TVorausKnoten* links = nullptr;
  TVorausKnoten* rechts = nullptr;
  std::string operanden[3];
};

/// The value of an operand that names nothing the hero has.
constexpr int32_t kAbsent = -999999;

/// A prerequisite expression. Parsing is a pure function of the text (no catalog, no hero).
///
/// Cases the syntax leaves open, and what this parser makes of them:
/// - A leaf with more than three operands: the third operand keeps the rest of the leaf, ";"
///   included, so the text is written back unchanged; as a number or code it names nothing.
/// - An empty term (a leading or trailing "&" or "|", two in a row, "()"): an empty side of "&"
///   or "|" is dropped, the node is its other side; a wholly empty (group) expression is an empty
///   leaf that is always met and shows as nothing.
/// - Nested parentheses are grouped from the inside out (each ")" closes the nearest "(" before
///   it); for unnested text this is the same pairing as first ")" with first "(".
///   Parentheses around a lone group add nothing: "((a))" is read and written back as "(a)".
///   A ")" without "(" and a "(" without ")" are dropped.
/// - A "#" written in the source text never names a group (only the parser's own replacements
///   do): it is a leaf with the operator "#", never met, shown as nothing, written back as it stands.
/// - A group that touches other text without "&" or "|" between them ("(eA)x", "x(eA)",
///   "(eA)(eB)") cannot be taken as a tree: the expression is rejected (see below).
/// - Operands are written back by position: an empty operand before a non-empty one keeps its
///   ";" so that the later operands do not move forward.
/// - A tree deeper than kMaxDepth levels (a flat chain of n terms is n levels deep) is rejected.
/// A rejected expression is never met, shows as nothing and writes back its text unchanged, so
/// that saving a template loses nothing.
/// Each of these adds a German note to Warnings().
class TVoraussetzung {
 public:
  static constexpr int kMaxDepth = 1000;

  /// Parses the source text; an empty text gives an empty expression (always satisfied).
  explicit TVoraussetzung(const std::string& source = {});
  virtual ~TVoraussetzung();
  TVoraussetzung(const TVoraussetzung&) = delete;
  TVoraussetzung& operator=(const TVoraussetzung&) = delete;

  /// Replaces the source text and the tree.
  void Parse(const std::string& source);

  /// The expression written back in its source syntax (empty without a tree).
  std::string SourceText() const;
  /// German description; codes named through the container's DisplayName.
  std::string DisplayText(const twertecontainer& names) const;

  /// Evaluates against a hero; leniency lets comparisons on talents pass. Sets `gruende` and
  /// `nachsicht`, which describe the last evaluation only (so they may change on a const object).
  bool IsMet(const IPrereqSubject& hero, bool leniency) const;
  /// Like IsMet and hands back `gruende`: "," + first operand of every failed leaf.
  bool IsMetWithReasons(const IPrereqSubject& hero, bool leniency, std::string& reasons) const;

  /// In every "<" and ">" leaf whose first operand is `code`, the second operand becomes `value`.
  void ReplaceComparand(const std::string& code, const std::string& value);

  /// The value of one operand for a hero: a number itself, a held value, 0 for a held item, else kAbsent.
  static int32_t OperandValue(const IPrereqSubject& hero, const std::string& operand);

  const TVorausKnoten* Root() const { return root_; }
  const std::vector<TVorausKnoten*>& Groups() const { return groups_; }
  bool Empty() const { return root_ == nullptr && !rejected_; }
  /// True when the text could not be taken as a tree (too deep, or a group stuck to other text).
  bool Rejected() const { return rejected_; }
  /// Notes on what parsing had to repair or could not read; empty for a sound text.
  const std::vector<std::string>& Warnings() const { return warnings_; }

  mutable std::string gruende;
  mutable bool nachsicht = false;
  std::string text;

 private:
  class TParser;
  bool Evaluate(const IPrereqSubject& hero, const TVorausKnoten* node) const;
  bool EvaluateLeaf(const IPrereqSubject& hero, const TVorausKnoten* node) const;

  TVorausKnoten* root_ = nullptr;
  std::vector<TVorausKnoten*> groups_;
  std::vector<std::unique_ptr<TVorausKnoten>> nodes_;  ///< owns every node of the tree
  std::vector<std::string> warnings_;
  bool rejected_ = false;
};

}  // namespace ormel
