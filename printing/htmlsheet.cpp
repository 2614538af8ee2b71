/*
 * Fills an HTML template with a hero's values and saves the result as one page.
 * GenerateHtmlSheetFrom reads the template, lets LooksLikeHtml decide whether it is a page at all,
 * hands the lines to FillHtmlSheet and saves what comes back. FillHtmlSheet runs a TSheetFiller
 * with EscapeHtml as its escape, then merges the filled lines back among the untouched template
 * lines. The other functions derive the template's name, the sheet's name and its path.
 */
#include "printing/htmlsheet.h"

#include <filesystem>
#include <system_error>

#include "base/encoding.h"
#include "base/paths.h"
#include "base/runwide.h"
#include "base/safefile.h"
#include "base/textfile.h"
#include "base/textutil.h"
#include "printing/sheetfiller.h"
#include "rules/held.h"

namespace ormel {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Whether a filled line shows any text: something outside its tags that is not blank. Character
// references count as text.
bool ShowsText(std::string_view line) {
  // The state starts anew with each line, so a line is judged by itself. "<td></td>" shows
  // nothing, while "<td>&nbsp;</td>" counts as text.
  bool inTag = false;
  for (char c : line) {
    if (inTag) {
      if (c == '>') inTag = false;
    } else if (c == '<') {
      inTag = true;
    } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
      return true;
    }
  }
  return false;
}

// Takes the line as it stood in the template, before any value was filled in; a blank line is no
// row.
bool IsListRow(std::string_view templateLine) {
  size_t start = templateLine.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  const std::string head = Lower(templateLine.substr(start, 3));
  return head == "<tr" || head == "<li";
}

}  // namespace

std::string EscapeHtml(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 8);
  // Goes by whole characters and not by bytes, so a character of several bytes is copied in one
  // piece.
  for (size_t i = 0; i < value.size();) {
    char32_t cp;
    size_t len = DecodeStrictUtf8At(value, i, cp);
    if (len == 0) {  // a byte that is no UTF-8, a surrogate, an overlong form
      out += kReplacement;
      // Steps over one byte only, so that decoding can pick up again at the next one and a valid
      // character behind the damage survives.
      ++i;
      continue;
    }
    switch (cp) {
      case U'&':
        out += "&amp;";
        break;
      case U'<':
        out += "&lt;";
        break;
      case U'>':
        out += "&gt;";
        break;
      case U'"':
        out += "&quot;";
        break;
      case U'\'':
        out += "&#39;";
        break;
      case U'!':
        // A value never forms a placeholder with the text around it, so a hero named "!rasse!"
        // shows just that, and no value grows by the values of the placeholders it holds.
        out += "&#33;";
        break;
      default:
        // Covers the control characters below the blank, then 0x7F to 0x9F. A carriage return is
        // among those replaced; tab and line feed stay.
        if ((cp < 0x20 && cp != U'\t' && cp != U'\n') || (cp >= 0x7F && cp < 0xA0))
          out += kReplacement;
        else
          out.append(value.substr(i, len));
    }
    i += len;
  }
  return out;
}

std::string HtmlSheetFileName(const std::string& heroName) { return SafeFileStem(heroName) + ".html"; }

std::string HtmlSheetOutputPath(const theld& hero) {
  return JoinPath(RunWide().StartDir, "helden/" + HtmlSheetFileName(hero.name));
}

std::string HtmlTemplateFor(const std::string& rtfTemplateName) {
  std::string stem = rtfTemplateName;
  const size_t dot = stem.rfind('.');
  // Only an ending ".rtf" is cut off, in any letter case: "Magier.RTF" looks for "Magier.html",
  // while "Magier.alt" keeps its ending and looks for "Magier.alt.html".
  if (dot != std::string::npos && Lower(stem.substr(dot)) == ".rtf") stem.resize(dot);
  const std::string own = stem + ".html";
  // A name that is not a plain file name falls back to the default, so the name stored with a hero
  // does not choose a path.
  if (IsPlainFileName(stem) && !TemplatePath(own).empty()) return own;
  return kDefaultHtmlTemplate;
}

std::string NoHtmlMessage(const std::string& templateName) {
  return "Die Vorlage \"" + templateName +
         "\" ist keine HTML-Datei (sie beginnt nicht mit \"<!DOCTYPE html\" oder \"<html\"). Bitte wählen Sie eine "
         "HTML-Vorlage.";
}

bool LooksLikeHtml(const std::vector<std::string>& lines) {
  // The first line that is not blank decides; later lines are not looked at.
  for (const std::string& line : lines) {
    std::string_view rest = line;
    if (StartsWith(rest, "\xEF\xBB\xBF")) rest.remove_prefix(3);
    const size_t start = rest.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) continue;  // blank lines before the page
    // 14 is the length of "<!doctype html", the longer of the two beginnings.
    const std::string head = Lower(rest.substr(start, 14));
    return StartsWith(head, "<!doctype html") || StartsWith(head, "<html");
  }
  return false;
}

std::vector<std::string> FillHtmlSheet(const theld& hero, std::vector<std::string> templateLines,
                                       const std::vector<std::string>& cleanupList, TSheetDamage* damage,
                                       const TJournal* journal) {
  // The lines are moved into the filler, but the merge below still needs the template as it was.
  const std::vector<std::string> original = templateLines;
  TSheetFiller filler(std::move(templateLines));
  // Must be set before the values are filled in, so that they arrive in the page escaped.
  filler.SetEscape(&EscapeHtml);
  FillPlaceholders(hero, filler);
  FillJournalPlaceholders(journal, filler);
  filler.CleanUp(cleanupList);
  // The filled lines in place of their template lines; the "$$$" line marks of RTF sheets mean
  // nothing here.
  const rtfblock& block = filler.Block();
  std::vector<std::string> page;
  page.reserve(original.size());
  size_t next = 0;
  for (size_t i = 0; i < original.size(); ++i) {
    if (next < block.lines.size() && block.lineNumbers[next] == static_cast<int32_t>(i)) {
      const std::string& filled = block.lines[next++];
      // The filled line has already been counted by now, so leaving out an empty row does not
      // shift the ones after it.
      if (IsListRow(original[i]) && !ShowsText(filled)) continue;
      page.push_back(filled);
    } else {
      page.push_back(original[i]);
    }
  }
  // Looks at the finished page, so rows left out above are not part of the result.
  if (damage) {
    *damage = FindSheetDamage(page);
    damage->openGroups = 0;
  }
  return page;
}

TStatus GenerateHtmlSheetFrom(const theld& hero, const std::string& path, const std::string& outputPath,
                              const std::vector<std::string>& cleanupList, TSheetRunInfo* info,
                              const TJournal* journal) {
  TSheetRunInfo ignored;
  TSheetRunInfo& run = info ? *info : ignored;
  run = TSheetRunInfo{};
  if (!PathExists(path)) return TStatus::Fail(kMsgTemplateMissing);
  std::string bytes;
  if (TStatus read = ReadRegularFile(path, TFileKind::SheetTemplate, bytes); !read)
    return TStatus::Fail("Die Vorlage \"" + path + "\" konnte nicht gelesen werden: " + ReadFailureReason(read) + ".");
  std::vector<std::string> lines = SplitTextLines(bytes);
  if (!LooksLikeHtml(lines)) {
    // The flag lets a caller tell an unsuitable template from a failed read or save;
    // WriteGroupPage goes on with the next hero because of it.
    run.notRtf = true;
    return TStatus::Fail(NoHtmlMessage(BaseName(path)));
  }
  // The page is built whole in memory before anything is written, with a line feed after each
  // line, the last included.
  std::string page;
  for (const std::string& line : FillHtmlSheet(hero, std::move(lines), cleanupList, &run.damage, journal)) {
    page += line;
    page += '\n';
  }
  std::error_code ec;
  // The error code is not looked at here; if the folder is still missing, the save below fails and
  // its status is returned.
  std::filesystem::create_directories(DirName(outputPath), ec);
  return SaveFileSafely(outputPath, page);
}

}  // namespace ormel
