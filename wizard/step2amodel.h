#pragma once
// Step 2a of hero creation: the hero is built from the chosen templates, every template bonus
// that needs no decision is applied at once, and the choices the templates offer are worked
// through one at a time, the topmost first.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class IDialogs;
class twertecontainer;
class theld;
struct TWizardState;

/// One bonus of a template, in the order of the bonus list.
struct tballe {
  std::string code;
  uint8_t origin = 0;  ///< 0 race, 1 culture, 2 profession
  bool houseSpell = false;
};

/// One alternative on offer in the current choice.
struct tbselektion {
  std::string code;   ///< without its "§8" mark
  int remaining = 0;  ///< picks still allowed (the "^" maximum); 0 without a maximum
  bool marked = false;
};

/// The state of step 2a and what the user can do there. The hero goes into the wizard state;
/// every question (languages, details of advantages and special abilities) goes to `dialogs`.
class TStep2aModel {
 public:
  TStep2aModel(const twertecontainer& catalog, TWizardState& wizard, IDialogs& dialogs)
      : catalog_(catalog), wizard_(wizard), dialogs_(dialogs) {}

  /// Creates the hero from the templates of the wizard state with `gpBudget` as GP budget, asks
  /// for the languages, applies what needs no choice and presents the first choice. Fails when
  /// no templates were chosen or a question that cannot be declined was refused again and again.
  TStatus Build(int gpBudget);
  /// Closing without finishing: the templates and the hero are released.
  void Abandon();
  /// Closing by the window button: asks "Soll die Generierung abgebrochen werden?" and abandons
  /// on "Ja"; false (nothing changed) on any other answer.
  bool AskAbandon();

  /// Nothing is left to choose: step 2 follows.
  bool Fertig() const { return fertig_; }
  theld* Hero() const;

  /// The instruction above the lists ("Einen Eintrag auswählen", "3 Punkte verteilen", ...).
  const std::string& Instruction() const { return instruction_; }
  /// The alternatives on offer and their lines for `einzel`.
  const std::vector<tbselektion>& Alternatives() const { return alternatives_; }
  std::vector<std::string> AlternativeLines() const;
  /// `wertel`: the values still to assign, shown only for a value assignment.
  bool ValuesVisible() const { return valuesVisible_; }
  const std::vector<std::string>& Values() const { return values_; }
  /// `standl`: what the hero already holds of the alternatives on offer, sorted.
  std::vector<std::string> HeldLines() const;
  /// `RichEdit1`: one paragraph per open choice; the first is the one being worked on.
  std::vector<std::string> OpenParagraphs() const;
  /// Points still to distribute (0 unless the current choice distributes points).
  int Points() const { return points_; }

  /// Double click or Enter on an alternative; `value` is the selected line of `wertel`
  /// (ignored while it is hidden).
  TStatus Pick(int alternative, int value = 0);

  /// The bonus list as collected (emptied when the step is finished).
  const std::vector<tballe>& Bonuses() const { return bonuses_; }

  /// How often a question that cannot be declined is asked before the step gives up (a front
  /// end that cannot answer must not keep the step asking for ever).
  static constexpr int kMaxRefusals = 50;

 private:
  struct TDeferred {
    std::string entry;
    int due = -2;  ///< the pending choice after which it is applied; -2 when empty
  };

  TStatus AskLanguage(const std::string& question, const std::string& alternatives, bool expand, bool motherTongue);
  void CollectBonuses();
  TStatus PresentNext();
  TStatus Apply(const std::string& text, uint8_t origin, bool houseSpell);
  TStatus ApplyElement(const struct Tbonus& element, int amount, uint8_t origin, bool houseSpell);
  TStatus ApplyDeferred(uint8_t origin);
  void AddToComponent(struct TWert& value, int amount, uint8_t origin);
  void Finish();

  const twertecontainer& catalog_;
  TWizardState& wizard_;
  IDialogs& dialogs_;

  std::vector<tballe> bonuses_;
  std::vector<int> pending_;
  std::vector<std::string> paragraphs_;  ///< one per pending choice
  int current_ = -1;
  std::vector<tbselektion> alternatives_;
  std::vector<std::string> values_;
  bool valuesVisible_ = false;
  int points_ = 0;
  int toPick_ = 0;
  bool bang_ = false;
  int setAside_ = 0;
  std::array<TDeferred, 2> deferred_{};
  bool fertig_ = false;
  std::string instruction_;
};

}  // namespace ormel
