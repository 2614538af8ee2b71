#include "catalog/voraussetzung.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "base/textutil.h"
#include "catalog/sf.h"
#include "catalog/wertecontainer.h"

namespace ormel {

// ---------------------------------------------------------------------------------------------
// Subject adapter

TContainerSubject::TContainerSubject(const twertecontainer& container, TValueLookup values)
    : container_(container), values_(std::move(values)) {}

std::optional<int32_t> TContainerSubject::PrereqValue(const std::string& code) const {
  if (!values_) return std::nullopt;
  return values_(code);
}

bool TContainerSubject::PrereqHas(const std::string& code) const { return container_.Has(code); }

bool TContainerSubject::PrereqHasSF(const std::string& id, const std::string& detail) const {
  return container_.FindSF(id, detail, {}, false) != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Parser

namespace {

bool IsLeafOperator(char op) { return op == 'e' || op == '!' || op == '>' || op == '<' || op == '~'; }

/// Cuts a text at every `sep`, keeping empty pieces (also a trailing one).
std::vector<std::string_view> Pieces(std::string_view text, char sep) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    size_t pos = text.find(sep, start);
    if (pos == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

/// A group index as the parser writes it: decimal digits only, not too many of them.
bool ParseGroupIndex(std::string_view text, size_t& index) {
  if (text.empty() || text.size() > 9) return false;
  size_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  index = value;
  return true;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// Builds the tree of one TVoraussetzung. Flat expressions are split iteratively, so parsing
// never recurses; the depth of every node is tracked so that too deep a tree can be rejected
// before anything walks it recursively.
class TVoraussetzung::TParser {
 public:
  explicit TParser(TVoraussetzung& owner) : o_(owner) {}

  void Run(const std::string& source) {
    // flat_ is the text with every closed group replaced by "#" + its index; mark_ runs beside
    // it and flags the "#" this parser wrote, so that a "#" of the source text is never taken
    // for a group.
    std::vector<size_t> open;  // positions of the "(" in flat_ still waiting for their ")"
    bool strayClose = false;
    for (char c : source) {
      if (c == '(') {
        open.push_back(flat_.size());
        Append(c, 0);
      } else if (c == ')') {
        if (open.empty()) {
          strayClose = true;
          continue;
        }
        size_t q = open.back();
        open.pop_back();
        size_t index = CloseGroup(std::string_view(flat_).substr(q + 1));
        flat_.resize(q);
        mark_.resize(q);
        Append('#', kMarkHash);
        for (char digit : std::to_string(index)) Append(digit, kMarkDigit);
      } else {
        Append(c, 0);
      }
    }
    if (strayClose) Warn("Klammer \")\" ohne \"(\" wird übergangen");
    if (!open.empty()) {
      // One pass over the text; `open` holds the positions in ascending order.
      std::string flat, mark;
      size_t next = 0;
      for (size_t i = 0; i < flat_.size(); ++i) {
        if (next < open.size() && open[next] == i) {
          ++next;
          continue;
        }
        flat += flat_[i];
        mark += mark_[i];
      }
      flat_ = std::move(flat);
      mark_ = std::move(mark);
      Warn("Klammer \"(\" ohne \")\" wird übergangen");
    }
    o_.root_ = Flat(flat_);
    if (malformed_) Warn("Klammerausdruck ohne \"&\" oder \"|\" neben anderem Text");
    if (tooDeep_) {
      Warn("Voraussetzung ist zu tief verschachtelt (mehr als " + std::to_string(kMaxDepth) + " Ebenen)");
    }
    if (malformed_ || tooDeep_) {
      o_.root_ = nullptr;
      o_.groups_.clear();
      o_.nodes_.clear();
      o_.rejected_ = true;
    }
  }

 private:
  static constexpr char kMarkHash = 1;   // the "#" of a group marker written by the parser
  static constexpr char kMarkDigit = 2;  // a digit of such a marker

  void Append(char c, char mark) {
    flat_ += c;
    mark_ += mark;
  }

  // Parses the inside of a group (a view into flat_) and returns the index that stands for it
  // in the outer text.
  size_t CloseGroup(std::string_view inner) {
    TVorausKnoten* node = Flat(inner);
    if (node == nullptr) {
      node = NewNode();
      node->blatt = true;  // "()": an empty leaf
      node->leer = true;
      depth_[node] = 1;
    } else if (node->klammer) {
      // Only a group reference stands inside, as in "((a))": the outer parentheses add nothing.
      // That group is the last one closed; it is handed back under its own index.
      for (size_t i = o_.groups_.size(); i-- > 0;) {
        if (o_.groups_[i] == node) {
          used_[i] = false;
          return i;
        }
      }
    }
    node->klammer = true;
    o_.groups_.push_back(node);
    used_.push_back(false);
    return o_.groups_.size() - 1;
  }

  // A flat expression: "|" splits first, then "&"; both nest to the right. Empty terms are
  // dropped; none when nothing is left.
  TVorausKnoten* Flat(std::string_view text) {
    std::vector<TVorausKnoten*> alternatives;
    bool emptyTerm = false;
    for (std::string_view part : Pieces(text, '|')) {
      std::vector<TVorausKnoten*> terms;
      for (std::string_view term : Pieces(part, '&')) {
        if (term.empty()) {
          emptyTerm = true;
        } else {
          terms.push_back(Leaf(term));
        }
      }
      if (TVorausKnoten* chain = Chain('&', terms)) {
        alternatives.push_back(chain);
      } else {
        emptyTerm = true;
      }
    }
    if (emptyTerm && !text.empty()) Warn("Leerer Teilausdruck in " + Quoted(text) + " wird übergangen");
    return Chain('|', alternatives);
  }

  TVorausKnoten* Chain(char op, const std::vector<TVorausKnoten*>& parts) {
    if (parts.empty()) return nullptr;
    TVorausKnoten* node = parts.back();
    for (size_t i = parts.size() - 1; i-- > 0;) {
      TVorausKnoten* parent = NewNode();
      parent->op = op;
      parent->links = parts[i];
      parent->rechts = node;
      int depth = 1 + std::max(depth_[parts[i]], depth_[node]);
      depth_[parent] = depth;
      if (depth > kMaxDepth) tooDeep_ = true;
      node = parent;
    }
    return node;
  }

  TVorausKnoten* Leaf(std::string_view term) {
    // Terms are views into flat_ (also inside groups, which are parsed before flat_ is cut).
    const std::string_view marks =
        std::string_view(mark_).substr(static_cast<size_t>(term.data() - flat_.data()), term.size());
    if (marks.find_first_not_of('\0') != std::string_view::npos) {
      size_t index = 0;
      if (marks[0] == kMarkHash && marks.find_first_not_of(kMarkDigit, 1) == std::string_view::npos &&
          ParseGroupIndex(term.substr(1), index) && index < o_.groups_.size() && !used_[index]) {
        used_[index] = true;
        return o_.groups_[index];
      }
      // A group that touches other text without "&" or "|" between them.
      malformed_ = true;
    } else if (term[0] == '#') {
      Warn(Quoted(term) + " bezeichnet keine Klammergruppe");
    }
    TVorausKnoten* node = NewNode();
    depth_[node] = 1;
    node->blatt = true;
    node->op = term[0];
    std::string_view rest = term.substr(1);
    for (int i = 0; i < 3; ++i) {
      // The third operand keeps whatever follows, further ";" included.
      size_t pos = i < 2 ? rest.find(';') : std::string_view::npos;
      node->operanden[i] = std::string(rest.substr(0, pos));
      if (pos == std::string_view::npos) break;
      rest = rest.substr(pos + 1);
    }
    int count = 0;
    for (const std::string& operand : node->operanden) count += operand.empty() ? 0 : 1;
    for (const std::string& operand : node->operanden) {
      if (StartsWith(operand, "T_")) node->talentbezug = true;
    }
    if (term[0] != '#') {
      if (!IsLeafOperator(node->op)) {
        Warn("Unbekannter Operator in " + Quoted(term));
      } else {
        int needed = node->op == '~' ? 3 : (node->op == '>' || node->op == '<') ? 2 : 1;
        if (count < needed) Warn("Zu wenige Operanden in " + Quoted(term));
        if (Contains(node->operanden[2], ";")) Warn("Mehr als drei Operanden in " + Quoted(term));
      }
    }
    return node;
  }

  TVorausKnoten* NewNode() {
    o_.nodes_.push_back(std::make_unique<TVorausKnoten>());
    return o_.nodes_.back().get();
  }

  void Warn(std::string note) { o_.warnings_.push_back(std::move(note)); }

  TVoraussetzung& o_;
  std::string flat_;
  std::string mark_;
  std::vector<bool> used_;  // per group: already referenced by "#" + index
  std::unordered_map<const TVorausKnoten*, int> depth_;
  bool tooDeep_ = false;
  bool malformed_ = false;
};

// ---------------------------------------------------------------------------------------------
// TVoraussetzung

TVoraussetzung::TVoraussetzung(const std::string& source) { Parse(source); }
TVoraussetzung::~TVoraussetzung() = default;

void TVoraussetzung::Parse(const std::string& source) {
  text = source;
  root_ = nullptr;
  groups_.clear();
  nodes_.clear();
  warnings_.clear();
  rejected_ = false;
  if (source.empty()) return;
  TParser(*this).Run(source);
}

namespace {

// The operator and the operands by position; trailing empty operands are left out. An empty
// operand before a non-empty one keeps its place (">;12" stays ">;12"): leaving it out would
// move the later operands forward and change the meaning.
std::string LeafSource(const TVorausKnoten& n) {
  if (n.leer) return {};
  std::string out(1, n.op);
  int last = 2;
  while (last >= 0 && n.operanden[last].empty()) --last;
  for (int i = 0; i <= last; ++i) {
    if (i > 0) out += ';';
    out += n.operanden[i];
  }
  return out;
}

std::string NodeSource(const TVorausKnoten* n) {
  std::string out = n->blatt ? LeafSource(*n) : NodeSource(n->links) + n->op + NodeSource(n->rechts);
  return n->klammer ? "(" + out + ")" : out;
}

std::string NameOf(const twertecontainer& names, const std::string& code) {
  int number = 0;
  if (ParseInt(code, number)) return code;  // a number names itself
  return names.DisplayName(code, false, false);
}

std::string LeafDisplay(const twertecontainer& names, const TVorausKnoten& n) {
  switch (n.op) {
    case '!':
      return "nicht " + NameOf(names, n.operanden[0]);
    case '>':
    case '<':
      return NameOf(names, n.operanden[0]) + n.op + NameOf(names, n.operanden[1]);
    case 'e':
      return NameOf(names, n.operanden[0]);
    case '~':
      return NameOf(names, n.operanden[0]) + " " + NameOf(names, n.operanden[1]) + "-" + NameOf(names, n.operanden[2]);
    default:
      return {};
  }
}

std::string NodeDisplay(const twertecontainer& names, const TVorausKnoten* n) {
  std::string out =
      n->blatt ? LeafDisplay(names, *n)
               : NodeDisplay(names, n->links) + (n->op == '&' ? "; " : " oder ") + NodeDisplay(names, n->rechts);
  return n->klammer ? "(" + out + ")" : out;
}

void ReplaceIn(TVorausKnoten* n, const std::string& code, const std::string& value) {
  if (!n->blatt) {
    ReplaceIn(n->links, code, value);
    ReplaceIn(n->rechts, code, value);
    return;
  }
  if ((n->op == '<' || n->op == '>') && n->operanden[0] == code) {
    n->operanden[1] = value;
    n->talentbezug = false;
    for (const std::string& operand : n->operanden) {
      if (StartsWith(operand, "T_")) n->talentbezug = true;
    }
  }
}

}  // namespace

std::string TVoraussetzung::SourceText() const {
  if (rejected_) return text;
  return root_ ? NodeSource(root_) : std::string();
}

std::string TVoraussetzung::DisplayText(const twertecontainer& names) const {
  return root_ ? NodeDisplay(names, root_) : std::string();
}

void TVoraussetzung::ReplaceComparand(const std::string& code, const std::string& value) {
  if (root_) ReplaceIn(root_, code, value);
}

int32_t TVoraussetzung::OperandValue(const IPrereqSubject& hero, const std::string& operand) {
  int number = 0;
  if (ParseInt(operand, number)) return number;
  if (auto value = hero.PrereqValue(operand)) return *value;
  if (hero.PrereqHas(operand)) return 0;
  auto [id, detail] = SplitDetail(operand);
  if (hero.PrereqHasSF(id, detail)) return 0;
  return kAbsent;
}

bool TVoraussetzung::IsMet(const IPrereqSubject& hero, bool leniency) const {
  nachsicht = leniency;
  gruende.clear();
  if (rejected_) return false;
  if (!root_) return true;
  return Evaluate(hero, root_);
}

bool TVoraussetzung::IsMetWithReasons(const IPrereqSubject& hero, bool leniency, std::string& reasons) const {
  bool met = IsMet(hero, leniency);
  reasons = gruende;
  return met;
}

bool TVoraussetzung::Evaluate(const IPrereqSubject& hero, const TVorausKnoten* node) const {
  if (node->blatt) return EvaluateLeaf(hero, node);
  if (node->op == '&') {
    bool left = Evaluate(hero, node->links);
    bool right = Evaluate(hero, node->rechts);
    return left && right;
  }
  if (Evaluate(hero, node->links)) return true;
  return Evaluate(hero, node->rechts);
}

bool TVoraussetzung::EvaluateLeaf(const IPrereqSubject& hero, const TVorausKnoten* node) const {
  const auto& o = node->operanden;
  bool met = false;
  if (node->leer) return true;  // an empty group "()" asks for nothing
  switch (node->op) {
    case '>':
    case '<':
    case '~':
      if (nachsicht && node->talentbezug) return true;
      if (node->op == '>') {
        met = OperandValue(hero, o[0]) > OperandValue(hero, o[1]);
      } else if (node->op == '<') {
        met = OperandValue(hero, o[0]) < OperandValue(hero, o[1]);
      } else {
        met = OperandValue(hero, o[1]) <= OperandValue(hero, o[0]) &&
              OperandValue(hero, o[0]) <= OperandValue(hero, o[2]);
      }
      break;
    case 'e':
      met = OperandValue(hero, o[0]) != kAbsent;
      break;
    case '!':
      met = OperandValue(hero, o[0]) == kAbsent;
      break;
    default:
      return false;  // an unknown operator is never met and names no reason
  }
  if (!met) gruende += "," + o[0];
  return met;
}

}  // namespace ormel
