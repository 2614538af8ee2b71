/*
 * Reads and writes a colour scheme as a text file in which the position of a line alone gives its
 * meaning. ReadSchemeFile() fetches the lines and ReadSchemeLines() stores them one by one, with
 * IntSlot() choosing the field for a number. WriteSchemeFile() saves what SchemeLines() lists. The
 * order of lines therefore stands in the reader, in IntSlot() and in SchemeLines(), and these must
 * change together.
 */
#include "shell/schemefile.h"

#include <climits>

#include "catalog/paths.h"
#include "catalog/textfile.h"
#include "catalog/textutil.h"
#include "shell/basetypes.h"

namespace ormel {
namespace {

// One window picture, 16 colours of the kinds, 6 single colours and 2 textures: 1 + 16 + 6 + 2.
constexpr int kSchemeLineCount = 25;

// The number at the start of a line, after blanks; anything after it is ignored.
bool LeadingInt(const std::string& line, TColor& value) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
  size_t start = i;
  // Wider than the result, and checked after each digit, so that a long row of digits is refused
  // before it can overflow. "  -12abc" gives -12.
  long long v = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    v = v * 10 + (line[i++] - '0');
    if (v > INT_MAX) return false;
  }
  // An empty line, a lone sign or plain text has no digits and fails with `value` untouched.
  if (i == start) return false;
  value = static_cast<TColor>(negative ? -v : v);
  return true;
}

TColor* IntSlot(TScheme& s, int line) {
  if (line >= 2 && line <= 17) {
    TKindColors& k = s.kinds[(line - 2) / 2];
    return (line % 2 == 0) ? &k.text : &k.shade;
  }
  switch (line) {
    case 18:
      return &s.fieldColor;
    case 19:
      return &s.windowColor;
    case 20:
      return &s.fieldTextColor;
    case 21:
      return &s.lineColor;
    case 22:
      return &s.buttonColor;
    case 23:
      return &s.buttonTextColor;
  }
  return nullptr;
}

std::string LineError(const std::string& fileName, int line, const std::string& reason) {
  return "Fehler beim Einlesen von " + fileName + " in Zeile " + IntToStr(line) + ": " + reason;
}

}  // namespace

std::vector<std::string> SchemeFileNames() { return SortedFileNames(DataPath("daten"), "csf"); }

// One object for the whole program, created at the first call.
TScheme& Scheme() {
  static TScheme scheme;
  return scheme;
}

// Cuts at either kind of slash, so "C:\bilder\holz.jpg" and "bilder/holz.jpg" both give
// "holz.jpg".
std::string SchemePictureName(const std::string& name) {
  size_t cut = name.find_last_of("/\\");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

bool ReadSchemeLines(const std::vector<std::string>& lines, const std::string& fileName, TScheme& scheme,
                     const TSchemePictureLoader& loadPicture, std::string& error) {
  // Each value is stored as soon as it is read, and the first bad line ends the reading. After a
  // failure the scheme holds the new values up to that line and the old ones from there on. Lines
  // after the 25th are ignored.
  for (int line = 1; line <= kSchemeLineCount; ++line) {
    if (line > static_cast<int>(lines.size())) {
      error = LineError(fileName, line, "Die Zeile fehlt, die Datei ist unvollständig.");
      return false;
    }
    const std::string& text = lines[line - 1];
    if (line == 1 || line == 24 || line == 25) {
      TSchemePicture which = line == 1    ? TSchemePicture::Window
                             : line == 24 ? TSchemePicture::DarkTexture
                                          : TSchemePicture::LightTexture;
      // Pictures are always taken from the scheme's folder: a stored folder is dropped.
      std::string name = SchemePictureName(text);
      std::string reason;
      // The picture is loaded before its name is stored, so a failed load leaves the old name.
      // Without a loader only the names are taken.
      if (loadPicture && !loadPicture(which, name, reason)) {
        error = LineError(fileName, line, reason);
        return false;
      }
      std::string& slot = which == TSchemePicture::Window        ? scheme.windowPicture
                          : which == TSchemePicture::DarkTexture ? scheme.darkTexture
                                                                 : scheme.lightTexture;
      slot = name;
      continue;
    }
    TColor value = 0;
    if (!LeadingInt(text, value)) {
      error = LineError(fileName, line, "\"" + text + "\" ist keine Zahl.");
      return false;
    }
    *IntSlot(scheme, line) = value;
  }
  return true;
}

bool ReadSchemeFile(const std::string& path, TScheme& scheme, const TSchemePictureLoader& loadPicture,
                    std::string& error) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) {
    error = "Das Farbschema " + BaseName(path) + " kann nicht gelesen werden.";
    return false;
  }
  return ReadSchemeLines(lines, BaseName(path), scheme, loadPicture, error);
}

std::vector<std::string> SchemeLines(const TScheme& s) {
  std::vector<std::string> out;
  out.push_back(s.windowPicture);
  for (const TKindColors& k : s.kinds) {
    out.push_back(IntToStr(k.text));
    out.push_back(IntToStr(k.shade));
  }
  for (TColor c : {s.fieldColor, s.windowColor, s.fieldTextColor, s.lineColor, s.buttonColor, s.buttonTextColor})
    out.push_back(IntToStr(c));
  out.push_back(s.darkTexture);
  out.push_back(s.lightTexture);
  return out;
}

bool WriteSchemeFile(const std::string& path, const TScheme& scheme, std::string& error) {
  TLineWriter writer;
  for (const std::string& line : SchemeLines(scheme)) writer.Add(line);
  std::string reason;
  if (!writer.Save(path, &reason)) {
    error = "Das Farbschema " + BaseName(path) + " konnte nicht gespeichert werden. " + reason;
    return false;
  }
  return true;
}

}  // namespace ormel
