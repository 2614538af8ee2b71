#pragma once
// Shared test helpers: scripted dialogs, temporary folders, the sample start directory.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "shell/dialogs.h"
#include "shell/listhelper.h"

namespace ormel::test {

/// One prompt the core showed, as the scripted dialogs saw it.
struct TPromptRecord {
  enum Kind { Ask, AskValue, Choose, Error } kind;
  std::string text;
  int buttons = 0;
  std::vector<std::string> entries;  ///< the chooser lines
};

/// Answers prompts from a queue and records every prompt. An unexpected prompt
/// (queue empty) answers cancel and is recorded, so tests can assert on it.
class TScriptedDialogs : public IDialogs {
 public:
  TScriptedDialogs() { SetDialogs(this); }
  ~TScriptedDialogs() override { SetDialogs(nullptr); }

  /// Next Ask / AskValue answers with `result` (and for AskValue sets the value to `input`).
  void Answer(int result, const std::string& input = {}) { answers_.push_back({result, input, -1}); }
  /// Next Choose selects the line with this text (result OK), or cancels when `text` is empty.
  void Pick(const std::string& text) { answers_.push_back({text.empty() ? kResCancel : kResOK, text, -1}); }
  /// Next Choose selects the line at index (result OK).
  void PickIndex(int index) { answers_.push_back({kResOK, {}, index}); }

  int Ask(const std::string& text, int buttons, int mode) override;
  int AskValue(const std::string& prompt, std::string& value, bool withSkip) override;
  int Choose(const std::string& prompt, TListHelper& list, bool sorted) override;
  void Error(const std::string& text) override;

  const std::vector<TPromptRecord>& Prompts() const { return prompts_; }
  std::vector<std::string> Errors() const;
  bool AllAnswersUsed() const { return answers_.empty(); }

 private:
  struct Answer_ {
    int result;
    std::string text;
    int index;
  };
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
