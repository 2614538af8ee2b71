#include "cli/outputcheck.h"

#include <sys/stat.h>

#include "catalog/safefile.h"
#include "catalog/textfile.h"
#include "catalog/textutil.h"

namespace ormel::cli {
namespace {

std::string Extension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

// "eine Heldendatei", for the messages.
std::string Describe(TOutputKind kind) {
  switch (kind) {
    case TOutputKind::Hero:
      return "eine Heldendatei";
    case TOutputKind::Race:
      return "eine Rassenvorlage";
    case TOutputKind::Culture:
      return "eine Kulturvorlage";
    case TOutputKind::Profession:
      return "eine Professionsvorlage";
    case TOutputKind::Sheet:
      return "ein Heldenbogen";
    case TOutputKind::Other:
      return "eine Datei des Datenbestands";
    case TOutputKind::None:
      break;
  }
  return "eine andere Datei";
}

bool IsTemplateOrHero(TOutputKind kind) {
  return kind == TOutputKind::Hero || kind == TOutputKind::Race || kind == TOutputKind::Culture ||
         kind == TOutputKind::Profession;
}

// Whether an existing file without a telling extension holds what `kind` is: a sheet begins with
// "{\rtf", a hero or template with one of the version lines these files have.
bool ContentFits(const std::string& path, TOutputKind kind) {
  std::string bytes;
  if (!ReadRegularFile(path, TFileKind::Other, bytes)) return false;
  const bool rtf = StartsWith(bytes, "{\\rtf");
  if (kind == TOutputKind::Sheet) return rtf;
  const std::string first = bytes.substr(0, bytes.find_first_of("\r\n"));
  return !rtf && (first == "100" || first == "101" || first == "102" || first == "1.0" || first == "1.01");
}

}  // namespace

TOutputKind KindOfName(const std::string& path) {
  const std::string ext = Extension(path);
  if (ext == "he4") return TOutputKind::Hero;
  if (ext == "ra4") return TOutputKind::Race;
  if (ext == "ku4") return TOutputKind::Culture;
  if (ext == "pr4") return TOutputKind::Profession;
  if (ext == "rtf") return TOutputKind::Sheet;
  if (ext == "dat" || ext == "csf" || ext == "ini" || ext == "jpg" || ext == "jpeg") return TOutputKind::Other;
  return TOutputKind::None;
}

TStatus CheckOutput(const std::string& output, TOutputKind kind, const std::vector<std::string>& inputs) {
  struct stat out {};
  // A file that does not exist yet is neither an input nor of another kind.
  if (::stat(output.c_str(), &out) != 0) return TStatus::Ok();
  for (const std::string& input : inputs) {
    struct stat in {};
    if (::stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
      return TStatus::Fail("Die Ausgabe \"" + output + "\" ist die Eingabe \"" + input +
                           "\"; sie wird nicht überschrieben.");
    }
  }
  if (!S_ISREG(out.st_mode)) return TStatus::Ok();  // the save itself says what stands there
  const TOutputKind there = KindOfName(output);
  const bool fits = there == TOutputKind::None ? ContentFits(output, kind) : there == kind;
  if (fits) return TStatus::Ok();
  std::string what = there != TOutputKind::None ? Describe(there)
                     : IsTemplateOrHero(kind)   ? std::string("weder Held noch Vorlage")
                                                : std::string("kein Heldenbogen");
  return TStatus::Fail("Die Datei \"" + output + "\" ist " + what + "; " + Describe(kind) +
                       " wird nicht darüber geschrieben.");
}

}  // namespace ormel::cli
