/*
 * Plays the user in tests and gives them throw-away directories. A question is recorded first,
 * then takes the front entry of the script, which must fit its kind and its buttons; otherwise the
 * test fails and the caller gets cancel, so the code under test goes on. Entries left over when
 * the dialogs are destroyed fail the test as well. The file helpers write below a directory that
 * is removed together with its object.
 */
#include "support/testsupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "base/encoding.h"

namespace ormel::test {

namespace {

// Names the line of the test that scripted the answer, since the failure itself is reported from
// this file.
std::string Where(const std::source_location& where) {
  return std::string(" (scripted at ") + where.file_name() + ":" + std::to_string(where.line()) + ")";
}

// Whether a question with the button set `buttons` can end with `result`; the close box of the
// message dialog always gives cancel.
bool Offers(int buttons, int result) {
  switch (result) {
    case kResOK:
      return buttons & kBtnOK;
    case kResYes:
      return buttons & kBtnJa;
    case kResNo:
      return buttons & kBtnNein;
    case kResIgnore:
      return buttons & kBtnAuslassen;
    case kResLater:
      return buttons & kBtnSpaeter;
    case kResCancel:
      return true;
    default:
      return false;
  }
}

}  // namespace

TScriptedDialogs::~TScriptedDialogs() {
  for (const auto& a : answers_) {
    ADD_FAILURE() << "scripted answer never asked for: " << (a.choose ? "Pick(\"" : "Answer(") << a.text
                  << (a.choose ? "\")" : ")") << " result " << a.result << Where(a.where);
  }
}

// Takes the next entry for a question or a chooser. An entry of the wrong kind is used up all the
// same, so the following question meets the following entry and one mistake does not spoil the
// rest of the script.
bool TScriptedDialogs::Next(bool choose, const std::string& prompt, Answer_& answer) {
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected " << (choose ? "chooser" : "question") << ": \"" << prompt << "\"";
    return false;
  }
  answer = answers_.front();
  answers_.pop_front();
  if (answer.choose != choose) {
    ADD_FAILURE() << "the script has " << (answer.choose ? "a chooser line" : "an answer") << " for the "
                  << (choose ? "chooser" : "question") << " \"" << prompt << "\"" << Where(answer.where);
    return false;
  }
  return true;
}

int TScriptedDialogs::Ask(const std::string& text, int buttons, int) {
  prompts_.push_back({TPromptRecord::Ask, text, buttons, {}});
  Answer_ a;
  if (!Next(false, text, a)) return kResCancel;
  if (!Offers(buttons, a.result)) {
    ADD_FAILURE() << "answer " << a.result << " is no button of the question \"" << text << "\" (buttons " << buttons
                  << ")" << Where(a.where);
    return kResCancel;
  }
  return a.result;
}

int TScriptedDialogs::AskWithDetail(const std::string& text, const std::string& detail, int buttons) {
  const int result = Ask(text, buttons, 0);
  // Ask records the question before it can return, even when it fails, so the last record is this
  // one.
  prompts_.back().detail = detail;
  return result;
}

int TScriptedDialogs::AskValue(const std::string& prompt, std::string& value, bool withSkip) {
  const int buttons = withSkip ? kOKAbbruchAuslassen : kOKAbbruch;
  // Keeps the value offered to the user, before an answer replaces it.
  prompts_.push_back({TPromptRecord::AskValue, prompt, buttons, {value}});
  Answer_ a;
  if (!Next(false, prompt, a)) return kResCancel;
  if (!Offers(buttons, a.result)) {
    ADD_FAILURE() << "answer " << a.result << " is no button of the input \"" << prompt << "\" (buttons " << buttons
                  << ")" << Where(a.where);
    return kResCancel;
  }
  // With cancel or skip the caller's value stays as it was.
  if (a.result == kResOK) value = a.text;
  return a.result;
}

int TScriptedDialogs::Choose(const std::string& prompt, TListHelper& list, bool sorted) {
  const std::vector<std::string> texts = list.Texts();
  prompts_.push_back({TPromptRecord::Choose, prompt, 0, texts, sorted});
  // Cleared before the answer is looked at, so a cancelled or failed choice leaves nothing
  // selected from before.
  list.ClearSelection();
  Answer_ a;
  if (!Next(true, prompt, a)) return kResCancel;
  // A wrong order is reported, but the choice goes on: unlike the other mismatches it does not
  // prevent an answer.
  if (a.sorted != sorted) {
    ADD_FAILURE() << "the chooser \"" << prompt << "\" came " << (sorted ? "sorted" : "unsorted") << ", expected "
                  << (a.sorted ? "sorted" : "unsorted") << Where(a.where);
  }
  if (a.result != kResOK) return a.result;
  // An index of 0 or more picks by position, a negative one by text. With three lines, 2 is the
  // last valid index and 3 fails.
  if (a.index >= 0) {
    if (a.index >= static_cast<int>(texts.size())) {
      ADD_FAILURE() << "the chooser \"" << prompt << "\" has no line " << a.index << " (" << texts.size() << " lines)"
                    << Where(a.where);
      return kResCancel;
    }
    // Positions count in the order of list.Texts(), whatever the sorted flag says, and only the
    // text found there is passed on.
    list.SetSelectedText(texts[a.index]);
    return kResOK;
  }
  if (std::find(texts.begin(), texts.end(), a.text) == texts.end()) {
    ADD_FAILURE() << "the chooser \"" << prompt << "\" has no line \"" << a.text << "\"" << Where(a.where);
    return kResCancel;
  }
  list.SetSelectedText(a.text);
  return kResOK;
}

void TScriptedDialogs::Error(const std::string& text) { prompts_.push_back({TPromptRecord::Error, text, kBtnOK, {}}); }

std::vector<std::string> TScriptedDialogs::Errors() const {
  std::vector<std::string> out;
  for (const auto& p : prompts_) {
    if (p.kind == TPromptRecord::Error) out.push_back(p.text);
  }
  return out;
}

TTempDir::TTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "ormel-test-XXXXXX").string();
  // mkdtemp replaces the six X in the buffer itself, which is why the template is a string of its
  // own and not a constant.
  char* made = ::mkdtemp(tmpl.data());
  path_ = made ? made : tmpl;
}

TTempDir::~TTempDir() {
  std::error_code ec;
  // Read-only folders made by a test must not stop the clean-up.
  for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec)) {
    // The rights are added while the loop stands on a folder, before the iterator steps into it.
    // The error codes keep the clean-up from throwing out of the destructor.
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

std::string TTempDir::File(const std::string& relative) const { return path_ + "/" + relative; }

void TTempDir::WriteBytes(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path p = File(relative);
  // Missing folders are made on the way, so a test can write "daten/hell.csf" into an empty
  // directory.
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

void TTempDir::WriteLines(const std::string& relative, const std::vector<std::string>& lines) const {
  std::string bytes;
  // Tests give UTF-8, the file gets Windows-1252: "Ä" shrinks from two bytes to the single byte
  // C4. The last line ends with CR LF too, and an empty list gives an empty file.
  for (const auto& l : lines) bytes += Utf8ToCp1252(l) + "\r\n";
  WriteBytes(relative, bytes);
}

std::string SampleDir() {
  const char* env = std::getenv("ORMEL_SAMPLE_DIR");
  // A variable that is set but empty counts as not set; then the path built in at compile time is
  // used.
  return env && *env ? env : ORMEL_SAMPLE_DIR;
}

void CopyTree(const std::string& from, const std::string& to) {
  // Files of the same name are replaced, while others already in the target stay. A failure
  // throws, since no error code is passed.
  std::filesystem::copy(from, to,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace ormel::test
