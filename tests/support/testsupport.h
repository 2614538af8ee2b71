#pragma once
// Shared test helpers: scripted dialogs, temporary folders, the sample start directory.
#include <deque>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "base/dialogs.h"
#include "catalog/listhelper.h"

namespace ormel::test {

/// Dialogs for a test that asks nothing of the user (loading a catalog, say): silent, as a run
/// without a user.
inline IDialogs& NoDialogs() {
  static TSilentDialogs none;
  return none;
}

/// One prompt the core showed, as the scripted dialogs saw it.
struct TPromptRecord {
  enum Kind { Ask, AskValue, Choose, Error } kind;
  std::string text;
  int buttons = 0;
  std::vector<std::string> entries;  ///< the chooser lines (AskValue: the preset value)
  bool sorted = false;               ///< Choose: whether the chooser was asked to sort its lines
  std::string detail = {};           ///< Ask: the detail the user can open (AskWithDetail)
};

/// The core's dialogs for a test: every question is answered from a script given beforehand, and
/// every prompt is recorded so that tests can assert the exact texts. A question the script did not
/// expect fails the test (naming its text) and is answered with cancel; so do an answer of the wrong
/// kind, a button the question does not offer, a line the chooser does not list, a chooser whose
/// `sorted` flag is not the expected one, and answers still unused when the object ends.
class TScriptedDialogs : public IDialogs {
 public:
  TScriptedDialogs() = default;
  ~TScriptedDialogs() override;

  /// Next Ask / AskValue answers with `result` (and for AskValue sets the value to `input`).
  void Answer(int result, const std::string& input = {}, std::source_location where = std::source_location::current()) {
    answers_.push_back({false, result, input, -1, false, where});
  }
  /// Next Choose, which must come with this `sorted` flag, selects the line with this text
  /// (result OK), or cancels when `text` is empty.
  void Pick(const std::string& text, bool sorted, std::source_location where = std::source_location::current()) {
    answers_.push_back({true, text.empty() ? kResCancel : kResOK, text, -1, sorted, where});
  }
  /// Next Choose, which must come with this `sorted` flag, selects the line at `index` (result OK).
  void PickIndex(int index, bool sorted, std::source_location where = std::source_location::current()) {
    answers_.push_back({true, kResOK, {}, index, sorted, where});
  }

  int Ask(const std::string& text, int buttons, int mode) override;
  /// Answered as Ask; the record keeps the detail.
  int AskWithDetail(const std::string& text, const std::string& detail, int buttons) override;
  int AskValue(const std::string& prompt, std::string& value, bool withSkip) override;
  int Choose(const std::string& prompt, TListHelper& list, bool sorted) override;
  void Error(const std::string& text) override;

  const std::vector<TPromptRecord>& Prompts() const { return prompts_; }
  std::vector<std::string> Errors() const;
  bool AllAnswersUsed() const { return answers_.empty(); }

 protected:
  /// Records a prompt without taking an answer from the script (for dialogs that answer by a rule
  /// of their own).
  void Record(TPromptRecord prompt) { prompts_.push_back(std::move(prompt)); }

 private:
  struct Answer_ {
    bool choose;  ///< for Choose (Pick) rather than Ask / AskValue (Answer)
    int result;
    std::string text;
    int index;
    bool sorted;
    std::source_location where;  ///< the line of the test that scripted it
  };
  /// The next scripted answer for a prompt of this kind; false (after failing the test) when the
  /// script has none or one of the other kind.
  bool Next(bool choose, const std::string& prompt, Answer_& answer);
  std::deque<Answer_> answers_;
  std::vector<TPromptRecord> prompts_;
};

/// A fresh temporary folder, removed with the object.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  const std::string& path() const { return path_; }
  /// path() + "/" + relative.
  std::string File(const std::string& relative) const;
  /// Writes UTF-8 lines as Windows-1252 with CR LF (creating folders on the way).
  void WriteLines(const std::string& relative, const std::vector<std::string>& lines) const;
  void WriteBytes(const std::string& relative, const std::string& bytes) const;

 private:
  std::string path_;
};

/// The sample start directory of the source tree.
std::string SampleDir();
/// Copies a folder tree (for tests that change the sample data).
void CopyTree(const std::string& from, const std::string& to);

}  // namespace ormel::test
