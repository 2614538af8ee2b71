/*
 * Composes the text entries of a template's bonus lists and takes them apart again for editing.
 * Show prepares the state and, when the mode has changed, builds the categories and the choice
 * list from the catalog. AddTarget turns a chosen line into an element, and BuildEntry checks the
 * elements and joins them with values, marks, note and count into one text. LoadText reverses
 * this, so the two must agree on the grammar. List modes collect texts in entries_, while the two
 * single-text modes leave their result in singleText_ on Ok. SetMode alone rebuilds nothing, so
 * Show has to follow it.
 */
#include "templates/bonuseditormodel.h"

#include "base/dialogs.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"
#include "rules/sfdetails.h"
#include "rules/vnprox.h"

namespace ormel {
namespace {

using namespace bonusmark;

// The placeholder lines of the language and script groups, with the codes they stand for.
const TCodeName kLanguagePlaceholders[] = {
    {"[L_MUT]", "[ Muttersprache ]"},       {"[L_AMU]", "[ alte Form der Muttersprache ]"},
    {"[L_V*]", "[ eine Verkehrssprache ]"}, {"[L_B*]", "[ eine verbreitete Sprache ]"},
    {"[L_F*]", "[ eine Fremdsprache ]"},    {"[L_*]", "[ eine beliebige Sprache ]"},
    {"[L_H*]", "[ Sprache des Hofes ]"},    {"[L_T*]", "[ beliebige Handelssprache ]"},
};
const TCodeName kScriptPlaceholders[] = {
    {"[S_MUT]", "[ Schrift der Muttersprache ]"},
    {"[S_*]", "[ eine beliebige Schrift ]"},
    {"[S_H*]", "[ Schrift des Hofes ]"},
    {"[S_G*]", "[ Schrift der zuletzt gewählten Sprache ]"},
};

// Advantages the bonus editor never grants: they need a hero to be chosen.
constexpr const char* kNeverGranted = "V_HEI,V_NSE,V_BGB,V_VET";
// Advantages and disadvantages that cannot be recommended or called unsuitable as a whole.
constexpr const char* kNeverRecommended = "V_HEI,V_NSE,V_BGB,V_VET,V_BTA,V_BTG,N_MIE,N_UNT,N_UNG,N_ANG";

// Compares whole comma-separated entries, so "V_NS" is not found in "V_HEI,V_NSE".
bool InList(const std::string& list, const std::string& id) {
  for (const std::string& entry : Split(list, ','))
    if (entry == id) return true;
  return false;
}

// Valid because add in BuildChoices takes a TDaten pointer, so a talent is converted to that base
// before it is stored. Placeholders and basic values carry no item and give null here.
const TDaten* ItemOf(const engine::TChoice& c) { return static_cast<const TDaten*>(c.item); }

// Within the range of numbers from files: a template saved with more could not be read again.
bool IsWholeNumber(const std::string& text) {
  int value = 0;
  return ParseFileInt(text, value);
}

std::string Joined(const TStrings& parts, const char* sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

// The note as an entry can hold it: the characters of the grammar become blanks.
std::string CleanNote(std::string note) {
  for (const char* c : {">", "|", "!", "&", "§"}) ReplaceText(note, c, " ", true);
  return note;
}

}  // namespace

// Row 0 is the own representation, so row i stands for tables.repr[i - 1].
std::vector<std::string> ReprChoiceCaptions(const TCatalogTables& tables) {
  std::vector<std::string> out{"--- eigene ---"};
  for (const TMarke& r : tables.repr) out.push_back(r.name);
  return out;
}

// The three references are kept, so catalog, tables and dialogs must outlive the model. Until
// SetReprChooser is called, AddTarget declines every spell.
TBonusEditorModel::TBonusEditorModel(const twertecontainer& catalog, const TCatalogTables& tables, IDialogs& dialogs)
    : catalog_(catalog), tables_(tables), dialogs_(dialogs) {}

std::string TBonusEditorModel::Caption() const {
  switch (mode_) {
    case kBonusModifikationen:
      return "Modifikationen";
    case kBonusVorNachteile:
      return "Vor-/Nachteile";
    case kBonusMuttersprache:
      return "Muttersprache";
    case kBonusEmpfohlen:
      return "Empfohlene/ungeeignete Vor-/Nachteile";
    case kBonusSonderfertigkeiten:
      return "Sonderfertigkeiten/Manöver";
    case kBonusZauber:
      return "Zauber";
  }
  return "Bonus-Editor";
}

// The hidden modes have one category or none, so there is nothing to pick.
bool TBonusEditorModel::CategoriesVisible() const {
  return mode_ != kBonusMuttersprache && mode_ != kBonusSonderfertigkeiten && mode_ != kBonusZauber;
}

// maximum_ serves two purposes that the mode keeps apart: the limit written after the points in
// modes 0 and 6, and the count written at the end of the entry in modes 1 and 4.
bool TBonusEditorModel::MaximumVisible() const { return PointsVisible() || UndOderEnabled(); }

std::string TBonusEditorModel::MaximumLabel() const { return UndOderEnabled() ? "Anzahl" : "Maximum"; }

// Category 0 of the modifications holds basic values, which take no such mark. The flag itself
// survives while hidden, which is why AddTarget tests the category again.
bool TBonusEditorModel::LeittalentVisible() const {
  return mode_ == kBonusMuttersprache || (mode_ == kBonusModifikationen && category_ >= 1);
}

std::vector<std::string> TBonusEditorModel::EntryLines() const {
  std::vector<std::string> out;
  for (const std::string& e : entries_) out.push_back(Describe(e));
  return out;
}

std::string TBonusEditorModel::Describe(const std::string& entry) const {
  return DescribeBonusWith(entry, false, false, [this](const std::string& code, bool p, bool s) {
    return catalog_.DisplayName(code, p, s);
  });
}

// --- Showing ---------------------------------------------------------------------------------------

void TBonusEditorModel::Show() {
  verdraengung_ = false;
  verteilung_ = TVerteilung::Werte;
  // Showing the same mode again keeps the category, the choice list and the und setting.
  // ForceRebuild gets past this test by resetting lastMode_.
  if (mode_ != lastMode_) {
    lastMode_ = mode_;
    und_ = false;
    switch (mode_) {
      case kBonusModifikationen:
        categories_ = {"Grundwerte"};
        for (const char* g : kTalentGroups) categories_.push_back(g);
        break;
      case kBonusVorNachteile:
      case kBonusEmpfohlen:
        categories_ = {"Vorteile", "Nachteile"};
        break;
      case kBonusMuttersprache:
        categories_ = {"Sprachen"};
        break;
      case kBonusSonderfertigkeiten:
        categories_ = {"Sonderfertigkeiten"};
        break;
      // Spells need no categories, as BuildChoices ignores category_ in that mode.
      default:
        categories_.clear();
        break;
    }
    SetCategory(0);
  }
  // A note belongs to the entry it was written for; it does not carry over to the next showing.
  note_.clear();
  maximum_ = 0;
  // These resets come before LoadText below, which returns early on an empty text and then leaves
  // note, maximum and distribution as they are.
  ClearComposing();
  selected_ = -1;
  focus_ = TBonusField::None;
  if (SingleTextMode()) {
    singleText_ = entries_.empty() ? std::string() : entries_.front();
    LoadText(singleText_);
  }
}

void TBonusEditorModel::SetCategory(int index) {
  category_ = index;
  BuildChoices();
}

void TBonusEditorModel::BuildChoices() {
  choices_.clear();
  // Stores the address of the catalog's own item, not a copy, so the choices hold only as long as
  // those items stay in place.
  auto add = [this](const std::string& text, const std::string& code, const TDaten* item = nullptr) {
    choices_.push_back({text, code, item});
  };
  auto addItems = [&](const auto& items) {
    for (const TDaten& d : items) add(d.name, d.id, &d);
  };
  switch (mode_) {
    case kBonusModifikationen:
      if (category_ == 0) {
        for (const TCodeName& a : kAttributes) add(a.code, a.code);
        for (const TCodeName& d : kDerivedValues) add(catalog_.DisplayName(d.code), d.code);
      } else if (category_ >= 1 && category_ <= static_cast<int>(kTalentGroups.size())) {
        // Category 0 is "Grundwerte", so the talent groups are shifted by one: category 4 shows
        // group 3, whose general placeholder would be "[T_3]".
        const int g = category_ - 1;
        for (const TTalent* t : catalog_.talente.TalentsOfGroup(g)) add(t->name, t->id, t);
        if (IsTalentFileGroup(g)) add("[ ein Talent dieser Gruppe ]", "[T_" + IntToStr(g) + "]");
        if (g == kGroupLanguages)
          for (const TCodeName& p : kLanguagePlaceholders) add(p.name, p.code);
        if (g == kGroupScripts)
          for (const TCodeName& p : kScriptPlaceholders) add(p.name, p.code);
      }
      break;
    case kBonusVorNachteile:
    case kBonusEmpfohlen: {
      const char* prefix = category_ == 1 ? "N" : "V";
      const char* excluded = mode_ == kBonusVorNachteile ? kNeverGranted : kNeverRecommended;
      for (const TDaten& d : catalog_.vn.As())
        if (StartsWith(d.id, prefix) && !InList(excluded, d.id)) add(d.name, d.id, &d);
      break;
    }
    case kBonusMuttersprache:
      for (const TTalent* t : catalog_.talente.TalentsOfGroup(kGroupLanguages)) add(t->name, t->id, t);
      add("[ eine beliebige Sprache ]", "[L_*]");
      break;
    case kBonusSonderfertigkeiten:
      for (const TDaten& d : catalog_.sf.As())
        if (StartsWith(d.id, "SF")) add(d.name, d.id, &d);
      addItems(catalog_.manoever.As());
      break;
    case kBonusZauber:
      addItems(catalog_.zauber.As());
      break;
    default:
      break;
  }
  // AddTarget takes an index into this sorted order, so the window has to list the choices exactly
  // as they stand here.
  engine::SortChoices(choices_);
}

// --- Composing ---------------------------------------------------------------------------------------

void TBonusEditorModel::ClearComposing() {
  elements_.clear();
  elementLines_.clear();
  memo_.clear();
  points_.clear();
}

// The first line has no connective because nothing precedes it, whatever its und flag says.
// BuildEntry skips the connective of element 0 in the same way.
std::string TBonusEditorModel::ElementLine(const Tbonus& element, bool first) const {
  std::string line = Describe(ComposeBonus(element));
  if (first || SingleTextMode()) return line;
  return (element.und ? "  und " : "oder ") + line;
}

void TBonusEditorModel::AppendElement(Tbonus element) {
  // The line is made before the push, while elements_.empty() still tells whether this element is
  // the first and before the element is moved from. Both lists must stay parallel.
  elementLines_.push_back(ElementLine(element, elements_.empty()));
  elements_.push_back(std::move(element));
}

void TBonusEditorModel::SetVerteilung(TVerteilung v) {
  const bool wasShown = MemoVisible() || PointsVisible();
  verteilung_ = v;
  const bool nowShown = MemoVisible() || PointsVisible();
  // Elements chosen with their own values do not fit values to distribute, and the other way round.
  if (wasShown != nowShown) {
    elements_.clear();
    elementLines_.clear();
  }
  if (v == TVerteilung::Punkte) maximum_ = 0;
}

TResult<int> TBonusEditorModel::AskValue() {
  std::string value;
  if (dialogs_.AskValue("Bonus", value, false) != kResOK) return TStatus::Declined("Kein Wert eingegeben.");
  int v = 0;
  if (!ParseFileInt(value, v) || v == 0) return TStatus::Fail("Kein gültiger Wert eingegeben.");
  return v;
}

// The element is built in a local and appended only at the end, so a declined question leaves the
// list as it was.
TStatus TBonusEditorModel::AddTarget(int choice) {
  if (choice < 0 || choice >= static_cast<int>(choices_.size())) return TStatus::Fail("Kein Eintrag gewählt.");
  const engine::TChoice& c = choices_[choice];
  const TDaten* item = ItemOf(c);
  Tbonus b;
  switch (mode_) {
    case kBonusModifikationen:
    case kBonusZauber:
      if (verteilung_ == TVerteilung::ProEigenschaft) {
        TResult<int> value = AskValue();
        if (!value) return value.Status();
        b.wert = value.Value();
      }
      b.code = c.code;
      if (mode_ == kBonusModifikationen && category_ >= 1) b.lmark = leittalent_;
      if (mode_ == kBonusZauber) {
        std::optional<TReprChoice> repr = chooseRepr_ ? chooseRepr_() : std::nullopt;
        if (!repr) return TStatus::Declined("Keine Repräsentation gewählt.");
        b.repr = repr->code;
        // A digit pressed in the representation choice replaces all memo lines: 5 leaves the
        // single line "5".
        if (repr->digit >= 0) memo_ = {IntToStr(repr->digit)};
      }
      break;
    case kBonusVorNachteile: {
      const auto* vn = dynamic_cast<const TVN*>(item);
      if (!vn) return TStatus::Fail("Kein Vor- oder Nachteil gewählt.");
      TVN copy;
      // The details are asked on a copy, so the answers end up in the element and not in the
      // shared catalog entry.
      copy.CopyFrom(*vn);
      if (!AskVNDetails(copy, nullptr, {catalog_, dialogs_}))
        return TStatus::Declined("Die Angaben zu " + vn->name + " fehlen.");
      b.code = copy.id;
      b.wert = copy.level;
      b.zahl = copy.divisor;
      b.detail1 = copy.detail1;
      break;
    }
    case kBonusMuttersprache:
      b.code = c.code;
      b.lmark = leittalent_;
      break;
    case kBonusEmpfohlen:
      b.code = c.code;
      break;
    case kBonusSonderfertigkeiten:
      // Items of another type than TSF are added with their code alone.
      if (const auto* sf = dynamic_cast<const TSF*>(item)) {
        // The ability is added with whatever details were given, also when a prompt was declined.
        TSF scratch;
        scratch.CopyFrom(*sf);
        AskSFDetails(scratch, nullptr, {catalog_, dialogs_});
        b.detail1 = scratch.detail1;
        b.detail2 = scratch.detail2;
        b.wert = scratch.points;
      }
      b.code = c.code;
      break;
    default:
      return TStatus::Fail("Kein Modus gewählt.");
  }
  // Outside modes 1 and 4 the flag stays false, so BuildEntry joins those elements with "|".
  b.und = UndOderEnabled() && und_;
  AppendElement(std::move(b));
  focus_ = PointsVisible() ? TBonusField::Points : MemoVisible() ? TBonusField::Memo : TBonusField::None;
  return TStatus::Ok();
}

void TBonusEditorModel::RemoveElement(int index) {
  if (index < 0 || index >= static_cast<int>(elements_.size())) return;
  elements_.erase(elements_.begin() + index);
  // All lines are made anew because the element that moves up to first place loses its "oder" or
  // "und".
  elementLines_.clear();
  for (size_t i = 0; i < elements_.size(); ++i) elementLines_.push_back(ElementLine(elements_[i], i == 0));
}

TResult<std::string> TBonusEditorModel::BuildEntry() {
  // Lines that are no whole numbers are dropped, and so is a points text that is none.
  TStrings values;
  for (const std::string& line : memo_)
    if (IsWholeNumber(line)) values.push_back(line);
  // The cleaned lines are stored back before the checks, so they stay changed even when the entry
  // is refused.
  memo_ = values;
  if (!IsWholeNumber(points_)) points_.clear();

  // The last failing check gives the message.
  const char* message = nullptr;
  TBonusField focus = TBonusField::None;
  if (MemoVisible() && memo_.empty()) {
    message = kMsgValueMissing;
    focus = TBonusField::Memo;
  }
  if (PointsVisible() && points_.empty()) {
    message = kMsgPointsMissing;
    focus = TBonusField::Points;
  }
  // Being last, this check wins: with both memo and elements empty, the message is kMsgNoElement.
  if (elements_.empty()) {
    message = kMsgNoElement;
    focus = TBonusField::Elements;
  }
  if (message) {
    focus_ = focus;
    return TStatus::Fail(message);
  }

  std::string text;
  if (MemoVisible()) {
    text = Joined(memo_, "|") + ">";
  } else if (PointsVisible()) {
    text = "#" + points_;
    if (maximum_ > 0) text += "^" + IntToStr(maximum_);
    text += ">";
  }
  for (size_t i = 0; i < elements_.size(); ++i) {
    // Each element's flag tells how it joins the one before: A, B with und, then C gives "A&B|C".
    if (i) text += elements_[i].und ? "&" : "|";
    text += ComposeBonus(elements_[i]);
  }
  // The mark must be the very first character, since LoadText looks for it only there.
  if (verdraengung_) text = "!" + text;
  const std::string note = CleanNote(note_);
  if (!note.empty()) text += std::string(kNote) + note + kNote;
  if (UndOderEnabled() && maximum_ >= 2) text += std::string(kCount) + IntToStr(maximum_) + kCount;
  return text;
}

TStatus TBonusEditorModel::FinishEntry() {
  TResult<std::string> text = BuildEntry();
  if (!text) return text.Status();
  // No valid selection means a new entry, and the fields are emptied for the next one. A selected
  // entry is replaced in place and stays loaded for further editing.
  if (selected_ < 0 || selected_ >= static_cast<int>(entries_.size())) {
    entries_.push_back(text.Value());
    ClearComposing();
    selected_ = -1;
  } else {
    entries_[selected_] = text.Value();
  }
  return TStatus::Ok();
}

void TBonusEditorModel::LoadEntry(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  selected_ = index;
  LoadText(entries_[index]);
}

void TBonusEditorModel::LoadText(const std::string& entry) {
  ClearComposing();
  verdraengung_ = false;
  if (entry.empty()) return;
  std::string text = entry;
  // Without a ">" the values belong to the elements. The member is set directly because
  // SetVerteilung may clear elements or reset the maximum.
  verteilung_ = TVerteilung::ProEigenschaft;
  maximum_ = 0;
  if (StartsWith(text, "!")) {
    text.erase(0, 1);
    verdraengung_ = true;
  }
  // Note and count are cut out of the text first, otherwise they would end up in the last element.
  note_ = CutBetween(text, kNote);
  if (UndOderEnabled() && Contains(text, kCount)) {
    const int n = SafeInt(CutBetween(text, kCount));
    maximum_ = n >= 1 && n <= 10 ? n : 0;
  }
  // The prefix has to go before the split below, as "|" separates values as well as elements.
  // "#10^3>A|B" gives points "10", maximum 3 and the elements A and B.
  if (size_t gt = text.find('>'); gt != std::string::npos) {
    std::string prefix = text.substr(0, gt);
    text.erase(0, gt + 1);
    verteilung_ = TVerteilung::Werte;
    if (StartsWith(prefix, "#")) {
      verteilung_ = TVerteilung::Punkte;
      prefix.erase(0, 1);
      if (size_t caret = prefix.find('^'); caret != std::string::npos) {
        const int most = SafeInt(prefix.substr(caret + 1));
        maximum_ = most >= 1 && most <= 10 ? most : 0;
        prefix.resize(caret);
      }
      points_ = prefix;
    } else {
      memo_ = Split(prefix, '|');
    }
  }
  for (const std::string& alternative : Split(text, '|')) {
    const TStrings elements = Split(alternative, '&');
    for (size_t e = 0; e < elements.size(); ++e) {
      Tbonus b = ParseBonus(elements[e]);
      // "A&B|C" loads as A, B with und, then C, the same flags from which BuildEntry writes that
      // text.
      b.und = e > 0;
      AppendElement(std::move(b));
    }
  }
}

void TBonusEditorModel::New() {
  selected_ = -1;
  ClearComposing();
  note_.clear();
  maximum_ = 0;
}

void TBonusEditorModel::RemoveEntry(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  entries_.erase(entries_.begin() + index);
  if (entries_.empty()) {
    New();
    return;
  }
  // The entry that moved up is loaded, or the new last one: removing index 2 of three loads index
  // 1. Loading discards whatever was being composed.
  LoadEntry(index < static_cast<int>(entries_.size()) ? index : static_cast<int>(entries_.size()) - 1);
}

TStatus TBonusEditorModel::Ok() {
  if (SingleTextMode()) {
    // Having no elements is a valid answer here and clears the text, whereas BuildEntry would
    // refuse it.
    if (elements_.empty()) {
      singleText_.clear();
      return TStatus::Ok();
    }
    TResult<std::string> text = BuildEntry();
    if (!text) return text.Status();
    singleText_ = text.Value();
    return TStatus::Ok();
  }
  // A loaded entry is written back to its place, a new one is appended. Values typed without any
  // element are dropped without a message.
  if (!elements_.empty()) return FinishEntry();
  return TStatus::Ok();
}

}  // namespace ormel
