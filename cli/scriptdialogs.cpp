/*
 * Answers the questions of the creation steps without a user. Ask, AskValue and Choose branch on
 * random_ first; the scripted branch takes one string through Next, compares it with what the
 * question offers and turns it into a kRes code. A missing or unfitting answer goes to Stop, and
 * from then on Next refuses, so later questions are declined without using up answers. Callers see
 * ordinary results either way and need Stopped() to tell a failed script from a cancelled box.
 */
#include "cli/scriptdialogs.h"

#include <algorithm>

#include "base/random.h"
#include "catalog/listhelper.h"
#include "wizard/step2model.h"
#include "wizard/step3model.h"

namespace ormel::cli {
namespace {

// An answer that presses a button ({"knopf": "Abbruch"} in the script) rather than typing or
// choosing a line.
constexpr char kButtonMark = kButtonAnswer;

struct TButton {
  int bit;
  int result;
  const char* text;
};
// Scripts must spell these texts exactly, the lower-case "auslassen" included; the order here is
// also the order in which ButtonTexts lists them.
constexpr TButton kButtons[] = {{kBtnJa, kResYes, "Ja"},
                                {kBtnNein, kResNo, "Nein"},
                                {kBtnOK, kResOK, "OK"},
                                {kBtnAbbruch, kResCancel, "Abbruch"},
                                {kBtnAuslassen, kResIgnore, "auslassen"}};

// A text counts only if its button is in the set: for kBtnJa | kBtnNein, "Nein" gives kResNo but
// "OK" gives -1. Callers test for below zero, so no kRes code may be negative.
int ResultOf(const std::string& text, int buttons) {
  for (const TButton& b : kButtons)
    if ((buttons & b.bit) && text == b.text) return b.result;
  return -1;
}

std::string Quoted(const std::vector<std::string>& offer) {
  std::string out;
  for (const std::string& o : offer) out += "\n  \"" + o + "\"";
  return out;
}

// A typed value the random answers give where the prompt presets none: a number where a number
// is asked, else a short word.
std::string RandomTypedValue(const std::string& prompt) {
  for (const char* numeric : {"Wert", "Punkte", "Kosten"})
    if (prompt.find(numeric) != std::string::npos) return "1";
  return "Allgemein";
}

}  // namespace

std::vector<std::string> ButtonTexts(int buttons) {
  std::vector<std::string> out;
  for (const TButton& b : kButtons)
    if (buttons & b.bit) out.push_back(b.text);
  return out;
}

TScriptDialogs TScriptDialogs::Random() {
  TScriptDialogs d;
  d.random_ = true;
  return d;
}

void TScriptDialogs::Stop(const std::string& question, const std::vector<std::string>& offer, const std::string& why) {
  // The first reason stays; the question added below keeps stop_ non-empty, which Stopped() relies
  // on.
  if (Stopped()) return;
  stop_ = why + "\nFrage: \"" + question + "\"";
  if (!offer.empty()) stop_ += "\nZur Wahl stehen:" + Quoted(offer);
}

bool TScriptDialogs::Next(const std::string& question, const std::vector<std::string>& offer, std::string& answer) {
  if (Stopped()) return false;
  if (next_ >= answers_.size()) {
    Stop(question, offer, "Das Skript hat keine Antwort (mehr) auf diese Frage.");
    return false;
  }
  // The answer counts as used even if the caller then rejects it.
  answer = answers_[next_++];
  return true;
}

int TScriptDialogs::Ask(const std::string& text, int buttons, int mode) {
  // The value is local here, so the typed text reaches the caller only through LastInput().
  if (mode == 1) {
    std::string value;
    return AskValue(text, value, false);
  }
  // A box with nothing but "OK" tells; it asks nothing.
  if (buttons == kBtnOK) {
    notices_.push_back(text);
    return kResOK;
  }
  const std::vector<std::string> offer = ButtonTexts(buttons);
  if (random_) {
    // The check's warning would drop what was bought: keep it. Elsewhere go on.
    if (text.rfind(TStep2Model::kCheckWarning, 0) == 0 && (buttons & kBtnAbbruch)) return kResCancel;
    // A hero whose bought special abilities lack their prerequisites is not finished.
    if (text.rfind(kMsgUnmetSF, 0) == 0) return kResNo;
    if (buttons & kBtnJa) return kResYes;
    return (buttons & kBtnOK) ? kResOK : kResCancel;
  }
  std::string answer;
  if (!Next(text, offer, answer)) return (buttons & kBtnAbbruch) ? kResCancel : kResNo;
  // The mark is optional here, since a box offers nothing but buttons.
  if (!answer.empty() && answer[0] == kButtonMark) answer.erase(0, 1);
  const int result = ResultOf(answer, buttons);
  if (result < 0) {
    Stop(text, offer, "Die Antwort \"" + answer + "\" des Skripts steht nicht zur Wahl.");
    return (buttons & kBtnAbbruch) ? kResCancel : kResNo;
  }
  return result;
}

int TScriptDialogs::AskValue(const std::string& prompt, std::string& value, bool withSkip) {
  const int buttons = withSkip ? kOKAbbruchAuslassen : kOKAbbruch;
  if (random_) {
    // A preset is kept as it stands.
    if (value.empty()) value = RandomTypedValue(prompt);
    lastInput_ = value;
    return kResOK;
  }
  std::string answer;
  std::vector<std::string> offer = {"ein eingegebener Wert (Vorgabe: \"" + value + "\")"};
  for (const std::string& b : ButtonTexts(buttons))
    if (b != "OK") offer.push_back("{\"knopf\": \"" + b + "\"}");
  if (!Next(prompt, offer, answer)) return kResCancel;
  if (!answer.empty() && answer[0] == kButtonMark) {
    const int result = ResultOf(answer.substr(1), buttons);
    if (result < 0) {
      Stop(prompt, offer, "Den Knopf \"" + answer.substr(1) + "\" hat diese Eingabe nicht.");
      return kResCancel;
    }
    return result;
  }
  // Any unmarked answer is taken as typed, even an empty one.
  value = answer;
  lastInput_ = answer;
  return kResOK;
}

int TScriptDialogs::Choose(const std::string& prompt, TListHelper& list, bool sorted) {
  std::vector<std::string> offer;
  for (const TListEntry& e : sorted ? list.SortedEntries() : list.Entries()) offer.push_back(e.text);
  list.ClearSelection();
  if (random_) {
    // An empty list has no line to draw, and indexing it would be undefined.
    if (offer.empty()) return kResCancel;
    list.SetSelectedText(offer[RandomBelow(static_cast<int>(offer.size()))]);
    return kResOK;
  }
  std::string answer;
  if (!Next(prompt, offer, answer)) return kResCancel;
  // Only the marked form cancels; a plain "Abbruch" is looked up among the lines like any other
  // text.
  if (answer == std::string(1, kButtonMark) + "Abbruch") return kResCancel;
  if (std::find(offer.begin(), offer.end(), answer) == offer.end()) {
    Stop(prompt, offer, "Die Antwort \"" + answer + "\" des Skripts steht nicht zur Wahl.");
    return kResCancel;
  }
  list.SetSelectedText(answer);
  return kResOK;
}

// Errors join the notices: they use up no answer and do not stop the creation.
void TScriptDialogs::Error(const std::string& text) { notices_.push_back(text); }

}  // namespace ormel::cli
