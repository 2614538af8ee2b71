#pragma once
// TTyp: a race, culture or profession template and its file (".ra4", ".ku4", ".pr4").
#include <cstdint>
#include <memory>
#include <string>

#include "base/status.h"
#include "base/textutil.h"
#include "catalog/wertecontainer.h"

namespace ormel {

class TVoraussetzung;

/// The kind of a template: race, culture or profession.
enum TTypus : uint8_t { kRasse = 0, kKultur = 1, kProfession = 2 };

/// The kind a template file's extension names (case-insensitive): 0 ".ra4", 1 ".ku4",
/// 2 ".pr4", -1 any other extension.
int TemplateKindOf(const std::string& path);

class TTyp : public twertecontainer {
 public:
  /// An empty template: "unbenannt", hair "braun", eyes "blau", no limit on SO, no prerequisite.
  TTyp();
  ~TTyp() override;

  /// Reads a template file, replacing the stored fields; the kind follows from the extension
  /// when it is one of the three. Fails when the file cannot be opened or a line is missing
  /// or unreadable, the reason naming file, line and what was expected; the fields read before
  /// stay. The derived lists are rebuilt in either case.
  TStatus LoadTemplate(const std::string& path);
  /// Writes the template file in the current format (version 102) through a temporary file;
  /// fails on any I/O error, the old file then stays as it was.
  TStatus SaveTemplate(const std::string& path) const;
  /// The file's lines as SaveTemplate writes them.
  TStrings TemplateLines() const;

  /// The version number of the file read last (0 before any load).
  int fileVersion = 0;

  uint8_t typus = kRasse;
  TStrings hauszauber;
  TStrings sonstigezauber;
  TStrings modifikatoren;
  TStrings autovn;
  TStrings autosf;
  std::string variante;
  std::string muttersprache;
  std::string muttersprache2;
  std::string zweitsprache;
  int32_t gp = 0;
  bool zeitintensiv = false;
  bool erstprofession = false;
  std::unique_ptr<TVoraussetzung> voraussetzungen;
  std::string wegfallend;
  std::string startkapital;
};

}  // namespace ormel
