#include "cli/creation.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "base/random.h"
#include "base/runwide.h"
#include "base/textutil.h"
#include "catalog/catalogload.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"
#include "cli/scriptdialogs.h"
#include "editor/appearance.h"
#include "editor/editormodel.h"
#include "editor/manwahlmodel.h"
#include "editor/namengenerator.h"
#include "rules/held.h"
#include "rules/sfrules.h"
#include "wizard/creationsession.h"
#include "wizard/step1model.h"
#include "wizard/step2amodel.h"
#include "wizard/step2model.h"
#include "wizard/step3model.h"
#include "wizard/step4model.h"
#include "wizard/wizardstate.h"

namespace ormel::cli {
namespace {

constexpr const char* kStep1 = "Schritt 1";
constexpr const char* kStep2a = "Schritt 2a";
constexpr const char* kStep2 = "Schritt 2";
constexpr const char* kStep3 = "Schritt 3";
constexpr const char* kStep4 = "Schritt 4";
constexpr const char* kEditor = "Editor";
constexpr const char* kScript = "Skript";

TStatus Refused(const char* step, const std::string& reason) {
  return TStatus::Fail(std::string(step) + ": " + reason);
}

// A failed action of a step; a question the script could not answer is the better reason.
TStatus StepFailure(const char* step, const TStatus& status, const TScriptDialogs& dialogs) {
  return Refused(step, dialogs.Stopped() ? dialogs.StopReason() : status.Reason());
}

// After an action that succeeded: a question on the way may still have found no answer.
TStatus AfterAction(const char* step, const TStatus& status, const TScriptDialogs& dialogs) {
  // When the dialogs have stopped although the status is a success, there is no reason in the
  // status to show; StepFailure asks Stopped() first and so takes the text from the dialogs.
  if (!status || dialogs.Stopped()) return StepFailure(step, status, dialogs);
  return TStatus::Ok();
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Slashes(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

// ----------------------------------------------------------------------------------------------
// Reading the script

size_t Utf8Length(const std::string& text);

// A text of the script goes into the hero and its file as it stands: a control character (a line
// break, a NUL, a tab) would break the file's lines or hide in a name, so it is refused.
TStatus NoControlCharacters(const std::string& text, const std::string& where) {
  // Far beyond any name or line of notes, and the hero file stays readable.
  constexpr size_t kLongestText = 1000;
  if (text.size() > kLongestText * 4 || Utf8Length(text) > kLongestText)
    return TStatus::Fail(std::string(kScript) + ": " + where + " ist länger als " + std::to_string(kLongestText) +
                         " Zeichen.");
  int position = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80) ++position;
    const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (c < 0x20 || c == 0x7F || c1) {
      const unsigned code = c1 ? static_cast<unsigned char>(text[i + 1]) : c;
      char hex[8];
      std::snprintf(hex, sizeof hex, "U+%04X", code);
      return TStatus::Fail(std::string(kScript) + ": " + where + " enthält an Stelle " + std::to_string(position) +
                           " ein Steuerzeichen (" + hex + "); Namen und Texte des Helden dürfen keine enthalten.");
    }
  }
  return TStatus::Ok();
}

size_t Utf8Length(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// One object of the script, read with the names of its place for the messages.
class TScriptObject {
 public:
  // Keeps a reference to the JSON and a copy of the place name, so the script must outlive the
  // object. In this code an object lives no longer than the function that was handed the JSON.
  TScriptObject(const TJson& json, std::string where) : json_(json), where_(std::move(where)) {}

  // Refuses keys that the object does not know, so that a misspelt key is not silently ignored.
  TStatus OnlyKeys(std::initializer_list<const char*> keys) const {
    // Doubles as the type check: run first, it turns away a list or a number with a message of its
    // own before a key is looked up.
    if (!json_.is_object()) return Fail("muss ein JSON-Objekt sein");
    for (auto it = json_.begin(); it != json_.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      if (!known) {
        std::string list;
        for (const char* k : keys) list += std::string(list.empty() ? "" : ", ") + "\"" + k + "\"";
        return TStatus::Fail(kScript + std::string(": unbekannter Schlüssel \"") + it.key() + "\" in " + where_ +
                             " (bekannt sind " + list + ")");
      }
    }
    return TStatus::Ok();
  }
  bool Has(const char* key) const { return json_.is_object() && json_.contains(key); }
  // Throws when the key is absent, so callers ask Has() first or have checked the required keys
  // beforehand.
  const TJson& At(const char* key) const { return json_.at(key); }
  std::string Where(const char* key) const { return where_ + "." + key; }

  TStatus Text(const char* key, std::string& out) const {
    const TJson& v = At(key);
    if (!v.is_string()) return TStatus::Fail(kScript + std::string(": ") + Where(key) + " muss ein Text sein");
    out = v.get<std::string>();
    return NoControlCharacters(out, Where(key));
  }
  TStatus Number(const char* key, int& out) const {
    const TJson& v = At(key);
    if (!v.is_number_integer() || v.get<long long>() < -1000000 || v.get<long long>() > 1000000)
      return TStatus::Fail(kScript + std::string(": ") + Where(key) + " muss eine ganze Zahl sein");
    out = v.get<int>();
    return TStatus::Ok();
  }
  // A text or a whole number, as text.
  TStatus TextOrNumber(const char* key, std::string& out) const {
    const TJson& v = At(key);
    if (v.is_string()) {
      out = v.get<std::string>();
      ORMEL_RETURN_IF_FAILED(NoControlCharacters(out, Where(key)));
    } else if (v.is_number_integer()) {
      out = std::to_string(v.get<long long>());
    } else {
      return TStatus::Fail(kScript + std::string(": ") + Where(key) + " muss ein Text oder eine ganze Zahl sein");
    }
    return TStatus::Ok();
  }
  TStatus Fail(const std::string& what) const {
    return TStatus::Fail(kScript + std::string(": ") + where_ + " " + what);
  }

 private:
  const TJson& json_;
  std::string where_;
};

// The answers of the script: texts (a line, a typed value, "Ja", "Nein") or {"knopf": "..."}.
TStatus ReadAnswers(const TJson& json, std::vector<std::string>& out) {
  if (!json.is_array()) return TStatus::Fail(std::string(kScript) + ": \"antworten\" muss eine Liste sein");
  for (size_t i = 0; i < json.size(); ++i) {
    const TJson& a = json[i];
    const std::string where = "antworten[" + std::to_string(i) + "]";
    if (a.is_string()) {
      ORMEL_RETURN_IF_FAILED(NoControlCharacters(a.get<std::string>(), where));
      out.push_back(a.get<std::string>());
    } else if (a.is_number_integer()) {
      out.push_back(std::to_string(a.get<long long>()));
    } else {
      TScriptObject o(a, where);
      ORMEL_RETURN_IF_FAILED(o.OnlyKeys({"knopf"}));
      if (!o.Has("knopf")) return o.Fail("braucht \"knopf\"");
      std::string button;
      ORMEL_RETURN_IF_FAILED(o.Text("knopf", button));
      out.push_back(std::string(1, kButtonAnswer) + button);
    }
  }
  return TStatus::Ok();
}

// ----------------------------------------------------------------------------------------------
// Step 1: the entries of the index by path, by name, or by name and variant

std::string EntryText(const TRKPInfo& e) { return e.variante.empty() ? e.name : e.name + " (" + e.variante + ")"; }

// The entry a script names: a template path below the start directory ("rassen\Mensch\x.ra4"),
// "Name", "Name (Variante)" or {"name": ..., "variante": ...}.
TResult<int> FindEntry(const std::vector<TRKPInfo>& list, const TJson& ref, const std::string& where) {
  std::string name, variant, path;
  bool withVariant = false;
  if (ref.is_string()) {
    const std::string text = ref.get<std::string>();
    ORMEL_RETURN_IF_FAILED(NoControlCharacters(text, where.empty() ? "der Name" : where));
    const std::string lower = Lower(text);
    if (lower.ends_with(".ra4") || lower.ends_with(".ku4") || lower.ends_with(".pr4"))
      path = Lower(Slashes(text));
    else
      name = text;
  } else if (ref.is_object()) {
    TScriptObject o(ref, where);
    ORMEL_RETURN_IF_FAILED(o.OnlyKeys({"name", "variante"}));
    if (!o.Has("name")) return o.Fail("braucht \"name\"");
    ORMEL_RETURN_IF_FAILED(o.Text("name", name));
    if (o.Has("variante")) {
      ORMEL_RETURN_IF_FAILED(o.Text("variante", variant));
      withVariant = true;
    }
  } else {
    return TStatus::Fail(std::string(kScript) + ": " + where + " muss ein Text oder ein Objekt sein");
  }
  std::vector<int> found;
  for (size_t i = 0; i < list.size(); ++i) {
    const TRKPInfo& e = list[i];
    bool match = false;
    if (!path.empty()) {
      std::string stored = Lower(Slashes(e.datei));
      match = stored == path || stored.ends_with("/" + path);
    } else if (withVariant) {
      match = e.name == name && e.variante == variant;
    } else {
      match = EntryText(e) == name || e.name == name;
    }
    if (match) found.push_back(static_cast<int>(i));
  }
  // "Name" for a name with variants means its entry without variant when there is one.
  if (found.size() > 1 && path.empty() && !withVariant) {
    std::vector<int> exact;
    for (int i : found)
      if (EntryText(list[i]) == name) exact.push_back(i);
    if (exact.size() == 1) found = exact;
  }
  const std::string shown = ref.is_string() ? ref.get<std::string>() : name + (withVariant ? " (" + variant + ")" : "");
  if (found.size() == 1) return found.front();
  if (found.empty()) return TStatus::Fail("\"" + shown + "\" steht nicht im Vorlagenindex.");
  std::string offer;
  for (int i : found) offer += "\n  \"" + EntryText(list[i]) + "\" (" + list[i].gruppe + ", " + list[i].datei + ")";
  return TStatus::Fail("\"" + shown + "\" ist nicht eindeutig. In Frage kommen:" + offer);
}

TStatus PickEntry(TStep1Model& step1, TStep1Kind kind, const TJson& ref, const std::string& where) {
  // FindEntry's result is a position in the list of the chosen kind, so the kind is set before the
  // list is read and must not change before Pick.
  step1.ChooseKind(kind);
  TResult<int> entry = FindEntry(step1.Entries(), ref, where);
  // Reasons that start with kScript concern the form of the script and carry their label already;
  // the others, not found or ambiguous, get the one of step 1. rfind from position 0 is a test for
  // the prefix.
  if (!entry) return entry.Status().Reason().rfind(kScript, 0) == 0 ? entry.Status() : Refused(kStep1, entry.Reason());
  if (TStatus picked = step1.Pick(entry.Value()); !picked) return Refused(kStep1, picked.Reason());
  // A later pick may clear an earlier slot (first professions, "Schelm"); the script meant both.
  if (step1.SelectedEntry() != entry.Value())
    return Refused(kStep1, "\"" + EntryText(step1.Entries()[entry.Value()]) + "\" bleibt nicht gewählt.");
  return TStatus::Ok();
}

// ----------------------------------------------------------------------------------------------
// Step 2a: the picks of the open choices

TStatus RunStep2a(TStep2aModel& step2a, const TJson* picks, TScriptDialogs& dialogs) {
  // A round of the loop settles one open choice with one entry of the list, so next counts the
  // entries used and the loop ends at the latest when the list does. Choices and values are
  // gathered into offer up front, as several refusals show them.
  size_t next = 0;
  while (!step2a.Fertig()) {
    const std::vector<std::string> lines = step2a.AlternativeLines();
    std::string offer;
    for (const std::string& l : lines) offer += "\n  \"" + l + "\"";
    if (step2a.ValuesVisible()) {
      offer += "\nmit den Werten:";
      for (const std::string& v : step2a.Values()) offer += "\n  \"" + v + "\"";
    }
    if (!picks || next >= picks->size())
      return Refused(kStep2a, "Das Skript wählt hier nichts (mehr).\nAnweisung: \"" + step2a.Instruction() +
                                  "\"\nZur Wahl stehen:" + offer);
    const std::string where = "schritt2a[" + std::to_string(next) + "]";
    TScriptObject o((*picks)[next++], where);
    ORMEL_RETURN_IF_FAILED(o.OnlyKeys({"wahl", "wert"}));
    if (!o.Has("wahl")) return o.Fail("braucht \"wahl\"");
    std::string choice;
    ORMEL_RETURN_IF_FAILED(o.Text("wahl", choice));
    const auto at = std::find(lines.begin(), lines.end(), choice);
    if (at == lines.end())
      return Refused(kStep2a, "\"" + choice + "\" steht nicht zur Wahl.\nAnweisung: \"" + step2a.Instruction() +
                                  "\"\nZur Wahl stehen:" + offer);
    // Stays 0 for a choice without a value list. With the values "5" and "7", a "wert" of 7 or "7"
    // becomes index 1. A "wert" where no values are shown is refused, as is a missing one where
    // they are.
    int value = 0;
    if (o.Has("wert")) {
      std::string v;
      ORMEL_RETURN_IF_FAILED(o.TextOrNumber("wert", v));
      const std::vector<std::string>& values = step2a.Values();
      const auto vat = std::find(values.begin(), values.end(), v);
      if (!step2a.ValuesVisible() || vat == values.end())
        return Refused(kStep2a, "Der Wert \"" + v + "\" steht nicht zur Wahl.\nAnweisung: \"" + step2a.Instruction() +
                                    "\"\nZur Wahl stehen:" + offer);
      value = static_cast<int>(vat - values.begin());
    } else if (step2a.ValuesVisible()) {
      return Refused(kStep2a, "Zu \"" + choice + "\" fehlt der Wert (\"wert\").\nZur Wahl stehen:" + offer);
    }
    ORMEL_RETURN_IF_FAILED(AfterAction(kStep2a, step2a.Pick(static_cast<int>(at - lines.begin()), value), dialogs));
  }
  if (picks && next < picks->size())
    return Refused(kStep2a, "Es ist nichts mehr zu wählen, das Skript nennt aber noch " +
                                std::to_string(picks->size() - next) + " Wahl(en).");
  return TStatus::Ok();
}

// ----------------------------------------------------------------------------------------------
// Step 2: attributes, advantages, disadvantages and special abilities, by name

TStatus BuyVNByName(TStep2Model& step2, const std::string& name, bool disadvantage, const int* level,
                    TScriptDialogs& dialogs) {
  const char* kind = disadvantage ? "Der Nachteil" : "Der Vorteil";
  const TDaten* offered = step2.FindVNOffer(name, disadvantage);
  if (!offered) {
    bool known = false;
    for (const TVN& v : Catalog().vn.As<TVN>()) known = known || v.name == name;
    if (known)
      return Refused(kStep2, std::string(kind) + " \"" + name +
                                 "\" wird nicht angeboten: seine Voraussetzungen sind nicht erfüllt, oder der Held hat "
                                 "ihn schon.");
    return Refused(kStep2, std::string(kind) + " \"" + name + "\" steht nicht im Katalog.");
  }
  theld& hero = *step2.Hero();
  const int before = hero.vn.count();
  ORMEL_RETURN_IF_FAILED(AfterAction(kStep2, step2.BuyVN(*offered), dialogs));
  if (hero.vn.count() == before) return Refused(kStep2, std::string(kind) + " \"" + name + "\" wurde nicht erworben.");
  if (!level) return TStatus::Ok();
  // What was just bought: the last item of that code.
  TVN* bought = nullptr;
  for (TVN* v : hero.vn.Items<TVN>())
    if (v->id == offered->id) bought = v;
  if (!bought) return TStatus::Ok();
  return AfterAction(kStep2, step2.SetVNLevel(*bought, *level), dialogs);
}

TStatus BuySFByName(TStep2Model& step2, const std::string& name, TScriptDialogs& dialogs) {
  const TDaten* offered = step2.FindSFOffer(name);
  if (!offered) return Refused(kStep2, "Die Sonderfertigkeit \"" + name + "\" wird nicht angeboten.");
  // Bought means a new item in the hero's list (an upgrade replaces the lower one).
  const theld& hero = *step2.Hero();
  const std::vector<TSF*> before = hero.sf.Items<TSF>();
  ORMEL_RETURN_IF_FAILED(AfterAction(kStep2, step2.BuySF(*offered), dialogs));
  bool bought = false;
  for (TSF* sf : hero.sf.Items<TSF>()) bought = bought || std::find(before.begin(), before.end(), sf) == before.end();
  if (!bought) return Refused(kStep2, "Die Sonderfertigkeit \"" + name + "\" wurde nicht erworben.");
  return TStatus::Ok();
}

TStatus RunStep2Action(TStep2Model& step2, const TJson& json, const std::string& where, TScriptDialogs& dialogs) {
  TScriptObject o(json, where);
  ORMEL_RETURN_IF_FAILED(o.OnlyKeys({"eigenschaft", "wert", "minimum", "vorteil", "nachteil", "stufe", "aufruesten",
                                     "sonderfertigkeit", "entfernen"}));
  std::string name;
  if (o.Has("eigenschaft")) {
    int value = 0;
    ORMEL_RETURN_IF_FAILED(o.Text("eigenschaft", name));
    if (!o.Has("wert")) return o.Fail("braucht \"wert\"");
    ORMEL_RETURN_IF_FAILED(o.Number("wert", value));
    const int i = AttributeIndex(name);
    if (i < 0)
      return Refused(kStep2, "Eine Eigenschaft \"" + name + "\" gibt es nicht (MU, KL, IN, CH, FF, GE, KO, KK, SO).");
    return AfterAction(kStep2, step2.SetAttribute(i, value), dialogs);
  }
  if (o.Has("minimum")) {
    step2.ShowPanel(TStep2Panel::Basis);
    return AfterAction(kStep2, step2.SetMinimum(), dialogs);
  }
  if (o.Has("vorteil") || o.Has("nachteil")) {
    const bool disadvantage = o.Has("nachteil");
    ORMEL_RETURN_IF_FAILED(o.Text(disadvantage ? "nachteil" : "vorteil", name));
    int level = 0;
    if (o.Has("stufe")) ORMEL_RETURN_IF_FAILED(o.Number("stufe", level));
    return BuyVNByName(step2, name, disadvantage, o.Has("stufe") ? &level : nullptr, dialogs);
  }
  if (o.Has("aufruesten")) {
    ORMEL_RETURN_IF_FAILED(o.Text("aufruesten", name));
    TVN* held = step2.FindHeldVN(name);
    if (!held) return Refused(kStep2, "Der Held hat \"" + name + "\" nicht.");
    return AfterAction(kStep2, step2.UpgradeVN(*held), dialogs);
  }
  if (o.Has("sonderfertigkeit")) {
    ORMEL_RETURN_IF_FAILED(o.Text("sonderfertigkeit", name));
    return BuySFByName(step2, name, dialogs);
  }
  if (o.Has("entfernen")) {
    ORMEL_RETURN_IF_FAILED(o.Text("entfernen", name));
    if (TVN* held = step2.FindHeldVN(name)) return AfterAction(kStep2, step2.DropVN(*held), dialogs);
    TSF* held = step2.FindHeldSF(name);
    if (!held) return Refused(kStep2, "Der Held hat \"" + name + "\" nicht.");
    return AfterAction(kStep2, step2.DropSF(*held), dialogs);
  }
  return o.Fail(
      "nennt keine Handlung (eigenschaft, minimum, vorteil, nachteil, aufruesten, sonderfertigkeit, entfernen)");
}

// ----------------------------------------------------------------------------------------------
// Steps 3 and 4: talents, spells, new spells and maneuvers, by name

TStatus RunStep3Action(TCreationSession& session, const TJson& json, const std::string& where,
                       TScriptDialogs& dialogs) {
  TScriptObject o(json, where);
  ORMEL_RETURN_IF_FAILED(o.OnlyKeys({"talent", "zauber", "wert", "neuer_zauber", "repraesentation", "manoever"}));
  std::string name;
  int value = 0;
  if (o.Has("talent")) {
    ORMEL_RETURN_IF_FAILED(o.Text("talent", name));
    if (!o.Has("wert")) return o.Fail("braucht \"wert\"");
    ORMEL_RETURN_IF_FAILED(o.Number("wert", value));
    TTalent* t = session.Step3().FindTalent(name);
    if (!t) return Refused(kStep3, "Ein Talent \"" + name + "\" hat der Held nicht.");
    return AfterAction(kStep3, session.Step3().SetTalent(*t, value), dialogs);
  }
  if (o.Has("zauber")) {
    ORMEL_RETURN_IF_FAILED(o.Text("zauber", name));
    if (!o.Has("wert")) return o.Fail("braucht \"wert\"");
    ORMEL_RETURN_IF_FAILED(o.Number("wert", value));
    if (!session.WithStep4()) return Refused(kStep4, "Dieser Held zaubert nicht; Schritt 4 wird nicht gezeigt.");
    TZauber* z = session.Step4().FindSpell(name);
    if (!z) return Refused(kStep4, "Einen Zauber \"" + name + "\" hat der Held nicht.");
    return AfterAction(kStep4, session.Step4().SetSpell(*z, value), dialogs);
  }
  if (o.Has("neuer_zauber")) {
    std::string repr;
    ORMEL_RETURN_IF_FAILED(o.Text("neuer_zauber", name));
    if (!o.Has("repraesentation")) return o.Fail("braucht \"repraesentation\"");
    ORMEL_RETURN_IF_FAILED(o.Text("repraesentation", repr));
    return AfterAction(kStep4, session.AddSpell(name, repr), dialogs);
  }
  if (o.Has("manoever")) {
    ORMEL_RETURN_IF_FAILED(o.Text("manoever", name));
    return AfterAction(kStep3, session.BuyManeuver(name), dialogs);
  }
  return o.Fail("nennt keine Handlung (talent, zauber, neuer_zauber, manoever)");
}

// ----------------------------------------------------------------------------------------------
// The personal data after the editor took the hero

TStatus SetPersonal(TEditorModel& editor, const TJson* personal) {
  if (!personal) return TStatus::Ok();
  TScriptObject o(*personal, "held");
  ORMEL_RETURN_IF_FAILED(o.OnlyKeys(
      {"name", "geschlecht", "geburtsort", "titel", "haar", "augen", "groesse", "gewicht", "geburtstag", "notizen"}));
  theld& h = *editor.Hero();
  auto text = [&](const char* key, std::string& out) -> TStatus {
    return o.Has(key) ? o.TextOrNumber(key, out) : TStatus::Ok();
  };
  auto step = [&](const TStatus& s) { return s ? s : Refused(kEditor, s.Reason()); };
  std::string v;
  // The sex first: a rolled name follows it.
  if (o.Has("geschlecht")) {
    ORMEL_RETURN_IF_FAILED(o.Text("geschlecht", v));
    if (v != "männlich" && v != "weiblich") return o.Fail("\"geschlecht\" ist \"männlich\" oder \"weiblich\"");
    if (h.maennlich != (v == "männlich")) ORMEL_RETURN_IF_FAILED(step(editor.ToggleSex()));
  }
  if (o.Has("geburtsort")) {
    ORMEL_RETURN_IF_FAILED(text("geburtsort", v));
    ORMEL_RETURN_IF_FAILED(step(editor.SetBirthplace(v)));
  }
  if (o.Has("name")) {
    ORMEL_RETURN_IF_FAILED(text("name", v));
    ORMEL_RETURN_IF_FAILED(step(v == "?" ? editor.DrawName() : editor.SetName(v)));
  }
  if (o.Has("titel")) {
    ORMEL_RETURN_IF_FAILED(text("titel", v));
    ORMEL_RETURN_IF_FAILED(step(editor.SetTitle(v)));
  }
  if (o.Has("haar")) {
    ORMEL_RETURN_IF_FAILED(text("haar", v));
    ORMEL_RETURN_IF_FAILED(step(v == "?" ? editor.RollHair() : editor.SetHair(v)));
  }
  if (o.Has("augen")) {
    ORMEL_RETURN_IF_FAILED(text("augen", v));
    ORMEL_RETURN_IF_FAILED(step(v == "?"             ? editor.RollEyes()
                                : v == kMatchingEyes ? editor.MatchEyes()
                                                     : editor.SetEyes(v)));
  }
  if (o.Has("groesse")) {
    ORMEL_RETURN_IF_FAILED(text("groesse", v));
    ORMEL_RETURN_IF_FAILED(step(v == "?" ? editor.RollHeight() : editor.TypeHeight(v)));
  }
  if (o.Has("gewicht")) {
    ORMEL_RETURN_IF_FAILED(text("gewicht", v));
    if (v != "?") ORMEL_RETURN_IF_FAILED(step(editor.TypeWeight(v)));
  }
  if (o.Has("geburtstag")) {
    const TJson& b = o.At("geburtstag");
    if (b.is_string() && b.get<std::string>() == "?") {
      ORMEL_RETURN_IF_FAILED(step(editor.RollBirthday()));
    } else {
      TScriptObject d(b, "held.geburtstag");
      ORMEL_RETURN_IF_FAILED(d.OnlyKeys({"tag", "monat", "jahr", "vor_hal"}));
      int n = 0;
      if (d.Has("tag")) {
        ORMEL_RETURN_IF_FAILED(d.Number("tag", n));
        ORMEL_RETURN_IF_FAILED(step(editor.SetDay(n)));
      }
      if (d.Has("monat")) {
        ORMEL_RETURN_IF_FAILED(d.Number("monat", n));
        ORMEL_RETURN_IF_FAILED(step(editor.SetMonth(n)));
      }
      if (d.Has("jahr")) {
        ORMEL_RETURN_IF_FAILED(d.TextOrNumber("jahr", v));
        ORMEL_RETURN_IF_FAILED(step(editor.TypeYear(v)));
      }
      if (d.Has("vor_hal")) {
        const TJson& flag = d.At("vor_hal");
        if (!flag.is_boolean()) return d.Fail("\"vor_hal\" ist true oder false");
        if (h.vorHal != flag.get<bool>()) ORMEL_RETURN_IF_FAILED(step(editor.ToggleEra()));
      }
    }
  }
  if (o.Has("notizen")) {
    const TJson& n = o.At("notizen");
    if (!n.is_array()) return o.Fail("\"notizen\" ist eine Liste von Zeilen");
    TStrings lines = h.notizen;
    for (const TJson& line : n) {
      if (!line.is_string()) return o.Fail("\"notizen\" ist eine Liste von Zeilen");
      ORMEL_RETURN_IF_FAILED(NoControlCharacters(line.get<std::string>(), o.Where("notizen")));
      lines.push_back(line.get<std::string>());
    }
    ORMEL_RETURN_IF_FAILED(step(editor.SetRemarks(lines)));
  }
  return TStatus::Ok();
}

// Step 1 cannot open without the template index; on the command line it is built with "index".
std::optional<TRKPLists>& IndexInMemory() {
  static std::optional<TRKPLists> lists;
  return lists;
}

TStatus OpenStep1(TStep1Model& step1) {
  if (IndexInMemory()) {
    step1.Open(*IndexInMemory());
    return TStatus::Ok();
  }
  const TStatus opened = step1.Open();
  if (opened) return opened;
  return Refused(kStep1, opened.Reason() + " Auf der Kommandozeile erzeugt ihn \"ormel-cli index\".");
}

// A new creation of the session, on the index file or on the entries built for the run.
TStatus BeginCreation(TCreationSession& session) {
  if (IndexInMemory()) {
    session.Begin(*IndexInMemory());
    return TStatus::Ok();
  }
  const TStatus opened = session.Begin();
  if (opened) return opened;
  return Refused(kStep1, opened.Reason() + " Auf der Kommandozeile erzeugt ihn \"ormel-cli index\".");
}

TStatus LoadNames(TNamenGenerator& names, IDialogs& dialogs) {
  // As the editor window: a name table that cannot be read leaves the generator's default name.
  const TStatus loaded = names.Load(DataPath("daten\\namen.dat"));
  if (!loaded) dialogs.Error(loaded.Reason());
  return TStatus::Ok();
}

// The random choices draw from the program's one generator, as the windows' dice do.
int Below(size_t n) { return RandomBelow(static_cast<int>(n)); }

// Special-ability groups in the order of their buttons.
constexpr char kSFGroups[] = {'A', 'K', 'O', 'D', 'M', 'R'};

// Step 2 at random: the minimum the templates ask, a few advantages, disadvantages and special
// abilities from the offer, then attributes up or down until the account stands at 0 ("Weiter zur
// Talentverteilung >>" is the session's).
TStatus RandomStep2(TStep2Model& step2) {
  ORMEL_RETURN_IF_FAILED(step2.SetMinimum().Prefixed(std::string(kStep2) + ": "));
  const int buys = Below(4);
  for (int i = 0; i < buys; ++i) {
    switch (Below(3)) {
      case 0:
      case 1: {
        step2.ShowPanel(TStep2Panel::VorNach);
        step2.ShowDisadvantages(Below(2) == 1);
        const std::vector<TStep2Line>& offer = step2.VNOffer();
        if (!offer.empty()) step2.BuyVN(*offer[Below(offer.size())].item).Ignore();  // a refusal buys nothing
        break;
      }
      default: {
        step2.ShowPanel(TStep2Panel::SonderF);
        step2.ShowGroup(kSFGroups[Below(sizeof kSFGroups)]);
        const std::vector<TStep2Line>& offer = step2.SFOffer();
        if (!offer.empty()) step2.BuySF(*offer[Below(offer.size())].item).Ignore();  // red ones are refused
        break;
      }
    }
  }
  step2.ShowPanel(TStep2Panel::Basis);
  for (int guard = 0; guard < 400 && step2.RestGP() != 0; ++guard) {
    const bool up = step2.RestGP() > 0;
    std::vector<int> candidates;
    for (int a = kMU; a <= kSO; ++a)
      if (up ? step2.Basis().attributes[a].plus : step2.Basis().attributes[a].minus) candidates.push_back(a);
    if (candidates.empty()) {
      // Nothing left to lower: a bought item of the hero's own goes again.
      if (up) break;
      step2.ShowPanel(TStep2Panel::VorNach);
      bool dropped = false;
      const std::vector<TStep2Line> held = step2.VNHeld();
      for (size_t row = 0; row < held.size() && !dropped; ++row) {
        auto* v = static_cast<TVN*>(held[row].item);
        if (v->fixed || v->id.empty() || v->id[0] != 'V') continue;
        dropped = step2.DropVN(*v).IsOk();
      }
      step2.ShowPanel(TStep2Panel::Basis);
      if (!dropped) break;
      continue;
    }
    const int a = candidates[Below(candidates.size())];
    (up ? step2.Raise(a) : step2.Lower(a)).Ignore();  // shown "+" and "-" are not refused
  }
  return TStatus::Ok();
}

// The operands of every leaf of a prerequisite, in tree order.
void LeafOperands(const TVorausKnoten* node, std::vector<std::string>& out) {
  if (!node) return;
  if (node->blatt) {
    for (const std::string& operand : node->operanden)
      if (!operand.empty()) out.push_back(operand);
    return;
  }
  LeafOperands(node->links, out);
  LeafOperands(node->rechts, out);
}

// Before anything else, step 3 raises the talents and spells that the prerequisites of the
// special abilities bought in step 2 name, one step at a time, while they are not met and a raise
// goes through. What stays unmet makes "Fertigstellen >>" ask, and the answer refuses the hero.
void RaiseForPrerequisites(TCreationSession& session, theld& hero) {
  for (TSF* s : UnmetBoughtSF(hero)) {
    const TVoraussetzung* p = SFPrerequisite(hero, *s, false);
    if (!p) continue;
    std::vector<std::string> operands;
    LeafOperands(p->Root(), operands);
    for (int guard = 0; guard < 100 && !hero.PrereqMet(p); ++guard) {
      bool raised = false;
      for (const std::string& code : operands) {
        if (TTalent* t = hero.FindTalent(code))
          raised = session.Step3().RaiseTalent(*t).IsOk() || raised;
        else if (TZauber* z = session.WithStep4() ? hero.FindSpell(code) : nullptr)
          raised = session.Step4().RaiseSpell(*z).IsOk() || raised;
      }
      if (!raised) break;
    }
  }
}

// Steps 3 and 4 at random: first what the bought special abilities need, then raises of what can
// be raised until nothing is left to raise, now and then a maneuver ("Fertigstellen >>" is the
// session's).
TStatus RandomTalentSteps(TCreationSession& session, theld& hero) {
  RaiseForPrerequisites(session, hero);
  if (Below(3) == 0) {
    const std::vector<TPurchaseLine> offers = session.Maneuvers().Offers(hero);
    if (!offers.empty())  // offered ones are affordable
      session.BuyManeuver(offers[Below(offers.size())].item->name).Ignore();
  }
  // What shows a "+" is gathered from the steps; a raise refuses what no longer shows one, and
  // that leaves the list. When the list is used up it is gathered anew, until nothing shows a "+".
  std::vector<TTalent*> talents;
  std::vector<TZauber*> spells;
  for (int round = 0; round < 5000; ++round) {
    if (talents.empty() && spells.empty()) {
      talents = session.Step3().RaisableTalents();
      if (session.WithStep4()) spells = session.Step4().RaisableSpells();
      if (talents.empty() && spells.empty()) break;
    }
    const size_t pick = static_cast<size_t>(Below(talents.size() + spells.size()));
    if (pick < talents.size()) {
      if (!session.Step3().RaiseTalent(*talents[pick]))
        talents.erase(talents.begin() + static_cast<std::ptrdiff_t>(pick));
    } else {
      const size_t i = pick - talents.size();
      if (!session.Step4().RaiseSpell(*spells[i])) spells.erase(spells.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return TStatus::Ok();
}

// The entries the wishes fix, looked up once: -1 where the choice is left to chance.
struct TFixedEntries {
  int race = -1, culture = -1, profession = -1;
};

TResult<TFixedEntries> ResolveWishes(const TRandomWishes& wishes) {
  // A state of its own, so that the lookup leaves Wizard() alone. The positions found are used
  // later by each RandomAttempt, whose step 1 opens the index again.
  TWizardState scratch;
  TStep1Model step1(scratch, RunWide());
  ORMEL_RETURN_IF_FAILED(OpenStep1(step1));
  TFixedEntries fixed;
  const std::pair<const std::string*, TStep1Kind> wanted[] = {{&wishes.race, TStep1Kind::Rasse},
                                                              {&wishes.culture, TStep1Kind::Kultur},
                                                              {&wishes.profession, TStep1Kind::Profession}};
  // slots and wanted go together by index. An empty wish is skipped and leaves -1, which
  // RandomAttempt reads as a free draw.
  int* slots[] = {&fixed.race, &fixed.culture, &fixed.profession};
  for (int i = 0; i < 3; ++i) {
    if (wanted[i].first->empty()) continue;
    step1.ChooseKind(wanted[i].second);
    TResult<int> entry = FindEntry(step1.Entries(), TJson(*wanted[i].first), "");
    if (!entry) return Refused(kStep1, entry.Reason());
    *slots[i] = entry.Value();
  }
  return fixed;
}

// The GP that the cheapest choice of race, culture and profession within the wishes costs in
// step 1 (professions after the race, whose rules may lower their price); -1 without a choice.
int CheapestTemplateGP(const TFixedEntries& fixed) {
  TWizardState scratch;
  TStep1Model step1(scratch, RunWide());
  if (!OpenStep1(step1)) return -1;
  const TRKPLists& lists = step1.Lists();
  auto range = [](int fixedEntry, size_t size) {
    return fixedEntry >= 0 ? std::pair<int, int>{fixedEntry, fixedEntry + 1}
                           : std::pair<int, int>{0, static_cast<int>(size)};
  };
  int culture = fixed.culture;
  for (int k = 0; culture < 0 && k < static_cast<int>(lists.kulturen.size()); ++k)
    if (k == 0 || lists.kulturen[k].gp < lists.kulturen[culture < 0 ? 0 : culture].gp) culture = k;
  int cheapest = -1;
  const auto [r0, r1] = range(fixed.race, lists.rassen.size());
  const auto [p0, p1] = range(fixed.profession, lists.professionen.size());
  for (int r = r0; r < r1; ++r) {
    for (int p = p0; p < p1; ++p) {
      step1.Open(lists);
      step1.ChooseKind(TStep1Kind::Rasse);
      if (!step1.Pick(r)) continue;
      step1.ChooseKind(TStep1Kind::Kultur);
      if (culture >= 0 && !step1.Pick(culture)) continue;
      step1.ChooseKind(TStep1Kind::Profession);
      if (!step1.Pick(p) || !step1.Summary().canGoOn) continue;
      if (cheapest < 0 || step1.Summary().total < cheapest) cheapest = step1.Summary().total;
    }
  }
  return cheapest;
}

// The step a refusal of the way on from `left` is told under: step 1's own refusal keeps it open,
// while a hero that cannot be built ends the creation in step 2a; what step 2 cannot show is
// step 2's.
const char* StepName(TCreationStep left, const TCreationSession& session) {
  switch (left) {
    case TCreationStep::Step1:
      return session.Current() == TCreationStep::Step1 ? kStep1 : kStep2a;
    case TCreationStep::Step2a:
    case TCreationStep::Step2:
      return kStep2;
    case TCreationStep::Talents:
      return kStep3;
    case TCreationStep::None:
    case TCreationStep::Finished:
      break;
  }
  return kEditor;
}

// Runs the creation: in each step `part` does what the script or chance does there, then the
// step's way on, until the editor takes the hero and names it.
template <class Part>
TResult<std::unique_ptr<TEditorModel>> RunSession(TCreationSession& session, Part part, bool& freeInput,
                                                  TNamenGenerator& names, TScriptDialogs& dialogs) {
  ORMEL_RETURN_IF_FAILED(BeginCreation(session));
  while (session.Current() != TCreationStep::Finished) {
    const TCreationStep step = session.Current();
    if (step == TCreationStep::None) return Refused(kStep1, "Die Erschaffung wurde abgebrochen.");
    ORMEL_RETURN_IF_FAILED(part(step));
    ORMEL_RETURN_IF_FAILED(AfterAction(StepName(step, session), session.GoOn(), dialogs));
  }
  ORMEL_RETURN_IF_FAILED(LoadNames(names, dialogs));
  return session.OpenInEditor(session.TakeHero(), names, freeInput);
}

TResult<TCreated> RandomAttempt(const TRandomWishes& wishes, const TFixedEntries& fixed) {
  TScriptDialogs dialogs = TScriptDialogs::Random();
  TCreationSession session(Catalog(), Tables(), Wizard(), RunWide(), dialogs);
  TNamenGenerator names;
  bool freeInput = false;

  auto part = [&](TCreationStep step) -> TStatus {
    switch (step) {
      case TCreationStep::Step1: {
        TStep1Model& step1 = session.Step1();
        const std::pair<int, TStep1Kind> picks[] = {{fixed.race, TStep1Kind::Rasse},
                                                    {fixed.culture, TStep1Kind::Kultur},
                                                    {fixed.profession, TStep1Kind::Profession}};
        for (const auto& [entry, kind] : picks) {
          step1.ChooseKind(kind);
          if (step1.Entries().empty()) return Refused(kStep1, "Der Vorlagenindex hat hier keinen Eintrag.");
          const int chosen = entry >= 0 ? entry : Below(step1.Entries().size());
          if (TStatus s = step1.Pick(chosen); !s) return Refused(kStep1, s.Reason());
        }
        // A profession chosen after the culture may have taken the culture along ("Schelm"):
        // what the wishes fix must stand.
        if ((fixed.race >= 0 && step1.Chosen(0) != &step1.Lists().rassen[fixed.race]) ||
            (fixed.culture >= 0 && step1.Chosen(1) != &step1.Lists().kulturen[fixed.culture]))
          return Refused(kStep1, "Die gewünschte Wahl bleibt nicht stehen.");
        step1.SetBudgetText(std::to_string(wishes.gp));
        return TStatus::Ok();
      }
      case TCreationStep::Step2a: {
        TStep2aModel& step2a = session.Step2a();
        for (int guard = 0; !step2a.Fertig(); ++guard) {
          const size_t lines = step2a.AlternativeLines().size();
          if (lines == 0 || guard > 2000)
            return Refused(kStep2a, "Die Wahl \"" + step2a.Instruction() + "\" endet nicht.");
          const int value = step2a.ValuesVisible() && !step2a.Values().empty() ? Below(step2a.Values().size()) : 0;
          if (TStatus s = step2a.Pick(Below(lines), value); !s) return Refused(kStep2a, s.Reason());
        }
        return TStatus::Ok();
      }
      case TCreationStep::Step2:
        return RandomStep2(session.Step2());
      case TCreationStep::Talents:
        return RandomTalentSteps(session, *session.Step3().Hero());
      default:
        return TStatus::Ok();
    }
  };
  TResult<std::unique_ptr<TEditorModel>> opened = RunSession(session, part, freeInput, names, dialogs);
  if (!opened) return opened.Status();
  TEditorModel& editor = *opened.Value();
  // The personal data as the editor's buttons roll them.
  if (Below(2) == 1) {
    ORMEL_RETURN_IF_FAILED(editor.ToggleSex().Prefixed(std::string(kEditor) + ": "));
    ORMEL_RETURN_IF_FAILED(editor.DrawName().Prefixed(std::string(kEditor) + ": "));
  }
  ORMEL_RETURN_IF_FAILED(editor.RollBirthday().Prefixed(std::string(kEditor) + ": "));
  return TCreated{editor.Release(), dialogs.Notices()};
}

}  // namespace

void UseIndexInMemory(std::optional<TRKPLists> lists) { IndexInMemory() = std::move(lists); }

TResult<TCreated> CreateFromScript(const TJson& script) {
  TScriptObject top(script, "das Skript");
  ORMEL_RETURN_IF_FAILED(top.OnlyKeys(
      {"startGP", "rasse", "kultur", "professionen", "antworten", "schritt2a", "schritt2", "schritt3", "held"}));
  for (const char* key : {"startGP", "rasse", "kultur", "professionen"})
    if (!top.Has(key)) return top.Fail(std::string("braucht \"") + key + "\"");
  const TJson& professions = top.At("professionen");
  if (!professions.is_array() || professions.empty() || professions.size() > 3)
    return top.Fail("nennt unter \"professionen\" eine bis drei Professionen");
  for (const char* key : {"schritt2a", "schritt2", "schritt3"})
    if (top.Has(key) && !top.At(key).is_array()) return top.Fail(std::string("\"") + key + "\" muss eine Liste sein");
  std::vector<std::string> answers;
  if (top.Has("antworten")) ORMEL_RETURN_IF_FAILED(ReadAnswers(top.At("antworten"), answers));
  std::string budget;
  ORMEL_RETURN_IF_FAILED(top.TextOrNumber("startGP", budget));

  TScriptDialogs dialogs(answers);
  TCreationSession session(Catalog(), Tables(), Wizard(), RunWide(), dialogs);

  TNamenGenerator names;
  bool freeInput = false;

  // What the script does in each step, before the step's way on ("Weiter", "Fertigstellen >>").
  auto part = [&](TCreationStep step) -> TStatus {
    switch (step) {
      case TCreationStep::Step1: {
        TStep1Model& step1 = session.Step1();
        ORMEL_RETURN_IF_FAILED(PickEntry(step1, TStep1Kind::Rasse, top.At("rasse"), "rasse"));
        ORMEL_RETURN_IF_FAILED(PickEntry(step1, TStep1Kind::Kultur, top.At("kultur"), "kultur"));
        const TStep1Kind kinds[] = {TStep1Kind::Profession, TStep1Kind::Zweitprofession, TStep1Kind::Drittprofession};
        for (size_t i = 0; i < professions.size(); ++i)
          ORMEL_RETURN_IF_FAILED(PickEntry(step1, kinds[i], professions[i], "professionen[" + std::to_string(i) + "]"));
        for (int slot = 0; slot < 2 + static_cast<int>(professions.size()); ++slot)
          if (!step1.Chosen(slot))
            return Refused(kStep1, "Eine frühere Wahl wurde durch eine spätere wieder aufgehoben.");
        step1.SetBudgetText(budget);
        return TStatus::Ok();
      }
      case TCreationStep::Step2a:
        return RunStep2a(session.Step2a(), top.Has("schritt2a") ? &top.At("schritt2a") : nullptr, dialogs);
      case TCreationStep::Step2:
        if (top.Has("schritt2")) {
          const TJson& actions = top.At("schritt2");
          for (size_t i = 0; i < actions.size(); ++i)
            ORMEL_RETURN_IF_FAILED(
                RunStep2Action(session.Step2(), actions[i], "schritt2[" + std::to_string(i) + "]", dialogs));
        }
        return TStatus::Ok();
      case TCreationStep::Talents:
        if (top.Has("schritt3")) {
          const TJson& actions = top.At("schritt3");
          for (size_t i = 0; i < actions.size(); ++i)
            ORMEL_RETURN_IF_FAILED(RunStep3Action(session, actions[i], "schritt3[" + std::to_string(i) + "]", dialogs));
        }
        return TStatus::Ok();
      default:
        return TStatus::Ok();
    }
  };
  TResult<std::unique_ptr<TEditorModel>> opened = RunSession(session, part, freeInput, names, dialogs);
  if (!opened) return opened.Status();
  // The personal data of the script, after the editor took the hero and named it.
  TEditorModel& editor = *opened.Value();
  ORMEL_RETURN_IF_FAILED(SetPersonal(editor, top.Has("held") ? &top.At("held") : nullptr));
  if (dialogs.Stopped()) return Refused(kEditor, dialogs.StopReason());
  if (dialogs.UnusedAnswers() > 0)
    return TStatus::Fail(std::string(kScript) + ": " + std::to_string(dialogs.UnusedAnswers()) +
                         " Antwort(en) unter \"antworten\" wurden von keiner Frage gebraucht.");
  return TCreated{editor.Release(), dialogs.Notices()};
}

TResult<TCreated> CreateAtRandom(const TRandomWishes& wishes) {
  TResult<TFixedEntries> fixed = ResolveWishes(wishes);
  if (!fixed) return fixed.Status();
  // A combination the steps refuse (a prerequisite of the templates, too few GP) is drawn again.
  constexpr int kAttempts = 50;
  TStatus last;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    TResult<TCreated> made = RandomAttempt(wishes, fixed.Value());
    if (made) return made;
    last = made.Status();
  }
  const std::string failed =
      "In " + std::to_string(kAttempts) + " Versuchen ergab sich kein Held, den alle Schritte annehmen";
  // Too few GP for any choice: that is the reason, whatever the last attempt ran into.
  if (const int cheapest = CheapestTemplateGP(fixed.Value()); cheapest > wishes.gp)
    return TStatus::Fail(failed + ": " + std::to_string(wishes.gp) +
                         " Start-GP reichen nicht, denn schon die günstigste Wahl von Rasse, Kultur und Profession "
                         "kostet " +
                         std::to_string(cheapest) + " GP.");
  return TStatus::Fail(failed + ". Zuletzt: " + last.Reason());
}

}  // namespace ormel::cli
