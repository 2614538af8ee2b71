#include "support/testsupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "catalog/encoding.h"

namespace ormel::test {

int TScriptedDialogs::Ask(const std::string& text, int buttons, int) {
  prompts_.push_back({TPromptRecord::Ask, text, buttons, {}});
  if (answers_.empty()) return kResCancel;
  auto a = answers_.front();
  answers_.pop_front();
  return a.result;
}

int TScriptedDialogs::AskValue(const std::string& prompt, std::string& value, bool withSkip) {
  prompts_.push_back({TPromptRecord::AskValue, prompt, withSkip ? kOKAbbruchAuslassen : kOKAbbruch, {value}});
  if (answers_.empty()) return kResCancel;
  auto a = answers_.front();
  answers_.pop_front();
  if (a.result == kResOK) value = a.text;
  return a.result;
}

int TScriptedDialogs::Choose(const std::string& prompt, TListHelper& list, bool) {
  prompts_.push_back({TPromptRecord::Choose, prompt, 0, list.Texts()});
  list.ClearSelection();
  if (answers_.empty()) return kResCancel;
  auto a = answers_.front();
  answers_.pop_front();
  if (a.result != kResOK) return a.result;
  if (a.index >= 0) {
    auto texts = list.Texts();
    if (a.index >= static_cast<int>(texts.size())) return kResCancel;
    list.SetSelectedText(texts[a.index]);
  } else {
    list.SetSelectedText(a.text);
  }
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
  char* made = ::mkdtemp(tmpl.data());
  path_ = made ? made : tmpl;
}

TTempDir::~TTempDir() {
  std::error_code ec;
  // Read-only folders made by a test must not stop the clean-up.
  for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec)) {
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

std::string TTempDir::File(const std::string& relative) const { return path_ + "/" + relative; }

void TTempDir::WriteBytes(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path p = File(relative);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

void TTempDir::WriteLines(const std::string& relative, const std::vector<std::string>& lines) const {
  std::string bytes;
  for (const auto& l : lines) bytes += Utf8ToCp1252(l) + "\r\n";
  WriteBytes(relative, bytes);
}

std::string SampleDir() {
  const char* env = std::getenv("ORMEL_SAMPLE_DIR");
  return env && *env ? env : ORMEL_SAMPLE_DIR;
}

void CopyTree(const std::string& from, const std::string& to) {
  std::filesystem::copy(from, to,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace ormel::test
