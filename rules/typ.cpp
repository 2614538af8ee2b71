/*
 * Moves a race, culture or profession template between its file and a TTyp, checking the numbers
 * in many of its entries on the way in. Opening, reading and checking each yield a TStatus, and
 * the first failure ends the reading and becomes the result of LoadTemplate. In the other
 * direction TemplateLines lists the fields and SaveTemplate writes them out. Both directions rely
 * on one fixed sequence of fields, so a change to it has to be made in both.
 */
#include "rules/typ.h"

#include "base/paths.h"
#include "base/textfile.h"
#include "catalog/voraussetzung.h"
#include "rules/costs.h"
#include "rules/modprox.h"
#include "rules/recordreader.h"

namespace ormel {

namespace {

// The prerequisite as the file holds it: the source text as it was read or last set, so that
// a file comes out byte for byte as it went in, even where its text is written loosely
// (">MU;12;", "eA||eB", a stray parenthesis). Only when the tree no longer matches that
// text (its comparands were replaced) is the tree written back instead.
std::string PrerequisiteLine(const TVoraussetzung* p) {
  // No prerequisite gives empty text, the same text the constructor starts from.
  if (!p) return {};
  // The stored text is parsed again and written back, so two written forms are compared. Comparing
  // p->text itself with the written form would take a loosely written but unchanged prerequisite
  // for a changed one.
  if (TVoraussetzung(p->text).SourceText() == p->SourceText()) return p->text;
  return p->SourceText();
}

}  // namespace

int TemplateKindOf(const std::string& path) {
  if (HasExtension(path, "ra4")) return kRasse;
  if (HasExtension(path, "ku4")) return kKultur;
  if (HasExtension(path, "pr4")) return kProfession;
  return -1;
}

// Every colour slot from 1 to 20 gets a default, so TemplateLines has a value for each of its
// forty colour lines even before a file is loaded.
TTyp::TTyp() : voraussetzungen(std::make_unique<TVoraussetzung>("")) {
  name = "unbenannt";
  for (int i = 1; i <= 20; ++i) {
    haarfarben[i] = "braun";
    augenfarben[i] = "blau";
  }
  // Stands for no limit on the social status.
  somax = 99;
}

// Defined here, not in the header, because typ.h only declares TVoraussetzung and the unique_ptr
// needs the full type to delete it.
TTyp::~TTyp() = default;

TStatus TTyp::LoadTemplate(const std::string& path) {
  TRecordReader in;
  TStatus read = in.Open(path);
  if (read) {
    int kind = TemplateKindOf(path);
    // The kind is set before any line is read, so it stays changed when the reading fails later.
    // The test keeps -1 from turning into 255 in the unsigned byte.
    if (kind >= 0) typus = static_cast<uint8_t>(kind);
    // Every step assigns its field as soon as it is read: a failure leaves what came before.
    read = [&]() -> TStatus {
      // A failed step returns from this lambda only, not from LoadTemplate, so RebuildLists below
      // is still reached. Moving the steps out of the lambda would skip it on every failure.
      int version = 0;
      ORMEL_RETURN_IF_FAILED(in.Version(version));
      fileVersion = version;
      ORMEL_RETURN_IF_FAILED(in.Line(name, "die Bezeichnung"));
      ORMEL_RETURN_IF_FAILED(in.Line(variante, "die Variante"));
      ORMEL_RETURN_IF_FAILED(in.Int(kategorie, "die Kategorie"));
      ORMEL_RETURN_IF_FAILED(in.Flag(zeitintensiv, "das Merkmal zeitintensiv"));
      ORMEL_RETURN_IF_FAILED(in.Flag(erstprofession, "das Merkmal Erstprofession"));
      ORMEL_RETURN_IF_FAILED(in.Int(gp, "die Kosten in GP"));
      ORMEL_RETURN_IF_FAILED(in.Line(groesse, "die Größenangabe"));
      ORMEL_RETURN_IF_FAILED(in.Int(gewichtsabzug, "der Gewichtsabzug"));
      for (int i = 1; i <= 20; ++i) ORMEL_RETURN_IF_FAILED(in.Line(haarfarben[i], "eine Haarfarbe"));
      for (int i = 1; i <= 20; ++i) ORMEL_RETURN_IF_FAILED(in.Line(augenfarben[i], "eine Augenfarbe"));
      ORMEL_RETURN_IF_FAILED(in.Int(somax, "das Sozialstatus-Maximum"));
      ORMEL_RETURN_IF_FAILED(in.Flag(gestreift, "das Merkmal gestreift"));
      ORMEL_RETURN_IF_FAILED(in.Strings(besitz, "Besonderer Besitz"));
      ORMEL_RETURN_IF_FAILED(in.Strings(sonderregeln, "Sonderregeln"));
      // The check comes after the assignment: a list that is turned down stays in its field, while
      // the fields further down keep their earlier values.
      ORMEL_RETURN_IF_FAILED(in.Check(sonderregeln, RuleNumberProblem));
      // The numbers of the bonus entries go into the hero's values: they must fit the rules too.
      ORMEL_RETURN_IF_FAILED(in.Strings(modifikatoren, "Modifikatoren"));
      ORMEL_RETURN_IF_FAILED(in.Check(modifikatoren, BonusNumberProblem));
      ORMEL_RETURN_IF_FAILED(in.Strings(autovn, "automatische Vor- und Nachteile"));
      ORMEL_RETURN_IF_FAILED(in.Check(autovn, BonusNumberProblem));
      ORMEL_RETURN_IF_FAILED(in.Strings(autosf, "automatische Sonderfertigkeiten"));
      ORMEL_RETURN_IF_FAILED(in.Check(autosf, BonusNumberProblem));
      ORMEL_RETURN_IF_FAILED(in.Line(empfohlen, "die empfohlenen Vor- und Nachteile"));
      ORMEL_RETURN_IF_FAILED(in.Line(ungeeignet, "die ungeeigneten Vor- und Nachteile"));
      ORMEL_RETURN_IF_FAILED(in.Line(muttersprache, "die Muttersprache"));
      // The braces make a list of one entry from the single line, so the languages go through the
      // same check as the bonus lists.
      ORMEL_RETURN_IF_FAILED(in.Check({muttersprache}, BonusNumberProblem));
      ORMEL_RETURN_IF_FAILED(in.Line(muttersprache2, "die 2. Muttersprache"));
      ORMEL_RETURN_IF_FAILED(in.Check({muttersprache2}, BonusNumberProblem));
      ORMEL_RETURN_IF_FAILED(in.Line(zweitsprache, "die Zweitsprache"));
      ORMEL_RETURN_IF_FAILED(in.Check({zweitsprache}, BonusNumberProblem));
      ORMEL_RETURN_IF_FAILED(in.Strings(sfverbilligt, "verbilligte Sonderfertigkeiten"));
      ORMEL_RETURN_IF_FAILED(in.Check(sfverbilligt, BonusNumberProblem));
      std::string source;
      ORMEL_RETURN_IF_FAILED(in.Line(source, "die Voraussetzungen"));
      // Parsing makes a new tree and frees the old one, so pointers into the former prerequisite
      // do not survive a load.
      voraussetzungen = std::make_unique<TVoraussetzung>(source);
      ORMEL_RETURN_IF_FAILED(in.Strings(vnkosten, "Kostenänderungen"));
      // Cost changes have a check of their own. In the pricing of advantages such an entry holds
      // an ID and, after a colon, the new price; without a colon the item is free.
      ORMEL_RETURN_IF_FAILED(in.Check(vnkosten, CostChangeNumberProblem));
      ORMEL_RETURN_IF_FAILED(in.Line(marken, "die speziellen Regeln"));
      ORMEL_RETURN_IF_FAILED(in.Strings(hauszauber, "Hauszauber"));
      ORMEL_RETURN_IF_FAILED(in.Check(hauszauber, BonusNumberProblem));
      ORMEL_RETURN_IF_FAILED(in.Strings(sonstigezauber, "sonstige Zauber"));
      ORMEL_RETURN_IF_FAILED(in.Check(sonstigezauber, BonusNumberProblem));
      ORMEL_RETURN_IF_FAILED(in.Line(wegfallend, "die wegfallenden Vor- und Nachteile"));
      ORMEL_RETURN_IF_FAILED(in.Line(tradition, "die magische Tradition"));
      // Files of version 100 and 101 end with the tradition.
      if (version >= kFileVersion102) ORMEL_RETURN_IF_FAILED(in.Line(startkapital, "das Startkapital"));
      return TStatus::Ok();
    }();
  }
  // Needed on success and failure alike, because even a load that stops halfway has replaced some
  // fields. The status in read is passed on unchanged.
  RebuildLists();
  return read;
}

// Must mirror LoadTemplate step by step: one line too many or too few would shift all the values
// after it when the file is read back.
TStrings TTyp::TemplateLines() const {
  TStrings out;
  TRecordWriter w{out};
  // Not fileVersion: the lines below follow the current format, so a file of version 100 or 101 is
  // raised to it by saving.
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
  // Written without a condition, to agree with the version number in the first line, which tells
  // LoadTemplate to expect it.
  w.Text(startkapital);
  return out;
}

// Changes nothing in the template, fileVersion included, which goes on naming the version last
// read.
TStatus TTyp::SaveTemplate(const std::string& path) const {
  TLineWriter w;
  for (const auto& line : TemplateLines()) w.Add(line);
  return w.Save(path);
}

}  // namespace ormel
