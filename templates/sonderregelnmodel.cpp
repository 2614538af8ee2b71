/*
 * Takes special rule entries apart, puts them together and keeps the editor's selection as plain
 * list indices. Show turns an entry into indices, SetCategory rebuilds the target names and codes,
 * and Compose turns the indices back into text. Index 0 of each value list is "keine Änderung" and
 * leaves that part out of the entry.
 */
#include "templates/sonderregelnmodel.h"

#include "base/textutil.h"
#include "catalog/talent.h"
#include "catalog/wertecontainer.h"

namespace ormel {
namespace {

// Compares the exact text and returns the first match; -1 means not found, which SetTarget takes
// as no target.
int IndexOf(const std::vector<std::string>& entries, const std::string& text) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == text) return static_cast<int>(i);
  return -1;
}

// Decides whether Show looks a target up among the catalog talents or in the "Grundwerte" list.
bool IsTalentCode(const std::string& code) {
  return StartsWith(code, "T_") || StartsWith(code, "L_") || StartsWith(code, "S_");
}

}  // namespace

// Cuts from the right, so each step sees only what stands before the marker already removed.
// "X<12^C$0.5" gives factor "0.5", then column "C", then maximum "12", and leaves target "X". A
// marker with nothing after it still sets its has flag, with an empty text.
TRuleParts SplitRule(const std::string& entry) {
  TRuleParts parts;
  std::string rest = entry;
  if (size_t p = rest.find('$'); p != std::string::npos) {
    parts.hasFactor = true;
    parts.factor = rest.substr(p + 1);
    if (size_t q = parts.factor.find('$'); q != std::string::npos) parts.factor.resize(q);
    rest.resize(p);
  }
  if (size_t p = rest.find('^'); p != std::string::npos) {
    parts.hasColumn = true;
    parts.column = rest.substr(p + 1);
    rest.resize(p);
  }
  if (size_t p = rest.find('<'); p != std::string::npos) {
    parts.hasMaximum = true;
    parts.maximum = rest.substr(p + 1);
    rest.resize(p);
  }
  parts.target = rest;
  return parts;
}

std::string SpecialRuleLine(const twertecontainer& catalog, const std::string& entry) {
  const TRuleParts parts = SplitRule(entry);
  std::string line = catalog.DisplayName(parts.target) + ":";
  if (parts.hasFactor) line += "  Kosten*" + parts.factor;
  if (parts.hasColumn) line += "  SKT " + parts.column;
  if (parts.hasMaximum) line += "  Max " + parts.maximum;
  return line;
}

// Starting in category 0 fills the target lists before any entry is shown.
TSonderregelnModel::TSonderregelnModel(const twertecontainer& catalog) : catalog_(catalog) { SetCategory(0); }

// SetCategory relies on this order: 0 is the base values and the talent groups follow from 1. The
// last two entries match none of its branches, so their target list stays empty.
std::vector<std::string> TSonderregelnModel::Categories() {
  std::vector<std::string> out{"Grundwerte"};
  for (const char* g : kTalentGroups) out.push_back(g);
  out.push_back("Sprachen");
  out.push_back("Schriften");
  return out;
}

std::vector<std::string> TSonderregelnModel::MaximumEntries() {
  std::vector<std::string> out{"keine Änderung"};
  // Index i stands for the value i + 1, so index 11 is "12".
  for (int v = 2; v <= 30; ++v) out.push_back(IntToStr(v));
  return out;
}

std::vector<std::string> TSonderregelnModel::ColumnEntries() {
  return {"keine Änderung", "A", "B", "C", "D", "E", "F", "G", "H", "+", "-"};
}

std::vector<std::string> TSonderregelnModel::FactorEntries() {
  return {"keine Änderung", "0.75", "0.5", "0.25", "1.25", "1.5", "2"};
}

// Names and codes are pushed in pairs, so one index serves both lists: the dialog shows the name
// and Compose writes the code.
void TSonderregelnModel::SetCategory(int index) {
  category_ = index;
  targetNames_.clear();
  targetCodes_.clear();
  target_ = -1;
  if (index == 0) {
    for (const TCodeName& a : kAttributes) {
      targetNames_.push_back(a.name);
      targetCodes_.push_back(a.code);
    }
    for (const TCodeName& d : kDerivedValues) {
      targetNames_.push_back(d.name);
      targetCodes_.push_back(d.code);
    }
  } else if (index >= 1 && index <= static_cast<int>(kTalentGroups.size())) {
    // Category 1 is talent group 0, hence the minus one.
    for (const TTalent* t : catalog_.talente.TalentsOfGroup(index - 1)) {
      targetNames_.push_back(t->name);
      targetCodes_.push_back(t->id);
    }
  }
}

// An index outside the list, such as the -1 of an empty selection, becomes -1, so Compose can
// index targetCodes_ after testing only for a negative value.
void TSonderregelnModel::SetTarget(int index) {
  target_ = index >= 0 && index < static_cast<int>(targetCodes_.size()) ? index : -1;
}

void TSonderregelnModel::Show(const std::string& entry) {
  SetCategory(0);
  maximum_ = column_ = factor_ = 0;
  if (entry.empty()) return;
  const TRuleParts parts = SplitRule(entry);
  // A text that is not in the list leaves the field at 0, "keine Änderung". The comparison is by
  // text, not by number: "0.5" is found, "0.50" is not.
  auto select = [](const std::vector<std::string>& entries, bool present, const std::string& text, int& field) {
    if (!present) return;
    int i = IndexOf(entries, text);
    if (i > 0) field = i;
  };
  select(FactorEntries(), parts.hasFactor, parts.factor, factor_);
  select(ColumnEntries(), parts.hasColumn, parts.column, column_);
  select(MaximumEntries(), parts.hasMaximum, parts.maximum, maximum_);
  if (IsTalentCode(parts.target)) {
    if (const TTalent* t = catalog_.FindTalent(parts.target)) {
      // The category has to be set first, since that fills targetCodes_ with the group's talents
      // for the search below. A talent code the catalog does not know leaves category 0 without a
      // target.
      SetCategory(t->group + 1);
      SetTarget(IndexOf(targetCodes_, t->id));
    }
    return;
  }
  SetTarget(IndexOf(targetCodes_, parts.target));
}

std::string TSonderregelnModel::Compose() const {
  // This test also protects the indexing below from a target of -1.
  if (target_ < 0 || (maximum_ == 0 && column_ == 0 && factor_ == 0)) return {};
  std::string entry = targetCodes_[target_];
  // The markers are written in the order SplitRule expects, with "$" last. Maximum 11, column 3
  // and factor 2 append "<12^C$0.5" to the code.
  if (maximum_ > 0) entry += "<" + MaximumEntries()[maximum_];
  if (column_ > 0) entry += "^" + ColumnEntries()[column_];
  if (factor_ > 0) entry += "$" + FactorEntries()[factor_];
  return entry;
}

}  // namespace ormel
