/*
 * Lists the items whose cost can be changed and converts between an "ID:cost" entry and the
 * editor's selection and cost text. Show splits an entry into both, and Compose checks them and
 * joins them again.
 */
#include "templates/vnkostenmodel.h"

#include "base/textutil.h"
#include "catalog/vn.h"
#include "catalog/wertecontainer.h"

namespace ormel {
namespace {

int IndexOf(const std::vector<std::string>& entries, const std::string& text) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == text) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::string CostChangeLine(const twertecontainer& catalog, const std::string& entry) {
  auto [id, cost] = SplitFirst(entry, ':');
  if (!Contains(entry, ":")) std::swap(id, cost);
  return catalog.DisplayName(id) + ": " + cost;
}

TVNKostenModel::TVNKostenModel(const twertecontainer& catalog) {
  for (const TVN& v : catalog.vn.As<TVN>()) {
    // Items skipped here cannot be selected, so Show leaves an entry naming one without a
    // selection.
    if (v.gp == 0 || v.divisor != 0) continue;
    names_.push_back(v.name);
    ids_.push_back(v.id);
  }
}

void TVNKostenModel::Show(const std::string& entry) {
  selected_ = -1;
  cost_.clear();
  if (entry.empty()) return;
  const size_t colon = entry.find(':');
  // Without a colon the whole entry is the ID and the cost stays empty.
  const std::string id = entry.substr(0, colon);
  if (colon != std::string::npos) cost_ = entry.substr(colon + 1);
  selected_ = IndexOf(ids_, id);
}

TResult<std::string> TVNKostenModel::Compose() const {
  int cost = 0;
  // A cost beyond the range of numbers from files would make the template unreadable.
  if (!ParseFileInt(cost_, cost) || cost == 0) return TStatus::Fail(kMsgCostInvalid);
  if (selected_ < 0 || selected_ >= static_cast<int>(ids_.size())) return TStatus::Fail(kMsgNoItemChosen);
  // Written from the parsed number, not from the typed text.
  return ids_[selected_] + ":" + IntToStr(cost);
}

}  // namespace ormel
