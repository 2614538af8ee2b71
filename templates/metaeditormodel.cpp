/*
 * Holds the one template being edited and translates between its fields and the indexes, texts and
 * lines the panels work with. Setters go through Store, which writes and marks the template as
 * changed only when the value differs; adding or removing a list entry and replacing the
 * prerequisites call Changed directly. New and Load replace the whole template object, so
 * references obtained from Template, List or Text end with the old one. Saving takes three
 * separate calls: Validate for the checks, SaveRequest for the dialog's folder and name, then Save
 * with the chosen path; none of them calls another.
 */
#include "templates/metaeditormodel.h"

#include "base/dialogs.h"
#include "base/paths.h"
#include "catalog/tables.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"
#include "controls/dice.h"
#include "rules/engineutil.h"
#include "rules/modprox.h"
#include "templates/colourtable.h"
#include "templates/sonderregelnmodel.h"
#include "templates/vnkostenmodel.h"

namespace ormel {
namespace {

// The kind arrays here and below run parallel: index 0 is the race, 1 the culture, 2 the
// profession. A change of order in one needs the same change in the others.
const char* const kKindNames[] = {"Rasse", "Kultur", "Profession"};
// A template stores its category as an index into this list or the next, so reordering entries
// changes what existing files mean. SaveRequest also uses the entries as folder names, so a
// renamed entry needs a renamed folder.
const char* const kRaceCategories[] = {"Mensch", "Zwerg", "Elf", "Ork", "Goblin", "Achaz"};
const char* const kProfessionCategories[] = {"Kampf",        "Reise & Wildnis", "Handwerk",
                                             "Gesellschaft", "Magie",           "Elfisch"};
const char* const kKindFolders[] = {"rassen", "kulturen", "professionen"};
const char* const kKindFilters[] = {"Rassen (*.ra4)", "Kulturen (*.ku4)", "Professionen (*.pr4)"};
const char* const kKindSuffixes[] = {"ra4", "ku4", "pr4"};

// Any number outside the known kinds becomes kRasse, which keeps every lookup in the kind arrays
// within bounds.
int KindIndex(int kind) { return kind >= kRasse && kind <= kProfession ? kind : kRasse; }

bool IsKindPanel(TMetaPanel p) {
  return p == TMetaPanel::Aussehen || p == TMetaPanel::Muttersprache || p == TMetaPanel::Professionsdetails;
}

// The folder below the start directory, found also in another letter case; empty when missing.
std::string ExistingFolder(const std::string& startDir, const std::string& relative) {
  // ResolveExisting deals with the letter case, but its result need not be a folder, so DirExists
  // decides. The empty result is what the callers test to go on to their next fallback.
  std::string path = ResolveExisting(JoinPath(startDir, relative));
  return DirExists(path) ? path : std::string();
}

}  // namespace

// The catalog, the tables and the dialogs are kept as references and must outlive the model. Only
// the start directory is the model's own copy.
TMetaEditorModel::TMetaEditorModel(const twertecontainer& catalog, const TCatalogTables& tables, std::string startDir,
                                   IDialogs& dialogs)
    : catalog_(catalog),
      tables_(tables),
      startDir_(std::move(startDir)),
      dialogs_(dialogs),
      template_(std::make_unique<TTyp>()) {}

TMetaEditorModel::~TMetaEditorModel() = default;

std::string TMetaEditorModel::Name(const std::string& code) const { return catalog_.DisplayName(code); }

// --- Fixed lists ---------------------------------------------------------------------------------

std::vector<std::string> TMetaEditorModel::KindNames() { return {std::begin(kKindNames), std::end(kKindNames)}; }

std::vector<std::string> TMetaEditorModel::CategoryNames(int kind) {
  // Every kind other than kProfession gets the race list, so cultures share it.
  if (kind == kProfession) return {std::begin(kProfessionCategories), std::end(kProfessionCategories)};
  return {std::begin(kRaceCategories), std::end(kRaceCategories)};
}

std::vector<std::string> TMetaEditorModel::SOMaxEntries() {
  std::vector<std::string> out{"-"};
  // Value v lands at index v - 1, because "-" takes index 0. SOMaxIndex and SetSOMaxIndex
  // calculate with this offset and with the limits 2 and 14, so a different range must be changed
  // there too.
  for (int v = 2; v <= 14; ++v) out.push_back(IntToStr(v));
  return out;
}

std::vector<std::string> TMetaEditorModel::TraditionEntries() const {
  // The extra first entry shifts the table by one: table row i is entry i + 1, which
  // TraditionIndex and SetTraditionIndex allow for.
  std::vector<std::string> out{"---"};
  for (const TMarke& t : tables_.traditionen) out.push_back(t.name);
  return out;
}

// Same order as the table and no extra entry, so an index here is also the index in MarkTicks and
// for SetMarkTicked.
std::vector<std::string> TMetaEditorModel::MarkEntries() const {
  std::vector<std::string> out;
  for (const TMarke& m : tables_.marken) out.push_back(m.name);
  return out;
}

// --- Head row ------------------------------------------------------------------------------------

void TMetaEditorModel::SetName(const std::string& text) { Store(template_->name, text); }
void TMetaEditorModel::SetVariante(const std::string& text) { Store(template_->variante, text); }

// A number beyond the range of numbers from files counts as no number: a template saved with it
// could not be read again.
void TMetaEditorModel::SetGPText(const std::string& text) {
  int value = 0;
  if (!ParseFileInt(text, value)) value = 0;
  Store<int32_t>(template_->gp, value);
}

// The category number stays as it is and is from now on looked up in the new kind's list: 2 is
// "Elf" for a race but "Handwerk" for a profession.
void TMetaEditorModel::SetKind(int kind) {
  Store<uint8_t>(template_->typus, static_cast<uint8_t>(KindIndex(kind)));
  // Must follow the Store above, since KindPanel reads the kind from the template. Panels that are
  // common to all kinds stay open.
  if (IsKindPanel(panel_)) panel_ = KindPanel();
}

// The stored number can come from a file and lie outside the list. The -1 tells SaveRequest not to
// look up a category name with it.
int TMetaEditorModel::CategoryIndex() const {
  const int k = template_->kategorie;
  return k >= 0 && k < static_cast<int>(CategoryNames(Kind()).size()) ? k : -1;
}

void TMetaEditorModel::SetCategory(int index) {
  if (index < 0) return;
  // Remembered outside Store's comparison: choosing the category the template already has changes
  // nothing in it, but still decides what New starts with.
  lastCategory_ = index;
  Store<int32_t>(template_->kategorie, index);
}

// --- Panels --------------------------------------------------------------------------------------

void TMetaEditorModel::ShowPanel(TMetaPanel panel) {
  // A request for another kind's panel is dropped silently and the visible panel stays, so panel_
  // never shows details that do not belong to the template's kind.
  if (IsKindPanel(panel) && panel != KindPanel()) return;
  panel_ = panel;
}

TMetaPanel TMetaEditorModel::KindPanel() const {
  switch (Kind()) {
    case kKultur:
      return TMetaPanel::Muttersprache;
    case kProfession:
      return TMetaPanel::Professionsdetails;
    default:
      return TMetaPanel::Aussehen;
  }
}

std::string TMetaEditorModel::PanelCaption(TMetaPanel panel) {
  switch (panel) {
    case TMetaPanel::Modifikatoren:
      return "Modifikatoren";
    case TMetaPanel::VorNachteile:
      return "Vor-/Nachteile";
    case TMetaPanel::Sonderfertigkeiten:
      return "Sonderfertigkeiten";
    case TMetaPanel::Voraussetzungen:
      return "Vorauss./Sonstiges";
    case TMetaPanel::Zauber:
      return "Zauber";
    case TMetaPanel::Aussehen:
      return "Aussehen";
    case TMetaPanel::Muttersprache:
      return "Muttersprache(n)";
    case TMetaPanel::Professionsdetails:
      return "Professionsdetails";
  }
  return {};
}

// --- Lists composed in the bonus editor ------------------------------------------------------------

TStrings& TMetaEditorModel::MutableList(TMetaList which) {
  switch (which) {
    case TMetaList::Modifikatoren:
      return template_->modifikatoren;
    case TMetaList::AutoVN:
      return template_->autovn;
    case TMetaList::AutoSF:
      return template_->autosf;
    case TMetaList::SFVerbilligt:
      return template_->sfverbilligt;
    case TMetaList::Hauszauber:
      return template_->hauszauber;
    case TMetaList::SonstigeZauber:
      return template_->sonstigezauber;
  }
  return template_->modifikatoren;
}

std::string& TMetaEditorModel::MutableText(TMetaText which) {
  switch (which) {
    case TMetaText::Empfohlen:
      return template_->empfohlen;
    case TMetaText::Ungeeignet:
      return template_->ungeeignet;
    case TMetaText::Wegfallend:
      return template_->wegfallend;
    case TMetaText::Muttersprache:
      return template_->muttersprache;
    case TMetaText::Muttersprache2:
      return template_->muttersprache2;
    case TMetaText::Zweitsprache:
      return template_->zweitsprache;
  }
  return template_->empfohlen;
}

const TStrings& TMetaEditorModel::List(TMetaList which) const {
  // The cast only reuses the selection in MutableList, which picks a reference and writes nothing.
  // The result is const again, so callers cannot get past SetList and its change mark.
  return const_cast<TMetaEditorModel*>(this)->MutableList(which);
}

// The list is compared and replaced as a whole, so handing back equal entries leaves the template
// unmarked.
void TMetaEditorModel::SetList(TMetaList which, const TStrings& entries) { Store(MutableList(which), entries); }

const std::string& TMetaEditorModel::Text(TMetaText which) const {
  return const_cast<TMetaEditorModel*>(this)->MutableText(which);
}

void TMetaEditorModel::SetText(TMetaText which, const std::string& text) { Store(MutableText(which), text); }

int TMetaEditorModel::BonusMode(TMetaList which) {
  switch (which) {
    case TMetaList::Modifikatoren:
      return 0;
    case TMetaList::AutoVN:
      return 1;
    case TMetaList::AutoSF:
    case TMetaList::SFVerbilligt:
      return 4;
    case TMetaList::Hauszauber:
    case TMetaList::SonstigeZauber:
      return 6;
  }
  return 0;
}

int TMetaEditorModel::BonusMode(TMetaText which) {
  switch (which) {
    case TMetaText::Empfohlen:
    case TMetaText::Ungeeignet:
    case TMetaText::Wegfallend:
      return 3;
    case TMetaText::Muttersprache:
    case TMetaText::Muttersprache2:
    case TMetaText::Zweitsprache:
      return 2;
  }
  return 3;
}

std::vector<TMetaLine> TMetaEditorModel::CodeLines(TMetaList which) const {
  std::vector<TMetaLine> lines;
  const TBonusNamer namer = [this](const std::string& code, bool p, bool s) {
    return catalog_.DisplayName(code, p, s);
  };
  for (const std::string& code : List(which)) {
    lines.push_back({DescribeBonusWith(code, false, false, namer), false});
    lines.push_back({"", true});
  }
  return lines;
}

std::vector<std::string> TMetaEditorModel::NameLines(TMetaText which) const {
  std::vector<engine::TChoice> names;
  // The name goes first and the identifier second, so that the sorting works on what the user
  // reads; the identifiers are dropped afterwards.
  for (const std::string& id : Split(Text(which), '|')) names.push_back({Name(id), id});
  engine::SortChoices(names);
  std::vector<std::string> out;
  for (const auto& n : names) out.push_back(n.text);
  return out;
}

std::string TMetaEditorModel::ChoiceText(TMetaText which) const {
  const TStrings parts = Split(Text(which), '|');
  // Dropped advantages all apply together, so they are joined by a comma and may be an empty text.
  // The other texts offer a choice: two parts A and B read "A oder B".
  const bool dropped = which == TMetaText::Wegfallend;
  if (parts.empty()) return dropped ? std::string() : std::string("---");
  const TBonusNamer namer = [this](const std::string& code, bool p, bool s) {
    return catalog_.DisplayName(code, p, s);
  };
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += dropped ? ", " : " oder ";
    // Mother-tongue parts are bonus codes and need the full description, while the other texts
    // hold plain identifiers for which the display name is enough.
    const bool motherTongue = which == TMetaText::Muttersprache || which == TMetaText::Muttersprache2;
    out += motherTongue ? DescribeBonusWith(part, false, false, namer) : Name(part);
  }
  return out;
}

// --- "Vorauss./Sonstiges" --------------------------------------------------------------------------

std::string TMetaEditorModel::PrerequisiteNotation() const {
  // A template without prerequisites has a null pointer here, which reads as an empty notation.
  return template_->voraussetzungen ? template_->voraussetzungen->SourceText() : std::string();
}

std::string TMetaEditorModel::PrerequisiteText() const {
  return template_->voraussetzungen ? template_->voraussetzungen->DisplayText(catalog_) : std::string();
}

void TMetaEditorModel::SetPrerequisiteNotation(const std::string& notation) {
  // Handing back the notation unchanged keeps the text as the file wrote it.
  if (notation == PrerequisiteNotation()) return;
  // The field is a pointer and cannot be compared by content in Store, so the comparison above and
  // the Changed below do that work. An empty notation for a template without prerequisites already
  // returned above.
  template_->voraussetzungen = std::make_unique<TVoraussetzung>(notation);
  Changed();
}

int TMetaEditorModel::SOMaxIndex() const {
  const int so = template_->somax;
  // Any value from 99 up counts as no limit. Of the rest, 2 gives index 1 and 14 gives index 13,
  // while 1 or 50 match no entry and give -1.
  if (so >= 99) return 0;
  return so >= 2 && so <= 14 ? so - 1 : -1;
}

void TMetaEditorModel::SetSOMaxIndex(int index) {
  if (index < 0 || index >= static_cast<int>(SOMaxEntries().size())) return;
  // Index 0 becomes 99 and index 13 becomes 14. A file's value of 120 also shows as "-", and
  // choosing "-" then stores 99 and marks the template as changed.
  Store<int32_t>(template_->somax, index == 0 ? 99 : index + 1);
}

void TMetaEditorModel::SetStartkapital(const std::string& text) { Store(template_->startkapital, text); }

std::vector<bool> TMetaEditorModel::MarkTicks() const {
  const TStrings codes = Split(template_->marken, ',');
  std::vector<bool> ticks;
  for (const TMarke& m : tables_.marken) {
    bool ticked = false;
    // Codes are compared as a whole, so a code that is part of a longer one does not tick it. A
    // code the table does not have ticks nothing.
    for (const std::string& c : codes) ticked = ticked || c == m.code;
    ticks.push_back(ticked);
  }
  return ticks;
}

void TMetaEditorModel::SetMarkTicked(int index, bool ticked) {
  std::vector<bool> ticks = MarkTicks();
  if (index < 0 || index >= static_cast<int>(ticks.size())) return;
  ticks[index] = ticked;
  std::string text;
  // The text is rebuilt in table order, whatever order it had before: ticks on marks with the
  // codes a and c give "a,c,". It can therefore differ from the old text, and count as a change,
  // even when the ticks are the same.
  for (size_t i = 0; i < ticks.size(); ++i)
    if (ticks[i]) text += tables_.marken[i].code + ",";
  Store(template_->marken, text);
}

std::vector<std::string> TMetaEditorModel::SpecialRuleLines() const {
  std::vector<std::string> out;
  for (const std::string& entry : template_->sonderregeln) out.push_back(SpecialRuleLine(catalog_, entry));
  return out;
}

void TMetaEditorModel::AddSpecialRule(const std::string& entry) {
  // Appending is always a change, also for an entry that is already in the list, so Changed is
  // called without a comparison.
  template_->sonderregeln.push_back(entry);
  Changed();
}

void TMetaEditorModel::ReplaceSpecialRule(int index, const std::string& entry) {
  if (index < 0 || index >= static_cast<int>(template_->sonderregeln.size())) return;
  // Store compares with the old entry, so confirming an editor without altering anything does not
  // mark the template.
  Store(template_->sonderregeln[index], entry);
}

void TMetaEditorModel::RemoveSpecialRule(int index) {
  if (index < 0 || index >= static_cast<int>(template_->sonderregeln.size())) return;
  DeleteText(template_->sonderregeln, index);
  Changed();
}

std::vector<std::string> TMetaEditorModel::CostChangeLines() const {
  std::vector<std::string> out;
  for (const std::string& entry : template_->vnkosten) out.push_back(CostChangeLine(catalog_, entry));
  return out;
}

void TMetaEditorModel::AddCostChange(const std::string& entry) {
  // The entries keep the order in which they were added, and CostChangeLines returns one line per
  // entry, so a line's index serves for replacing and removing.
  template_->vnkosten.push_back(entry);
  Changed();
}

void TMetaEditorModel::ReplaceCostChange(int index, const std::string& entry) {
  if (index < 0 || index >= static_cast<int>(template_->vnkosten.size())) return;
  Store(template_->vnkosten[index], entry);
}

void TMetaEditorModel::RemoveCostChange(int index) {
  if (index < 0 || index >= static_cast<int>(template_->vnkosten.size())) return;
  DeleteText(template_->vnkosten, index);
  Changed();
}

// --- "Aussehen" ----------------------------------------------------------------------------------

TStrings TMetaEditorModel::HairLines() const { return ColourTableLines(template_->haarfarben); }
TStrings TMetaEditorModel::EyeLines() const { return ColourTableLines(template_->augenfarben); }

TStatus TMetaEditorModel::SetHairLines(const TStrings& lines) {
  // All lines are parsed before anything is stored, so one bad line leaves the whole old table in
  // place.
  auto table = ParseColourTable(lines);
  if (!table) return TStatus::Fail("Mit den Einträgen bei den Haaren stimmt etwas nicht!");
  Store(template_->haarfarben, *table);
  return TStatus::Ok();
}

TStatus TMetaEditorModel::SetEyeLines(const TStrings& lines) {
  auto table = ParseColourTable(lines);
  if (!table) return TStatus::Fail("Mit den Einträgen bei den Augen stimmt etwas nicht!");
  Store(template_->augenfarben, *table);
  return TStatus::Ok();
}

bool TMetaEditorModel::SetHeight(const std::string& text) {
  // Refused text leaves the old height and the change mark alone; the caller learns of it only
  // through the result.
  if (!IsDiceExpression(text)) return false;
  Store(template_->groesse, text);
  return true;
}

void TMetaEditorModel::SetWeightText(const std::string& text) {
  int value = 0;
  // The fallback is not 0, because Validate takes a weight of 0 for a missing one and refuses a
  // race with it. A typed 0 is still stored as 0.
  if (!ParseFileInt(text, value)) value = 110;  // beyond the range of numbers from files: as for GP
  Store<int32_t>(template_->gewichtsabzug, value);
}

void TMetaEditorModel::SetGestreift(bool on) { Store(template_->gestreift, on); }

// --- "Professionsdetails" --------------------------------------------------------------------------

void TMetaEditorModel::SetZeitintensiv(bool on) { Store(template_->zeitintensiv, on); }
void TMetaEditorModel::SetErstprofession(bool on) { Store(template_->erstprofession, on); }

int TMetaEditorModel::TraditionIndex() const {
  for (size_t i = 0; i < tables_.traditionen.size(); ++i)
    if (!template_->tradition.empty() && tables_.traditionen[i].code == template_->tradition)
      return static_cast<int>(i) + 1;
  return 0;
}

void TMetaEditorModel::SetTraditionIndex(int index) {
  // The entry list is one longer than the table, so an index equal to the table's size is still
  // valid: with five traditions, index 5 reads row 4.
  if (index < 0 || index > static_cast<int>(tables_.traditionen.size())) return;
  Store(template_->tradition, index == 0 ? std::string() : tables_.traditionen[index - 1].code);
}

std::string TMetaEditorModel::BesitzText() const {
  std::string text;
  for (size_t i = 0; i < template_->besitz.size(); ++i) {
    // The break depends on the index and not on the text so far, so an empty first line survives:
    // an empty entry followed by "x" gives a break and then "x".
    if (i) text += "\n";
    text += template_->besitz[i];
  }
  return text;
}

void TMetaEditorModel::SetBesitzText(const std::string& text) {
  TStrings lines;
  size_t start = 0;
  // The loop ends once start reaches the end of the text, so a final break adds no line, while
  // empty lines in between are kept. The text "a\r\nb\n" gives "a" and "b".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  Store(template_->besitz, lines);
}

// --- Actions -------------------------------------------------------------------------------------

TSaveAnswer TMetaEditorModel::AskSaveChanges() const {
  if (!modified_) return TSaveAnswer::Proceed;
  switch (dialogs_.Ask(kMsgTemplateChanged, kJaNeinAbbruch, 0)) {
    case kResYes:
      return TSaveAnswer::Save;
    case kResNo:
      return TSaveAnswer::Proceed;
    // Any other answer counts as Cancel, so that changes are lost only after a clear "Nein". Save
    // is merely reported; the caller has to do the saving.
    default:
      return TSaveAnswer::Cancel;
  }
}

void TMetaEditorModel::New() {
  template_ = std::make_unique<TTyp>();
  // Written directly and not through Store, because the preset category is not a change by the
  // user. It is left out as long as no category was ever chosen.
  if (lastCategory_ >= 0) template_->kategorie = lastCategory_;
  if (IsKindPanel(panel_)) panel_ = KindPanel();
  modified_ = false;
}

TFileRequest TMetaEditorModel::OpenRequest() const {
  const int kind = KindIndex(Kind());
  TFileRequest r;
  r.dir = ExistingFolder(startDir_, kKindFolders[kind]);
  if (r.dir.empty()) r.dir = startDir_;
  r.filter = kKindFilters[kind];
  // The first filter is the one a Qt dialog preselects, so the current kind leads and the others
  // follow in array order. A culture gives cultures, then races, then professions.
  for (int k = 0; k < 3; ++k)
    if (k != kind) r.filter += std::string(";;") + kKindFilters[k];
  return r;
}

TStatus TMetaEditorModel::Load(const std::string& path) {
  // Reading goes into a separate object, so an early return on failure leaves the current
  // template, panel and change mark untouched.
  auto loaded = std::make_unique<TTyp>();
  ORMEL_RETURN_IF_FAILED(loaded->LoadTemplate(path).Prefixed("Die Vorlage konnte nicht geladen werden. "));
  // A file of another extension keeps the kind that is set.
  if (TemplateKindOf(path) < 0) loaded->typus = template_->typus;
  template_ = std::move(loaded);
  if (IsKindPanel(panel_)) panel_ = KindPanel();
  modified_ = false;
  return TStatus::Ok();
}

TStatus TMetaEditorModel::LoadRecovered(const std::string& path) {
  ORMEL_RETURN_IF_FAILED(Load(path));
  // Load has just cleared the mark, so it is set afterwards. AskSaveChanges will then ask before
  // the recovered content is given up.
  modified_ = true;
  return TStatus::Ok();
}

TStatus TMetaEditorModel::Validate() const {
  const TTyp& t = *template_;
  std::string message;
  // Each failing check overwrites the message before it: a race without name, height and weight
  // reports the weight. A profession needs nothing but a name.
  if (t.name.empty()) message = "Die Bezeichnung fehlt!";
  if (t.typus == kKultur && t.muttersprache.empty()) message = "Die Muttersprache fehlt!";
  if (t.typus == kRasse && t.groesse.empty()) message = "Die Größenangabe fehlt!";
  if (t.typus == kRasse && t.gewichtsabzug == 0) message = "Das Gewicht fehlt!";
  return message.empty() ? TStatus::Ok() : TStatus::Fail(message);
}

TFileRequest TMetaEditorModel::SaveRequest() const {
  const int kind = KindIndex(Kind());
  TFileRequest r;
  r.filter = kKindFilters[kind];
  r.suffix = kKindSuffixes[kind];
  // Cultures are filed under the race categories, professions under their own.
  const std::vector<std::string> categories = CategoryNames(kind);
  const int category = CategoryIndex();
  // The folder is sought in three steps: the category's, then the kind's, then the start
  // directory. ExistingFolder returns an empty text for a missing folder, which triggers the next
  // step.
  if (category >= 0) r.dir = ExistingFolder(startDir_, std::string(kKindFolders[kind]) + "/" + categories[category]);
  if (r.dir.empty()) r.dir = ExistingFolder(startDir_, kKindFolders[kind]);
  if (r.dir.empty()) r.dir = startDir_;
  std::string name = template_->name;
  if (!template_->variante.empty()) name += " (" + template_->variante + ")";
  // Separators in the name would be read as folders in the path. Name "X" with variant "A/B"
  // becomes "X (A-B)"; the extension is passed separately in suffix.
  for (char& c : name)
    if (c == '/' || c == '\\') c = '-';
  r.fileName = name;
  return r;
}

TStatus TMetaEditorModel::Save(const std::string& path) {
  ORMEL_RETURN_IF_FAILED(template_->SaveTemplate(path).Prefixed("Die Vorlage konnte nicht gespeichert werden. "));
  // Reached only after a successful write, so after a failure the template still counts as
  // changed.
  modified_ = false;
  return TStatus::Ok();
}

}  // namespace ormel
