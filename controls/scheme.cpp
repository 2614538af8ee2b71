/*
 * Turns the 25 text lines of a colour scheme into a TScheme and back. A read goes from the file to
 * a list of lines and then through ReadSchemeLines, which passes picture names to the caller's
 * loader and stores integers where IntSlot points. SchemeLines is the reverse direction, so its
 * order and the line numbers used in reading must change together. The run-wide values live in one
 * object behind Scheme().
 */
#include "controls/scheme.h"

#include <climits>

#include "base/paths.h"
#include "base/runwide.h"
#include "base/safefile.h"
#include "base/textfile.h"
#include "base/textutil.h"

namespace ormel {
namespace {

constexpr int kSchemeLineCount = 25;

// The number at the start of a line, after blanks; anything after it is ignored.
bool LeadingInt(const std::string& line, TColor& value) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
  size_t start = i;
  long long v = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    v = v * 10 + (line[i++] - '0');
    // Testing after each digit keeps the next multiplication far from overflow. The sign is
    // applied later, so "-2147483648" is refused as well.
    if (v > INT_MAX) return false;
  }
  // Blank lines and a lone sign end here, with value left as it was.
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

TStatus LineError(const std::string& fileName, int line, const std::string& reason) {
  return TStatus::Fail("Fehler beim Einlesen von " + fileName + " in Zeile " + IntToStr(line) + ": " + reason);
}

}  // namespace

std::vector<std::string> SchemeFileNames() { return SortedFileNames(DataPath("daten"), "csf"); }

// Built with its default values on the first call; later calls return the same object, so a change
// through the reference is seen by all its users.
TScheme& Scheme() {
  static TScheme scheme;
  return scheme;
}

// Cuts after the last separator of either style: "bilder\holz.bmp" becomes "holz.bmp", and a name
// ending in a separator becomes empty.
std::string SchemePictureName(const std::string& name) {
  size_t cut = name.find_last_of("/\\");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

TStatus ReadSchemeLines(const std::vector<std::string>& lines, const std::string& fileName, TScheme& scheme,
                        const TSchemePictureLoader& loadPicture) {
  for (int line = 1; line <= kSchemeLineCount; ++line) {
    if (line > static_cast<int>(lines.size())) {
      return LineError(fileName, line, "Die Zeile fehlt, die Datei ist unvollständig.");
    }
    const std::string& text = lines[line - 1];
    if (line == 1 || line == 24 || line == 25) {
      TSchemePicture which = line == 1    ? TSchemePicture::Window
                             : line == 24 ? TSchemePicture::DarkTexture
                                          : TSchemePicture::LightTexture;
      // Pictures are always taken from the scheme's folder: a stored folder is dropped.
      std::string name = SchemePictureName(text);
      // The loader runs before the name is stored, so a failed load leaves the old name in place.
      // Without a loader the names are just stored.
      if (loadPicture) {
        if (TStatus loaded = loadPicture(which, name); !loaded) return LineError(fileName, line, loaded.Reason());
      }
      std::string& slot = which == TSchemePicture::Window        ? scheme.windowPicture
                          : which == TSchemePicture::DarkTexture ? scheme.darkTexture
                                                                 : scheme.lightTexture;
      slot = name;
      continue;
    }
    TColor value = 0;
    if (!LeadingInt(text, value)) return LineError(fileName, line, "\"" + text + "\" ist keine Zahl.");
    *IntSlot(scheme, line) = value;
  }
  return TStatus::Ok();
}

TStatus ReadSchemeFile(const std::string& path, TScheme& scheme, const TSchemePictureLoader& loadPicture) {
  std::vector<std::string> lines;
  if (TStatus read = ReadLines(path, lines); !read) {
    // A scheme that is there but cannot be read (a FIFO, a device, far too large) says why.
    const std::string message = "Das Farbschema " + BaseName(path) + " kann nicht gelesen werden";
    if (!PathExists(path)) return TStatus::Fail(message + ".");
    return TStatus::Fail(message + ": " + ReadFailureReason(read) + ".");
  }
  return ReadSchemeLines(lines, BaseName(path), scheme, loadPicture);
}

// The result has 1 + 16 + 6 + 2 = 25 lines as long as there are eight kinds; another count would
// shift the lines after them away from where IntSlot looks.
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

TStatus WriteSchemeFile(const std::string& path, const TScheme& scheme) {
  TLineWriter writer;
  for (const std::string& line : SchemeLines(scheme)) writer.Add(line);
  return writer.Save(path).Prefixed("Das Farbschema " + BaseName(path) + " konnte nicht gespeichert werden. ");
}

}  // namespace ormel
