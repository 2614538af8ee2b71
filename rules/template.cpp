/*
 * Fills a TTyp from a race, culture or profession file and turns it back into lines. LoadTemplate
 * takes the values through a TRecordReader one after the other, TemplateLines puts the same fields
 * out in the same sequence, and SaveTemplate hands those lines to a TLineWriter. A value is known
 * only by its place in that sequence, so a field added or moved on one side has to be added or
 * moved on the other as well.
 */
#include "rules/template.h"

#include "catalog/paths.h"
#include "catalog/textfile.h"
#include "rules/prerequisite.h"
#include "rules/recordreader.h"

namespace ormel {

namespace {

// The prerequisite as the file holds it: the source text as it was read or last set, so that
// a file comes out byte for byte as it went in, even where its text is written loosely
// (">MU;12;", "eA||eB", a stray parenthesis). Only when the tree no longer matches that
// text (its comparands were replaced) is the tree written back instead.
std::string PrerequisiteLine(const TVoraussetzung* p) {
  if (!p) return {};
  // Both sides are written from a tree, so loose spelling in the text does not count as a
  // difference; only a changed tree does.
  if (TVoraussetzung(p->text).SourceText() == p->SourceText()) return p->text;
  return p->SourceText();
}

}  // namespace

// The result doubles as the value stored in typus; -1 has no place there and must be tested for
// first.
int TemplateKindOf(const std::string& path) {
  if (HasExtension(path, "ra4")) return kRasse;
  if (HasExtension(path, "ku4")) return kKultur;
  if (HasExtension(path, "pr4")) return kProfession;
  return -1;
}

// The prerequisite starts as an object made from empty text, so the pointer is set from the
// beginning.
TTyp::TTyp() : voraussetzungen(std::make_unique<TVoraussetzung>("")) {
  name = "unbenannt";
  // The colours occupy indexes 1 to 20; element 0 is neither set here nor read or written with the
  // file.
  for (int i = 1; i <= 20; ++i) {
    haarfarben[i] = "braun";
    augenfarben[i] = "blau";
  }
  somax = 99;
}

TTyp::~TTyp() = default;

bool TTyp::LoadTemplate(const std::string& path, std::string* error) {
  TRecordReader in;
  bool ok = in.Open(path);
  if (ok) {
    int kind = TemplateKindOf(path);
    // An unknown extension keeps the present kind. Without the test, -1 would become 255 in the
    // unsigned byte.
    if (kind >= 0) typus = static_cast<uint8_t>(kind);
    // Every step assigns its field as soon as it is read: a failure leaves what came before.
    ok = [&]() {
      // The version has to be known before the rest, because it decides whether a line for the
      // starting capital follows the tradition.
      int version = 0;
      if (!in.Version(version)) return false;
      fileVersion = version;
      if (!in.Line(name, "die Bezeichnung")) return false;
      if (!in.Line(variante, "die Variante")) return false;
      if (!in.Int(kategorie, "die Kategorie")) return false;
      if (!in.Flag(zeitintensiv, "das Merkmal zeitintensiv")) return false;
      if (!in.Flag(erstprofession, "das Merkmal Erstprofession")) return false;
      if (!in.Int(gp, "die Kosten in GP")) return false;
      if (!in.Line(groesse, "die Größenangabe")) return false;
      if (!in.Int(gewichtsabzug, "der Gewichtsabzug")) return false;
      for (int i = 1; i <= 20; ++i)
        if (!in.Line(haarfarben[i], "eine Haarfarbe")) return false;
      for (int i = 1; i <= 20; ++i)
        if (!in.Line(augenfarben[i], "eine Augenfarbe")) return false;
      if (!in.Int(somax, "das Sozialstatus-Maximum")) return false;
      if (!in.Flag(gestreift, "das Merkmal gestreift")) return false;
      if (!in.Strings(besitz, "Besonderer Besitz")) return false;
      if (!in.Strings(sonderregeln, "Sonderregeln")) return false;
      if (!in.Strings(modifikatoren, "Modifikatoren")) return false;
      if (!in.Strings(autovn, "automatische Vor- und Nachteile")) return false;
      if (!in.Strings(autosf, "automatische Sonderfertigkeiten")) return false;
      if (!in.Line(empfohlen, "die empfohlenen Vor- und Nachteile")) return false;
      if (!in.Line(ungeeignet, "die ungeeigneten Vor- und Nachteile")) return false;
      if (!in.Line(muttersprache, "die Muttersprache")) return false;
      if (!in.Line(muttersprache2, "die 2. Muttersprache")) return false;
      if (!in.Line(zweitsprache, "die Zweitsprache")) return false;
      if (!in.Strings(sfverbilligt, "verbilligte Sonderfertigkeiten")) return false;
      // The text goes into a local first, so the old prerequisite is replaced only once its line
      // has been read.
      std::string source;
      if (!in.Line(source, "die Voraussetzungen")) return false;
      voraussetzungen = std::make_unique<TVoraussetzung>(source);
      if (!in.Strings(vnkosten, "Kostenänderungen")) return false;
      if (!in.Line(marken, "die speziellen Regeln")) return false;
      if (!in.Strings(hauszauber, "Hauszauber")) return false;
      if (!in.Strings(sonstigezauber, "sonstige Zauber")) return false;
      if (!in.Line(wegfallend, "die wegfallenden Vor- und Nachteile")) return false;
      if (!in.Line(tradition, "die magische Tradition")) return false;
      // Files of version 100 and 101 end with the tradition.
      if (version >= kFileVersion102 && !in.Line(startkapital, "das Startkapital")) return false;
      return true;
    }();
  }
  if (!ok && error) *error = in.error();
  // Runs after a failure too, since the fields read up to then have already changed.
  RebuildLists();
  return ok;
}

TStrings TTyp::TemplateLines() const {
  TStrings out;
  TRecordWriter w{out};
  // The current version is written whatever fileVersion says, which is why the starting capital at
  // the end needs no condition: a template read from a version 101 file is saved with that extra
  // line.
  w.Num(kCurrentFileVersion);
  w.Text(name);
  w.Text(variante);
  w.Num(kategorie);
  w.Flag(zeitintensiv);
  w.Flag(erstprofession);
  w.Num(gp);
  w.Text(groesse);
  w.Num(gewichtsabzug);
  for (int i = 1; i <= 20; ++i) w.Text(haarfarben[i]);
  for (int i = 1; i <= 20; ++i) w.Text(augenfarben[i]);
  w.Num(somax);
  w.Flag(gestreift);
  w.List(besitz);
  w.List(sonderregeln);
  w.List(modifikatoren);
  w.List(autovn);
  w.List(autosf);
  w.Text(empfohlen);
  w.Text(ungeeignet);
  w.Text(muttersprache);
  w.Text(muttersprache2);
  w.Text(zweitsprache);
  w.List(sfverbilligt);
  w.Text(PrerequisiteLine(voraussetzungen.get()));
  w.List(vnkosten);
  w.Text(marken);
  w.List(hauszauber);
  w.List(sonstigezauber);
  w.Text(wegfallend);
  w.Text(tradition);
  w.Text(startkapital);
  return out;
}

// The lines are built completely from the fields before the path is touched; error is left to the
// writer to fill.
bool TTyp::SaveTemplate(const std::string& path, std::string* error) const {
  TLineWriter w;
  for (const auto& line : TemplateLines()) w.Add(line);
  return w.Save(path, error);
}

}  // namespace ormel
