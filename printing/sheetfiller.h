#pragma once
// The sheet generator: fills an RTF template, taken as plain text lines, with a hero's values.
// Placeholders are words between two "!" and are replaced textually; list values fill the first
// copy of their row placeholder still left in the document, and the leftovers are erased through
// the clean-up list "daten\as.dat".
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/status.h"

namespace ormel {

/// The German messages of sheet generation.
inline constexpr const char* kMsgTemplateMissing = "Ich kann die Vorlage nicht finden!";
inline constexpr const char* kMsgSheetFailed =
    "Das Dokument konnte nicht erstellt werden! Hat es ein anderes Programm schon geöffnet?";

/// The question after a sheet was written: "Datei "NAME" wurde erzeugt! Jetzt anzeigen?".
std::string SheetCreatedQuestion(const std::string& fileName);

/// Escapes a value for RTF: backslash, apostrophe, the German umlauts and "ß", braces, "§", "²",
/// "³", double quote, "°" and "!" (so that no value makes a placeholder) by the fixed table; every other character that
/// Windows-1252 can hold passes unchanged, characters it cannot hold are written as RTF Unicode escapes ("\uN?").
std::string EscapeRtf(std::string_view value);

/// A hero's name made fit for a file name without extension. Characters that cannot stand in a
/// file name ("/", "\", ":", "*", "?", double quote, "<", ">", "|", control characters) become
/// "_", as does a leading "."; blanks at the ends go; an empty name becomes "Held"; at most 200
/// bytes. The result never leaves its folder.
std::string SafeFileStem(const std::string& heroName);
/// The file name of a hero's sheet: SafeFileStem of the hero's name with ".rtf".
std::string SheetFileName(const std::string& heroName);

/// True when a template name is a plain file name (no folder part, not "." or "..").
bool IsPlainFileName(const std::string& name);

/// rtfblock: the template lines that contain "!" with their 0-based line numbers, edited in place.
struct rtfblock {
  std::vector<std::string> lines;
  std::vector<int32_t> lineNumbers;
  int32_t count() const { return static_cast<int32_t>(lines.size()); }
};

/// Progress of a run: `percent` is called with the rounded share of template lines handled
/// (both passes together) whenever it changes, `idle` before every placeholder operation so that
/// a window can process its pending events.
struct TSheetProgress {
  std::function<void(int percent)> percent;
  std::function<void()> idle;
};

/// How a run searches its tokens: by cursors and the placeholder index, or plainly, every
/// operation walking every stored line from the start. Both give the same sheet; the plain
/// search is kept as the reference for tests and measurements.
enum class TSheetSearch { Indexed, Plain };

/// One run of the generator over one template.
class TSheetFiller {
 public:
  /// Takes the template lines and runs the first pass (collects the lines containing "!").
  explicit TSheetFiller(std::vector<std::string> templateLines, TSheetProgress progress = {},
                        TSheetSearch search = TSheetSearch::Indexed);

  /// Replaces the token by the escaped value: every occurrence, or with `once` only the first one
  /// in document order. Returns true when something was replaced.
  bool Replace(const std::string& token, const std::string& value, bool once);
  /// Replaces the token by the value as it stands (no escaping); the clean-up uses it.
  bool ReplaceRaw(const std::string& token, const std::string& text, bool once);
  /// Erases every string of the clean-up list everywhere.
  void CleanUp(const std::vector<std::string>& cleanupList);
  /// The second pass: the finished sheet lines, with the "$$$" rule applied to edited lines.
  std::vector<std::string> Output();

  const rtfblock& Block() const { return block_; }

  /// How Replace escapes a value: EscapeRtf unless another sheet format says otherwise.
  using TEscape = std::string (*)(std::string_view);
  void SetEscape(TEscape escape) { escape_ = escape; }

 private:
  void Advance();
  bool ReplacePlain(const std::string& token, const std::string& text, bool once);

  std::vector<std::string> template_;
  rtfblock block_;
  TSheetProgress progress_;
  TSheetSearch search_;
  TEscape escape_ = &EscapeRtf;
  int64_t handled_ = 0;
  int lastPercent_ = -1;

  // Where a token may first occur: no line before `line` held it at the token's last operation
  // (stamp `seen`), so before the cursor only lines edited since then can hold it.
  struct TCursor {
    size_t line = 0;
    uint64_t seen = 0;
  };
  std::unordered_map<std::string, TCursor> cursors_;
  // The stored lines by the placeholders "!x!" they hold or ever held, in line order: the lines of
  // the template, and every "!x!" an edit makes (from the last "!" before the edit to the first one
  // behind it). No other line can hold such a placeholder, so its search visits these lines only.
  static constexpr size_t kMaxIndexed = 64;
  static bool IsIndexable(std::string_view token);
  void IndexLine(size_t k, std::string_view line);
  void IndexEdit(size_t k, std::string_view line, size_t from, size_t to);
  void AddToIndex(std::string_view placeholder, size_t k);
  struct TStringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<size_t>, TStringHash, std::equal_to<>> index_;
  // Every stored line edited, once each, in the order of its last edit (a list through prev/next),
  // with the stamp of that edit: the lines edited since a stamp are the end of the list.
  void Touch(size_t k);
  static constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<uint64_t> stamp_;
  std::vector<size_t> prev_, next_;
  size_t tail_ = kNone;
  uint64_t clock_ = 0;
};

/// Applies the "$$$" rule to one edited line: the text before each "$$$" becomes a line of its own
/// and the rest continues behind "\par ".
void SplitAtLineMarks(const std::string& line, std::vector<std::string>& out);

/// Reads the clean-up list "daten\as.dat" of the start directory into `lines`. When the file
/// cannot be read the list is empty (nothing is erased) and the reason says why.
TStatus LoadCleanupList(std::vector<std::string>& lines);

}  // namespace ormel
