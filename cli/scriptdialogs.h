#pragma once
// The dialogs of "ormel-cli create": every question is answered from the script's answers in the
// order asked, or at random among what is on offer. A question the script has no answer for, or
// answers with something not on offer, stops the creation with the question and its offer.
#include <string>
#include <vector>

#include "base/dialogs.h"

namespace ormel::cli {

/// How the script marks an answer that presses a button ({"knopf": "Abbruch"}) rather than typing a
/// value or choosing a line: the button text after this character.
inline constexpr char kButtonAnswer = '\x01';

class TScriptDialogs : public IDialogs {
 public:
  /// Scripted: the answers in the order the questions come.
  explicit TScriptDialogs(std::vector<std::string> answers) : answers_(std::move(answers)) {}
  /// At random: each question answered with the program's random generator.
  static TScriptDialogs Random();

  int Ask(const std::string& text, int buttons, int mode) override;
  int AskValue(const std::string& prompt, std::string& value, bool withSkip) override;
  int Choose(const std::string& prompt, TListHelper& list, bool sorted) override;
  void Error(const std::string& text) override;
  std::string LastInput() const override { return lastInput_; }

  /// Set once a question could not be answered: the question, what it offers and why. Every
  /// later question is declined then, so that the step ends and the command can stop.
  bool Stopped() const { return !stop_.empty(); }
  const std::string& StopReason() const { return stop_; }
  /// The notices shown on the way (boxes with only "OK").
  const std::vector<std::string>& Notices() const { return notices_; }
  /// The answers the script gave that no question took.
  int UnusedAnswers() const { return static_cast<int>(answers_.size() - next_); }

 private:
  TScriptDialogs() = default;
  /// The next answer, or false (after stopping with the question and its offer) when there is none.
  bool Next(const std::string& question, const std::vector<std::string>& offer, std::string& answer);
  void Stop(const std::string& question, const std::vector<std::string>& offer, const std::string& why);

  bool random_ = false;
  std::vector<std::string> answers_;
  size_t next_ = 0;
  std::string stop_;
  std::vector<std::string> notices_;
  std::string lastInput_;
};

/// The button texts of a button set, in the order the message dialog shows them.
std::vector<std::string> ButtonTexts(int buttons);

}  // namespace ormel::cli
