#pragma once
// A small, complete catalog data set for loader tests; any file can be replaced by a test.
#include <map>
#include <string>
#include <vector>

#include "support/testsupport.h"

namespace ormel::test {

using TFileLines = std::map<std::string, std::vector<std::string>>;

/// The good lines of every catalog file, keyed by file name.
inline TFileLines MiniCatalog() {
  return {
      {"rituale.dat",
       {"/ Rituale", "=SF_RIT_HEX\\Hexenflüche", "RT_HEX1\\SF_RIT_HEX\\Krötenfluch\\\\100\\Fluch\\MU/IN/CH"}},
      {"traditionen.dat", {"/ Traditionen", "TRHEX\\Hexe", "TRMAG\\Gildenmagier"}},
      {"marken.dat", {"HEL\\Held", "DIL\\Dilettant"}},
      {"repr.dat", {"P_MAG\\Gildenmagisch", "P_DRU\\Druidisch"}},
      {"merkmale.dat", {"M_E_FUER;Elementar (Feuer);2", "M_HELL;Hellsicht;1"}},
      {"vn.dat",
       {"/ Vorteile", "V_VOZ;Vollzauberer;12;-;0;0;0;-;V_HLZ|V_VIZ;HZ", "N_MIE;Miesepeter;-2;E;12;5;2;-;;NZVH"}},
      {"waffen.dat", {"WFDOL;Dolch;T_DOLC", "WFSPE;Speer;T_SPEE|T_STAB"}},
      {"rüstungen.dat", {"RULED;Lederharnisch"}},
      {"manöver.dat", {"MV_GRIF\\Griff\\\\50\\SF_WLGL"}},
      {"vertraute.dat", {"VTKAT\\Katze\\5\\1", "VTRAB\\Rabe\\6\\2"}},
      {"talente.dat",
       {"// Talente", "0\\T_RAUF\\Raufen\\N\\B\\C\\\\BE", "0\\T_RING\\Ringen\\N\\B\\D\\\\BE",
        "1\\T_SWIM\\Schwimmen\\MU/GE/KK\\B\\B\\+10:>KK;11\\BEx2"}},
      {"sprachen.dat", {"L_GARE\\Tulamidisch\\Garethi\\18\\S_KUSL\\A\\L_BOSP\\NM_GARE"}},
      {"schriften.dat", {"S_KUSL\\Kusliker Zeichen\\10\\A"}},
      {"sf.dat", {"// Sonderfertigkeiten", "SF_AUSW1\\\\Ausweichen I\\>GE;11\\200\\NZVH\\Bemerkung\\K"}},
      {"skt.dat",
       {"1;1;1;2;2;2;3;3;3;4;4;4;5;5;5;6;6;6;7;7;7;8;8;8;9;9;9;10;10;10;11;11", "2;2;2;3", "3", "4", "5", "6", "7", "8",
        "9"}},
      {"zauber.dat", {"/ Zauber", "Z_ARCA\\Arcanovi\\KL/KL/CH\\M_META\\E\\P_MAG;7&P_DRU:P_MAG;2"}},
  };
}

/// Writes the data set into `dir`/daten with every file of `lines`.
inline void WriteCatalog(const TTempDir& dir, const TFileLines& lines) {
  for (const auto& [file, content] : lines) dir.WriteLines("daten/" + file, content);
}

}  // namespace ormel::test
