#pragma once
// The character sheet as one HTML page: the same placeholders, values and rows as the RTF sheet,
// filled from an HTML template of "vorlagen", every value HTML-escaped, written as UTF-8.
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "printing/sheetvalues.h"

namespace ormel {

class theld;

/// The HTML template a sheet uses when nothing else is named.
inline constexpr const char* kDefaultHtmlTemplate = "Standard.html";

/// Escapes a value for HTML text and quoted attribute values: "&", "<", ">", double quote,
/// apostrophe and "!" (which would make placeholders) become character references; bytes that are no UTF-8 and control
/// characters other than tab and line break become U+FFFD. The result never holds "<", ">", a quote or "!".
std::string EscapeHtml(std::string_view value);

/// The file name of a hero's HTML sheet: SafeFileStem of the hero's name with ".html".
std::string HtmlSheetFileName(const std::string& heroName);

/// The HTML sheet of a hero in "helden": StartDir + "helden/" + HtmlSheetFileName(hero name).
std::string HtmlSheetOutputPath(const theld& hero);

/// The HTML template that goes with an RTF template of "vorlagen": the one of the same name with
/// ".html" when it is there, else Standard.html. Only the name; TemplatePath finds the file.
std::string HtmlTemplateFor(const std::string& rtfTemplateName);

/// The German text for a template that is no HTML file.
std::string NoHtmlMessage(const std::string& templateName);

/// Whether template lines begin as an HTML page does ("<!DOCTYPE html" or "<html", letter case
/// and leading blanks or a byte order mark aside).
bool LooksLikeHtml(const std::vector<std::string>& lines);

/// Fills the template lines (UTF-8) with the hero's values and erases the clean-up strings. A list
/// row, a template line that begins with "<tr" or "<li" and holds a placeholder, is left out when
/// it shows no text once filled, so the page lists only what the hero has. `damage` tells the
/// placeholders no value filled (HTML has no groups: openGroups stays 0).
std::vector<std::string> FillHtmlSheet(const theld& hero, std::vector<std::string> templateLines,
                                       const std::vector<std::string>& cleanupList, TSheetDamage* damage = nullptr,
                                       const TJournal* journal = nullptr);

/// One whole run from a template file given by its path: reads it (Windows-1252 or UTF-8), refuses
/// one that is no HTML (NoHtmlMessage, info->notRtf set), fills it and writes the page as UTF-8 with
/// line feeds to `outputPath` through a safe save (its folder is created when missing). A failure
/// leaves an older page as it was. A page with unfilled placeholders is written, info->damage says so.
TStatus GenerateHtmlSheetFrom(const theld& hero, const std::string& templatePath, const std::string& outputPath,
                              const std::vector<std::string>& cleanupList, TSheetRunInfo* info = nullptr,
                              const TJournal* journal = nullptr);

}  // namespace ormel
