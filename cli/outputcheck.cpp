#include "cli/outputcheck.h"

#include <sys/stat.h>

#include <filesystem>

#include "base/safefile.h"
#include "base/textfile.h"
#include "base/textutil.h"
#include "printing/htmlsheet.h"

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
    case TOutputKind::Pdf:
      return "ein PDF";
    case TOutputKind::Html:
      return "eine HTML-Seite";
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
// "{\rtf", a PDF with "%PDF-", a hero or template with one of the version lines these files have.
bool ContentFits(const std::string& path, TOutputKind kind) {
  std::string bytes;
  if (!ReadRegularFile(path, TFileKind::Other, bytes)) return false;
  const bool rtf = StartsWith(bytes, "{\\rtf");
  if (kind == TOutputKind::Sheet) return rtf;
  if (kind == TOutputKind::Pdf) return StartsWith(bytes, "%PDF-");
  if (kind == TOutputKind::Html) return LooksLikeHtml(SplitTextLines(bytes.substr(0, 256)));
  const std::string first = bytes.substr(0, bytes.find_first_of("\r\n"));
  return !rtf && (first == "100" || first == "101" || first == "102" || first == "1.0" || first == "1.01");
}

// Where a file written at `path` lands: the folders that exist resolved as the system resolves them
// (links, ".."), the rest as written. A sheet makes its missing folders first, so that
// "helden/neu/../Held.he4" is the hero itself although "helden/neu" does not exist yet.
std::string LandingPath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return path;
  const std::filesystem::path landing = std::filesystem::weakly_canonical(absolute, ec);
  return ec ? path : landing.string();
}

}  // namespace

TOutputKind KindOfName(const std::string& path) {
  const std::string ext = Extension(path);
  if (ext == "he4") return TOutputKind::Hero;
  if (ext == "ra4") return TOutputKind::Race;
  if (ext == "ku4") return TOutputKind::Culture;
  if (ext == "pr4") return TOutputKind::Profession;
  if (ext == "rtf") return TOutputKind::Sheet;
  if (ext == "pdf") return TOutputKind::Pdf;
  if (ext == "html" || ext == "htm") return TOutputKind::Html;
  if (ext == "dat" || ext == "csf" || ext == "ini" || ext == "jpg" || ext == "jpeg") return TOutputKind::Other;
  return TOutputKind::None;
}

TStatus CheckOutput(const std::string& output, TOutputKind kind, const std::vector<std::string>& inputs) {
  const std::string landing = LandingPath(output);
  struct stat out {};
  // A file that does not exist yet is neither an input nor of another kind.
  if (::stat(landing.c_str(), &out) != 0) return TStatus::Ok();
  for (const std::string& input : inputs) {
    struct stat in {};
    if (::stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
      return TStatus::Fail("Die Ausgabe \"" + output + "\" ist die Eingabe \"" + input +
                           "\"; sie wird nicht überschrieben.");
    }
  }
  if (!S_ISREG(out.st_mode)) return TStatus::Ok();  // the save itself says what stands there
  // A link named like a sheet that leads to a hero would replace the hero: the file at the end of
  // the link tells the kind.
  std::string replaced;
  if (!SaveTargetOf(landing, replaced)) replaced = landing;
  const TOutputKind there = KindOfName(replaced);
  const bool fits = there == TOutputKind::None ? ContentFits(replaced, kind) : there == kind;
  if (fits) return TStatus::Ok();
  std::string what = there != TOutputKind::None  ? Describe(there)
                     : IsTemplateOrHero(kind)    ? std::string("weder Held noch Vorlage")
                     : kind == TOutputKind::Pdf  ? std::string("kein PDF")
                     : kind == TOutputKind::Html ? std::string("keine HTML-Seite")
                                                 : std::string("kein Heldenbogen");
  return TStatus::Fail("Die Datei \"" + output + "\" ist " + what + "; " + Describe(kind) +
                       " wird nicht darüber geschrieben.");
}

}  // namespace ormel::cli
