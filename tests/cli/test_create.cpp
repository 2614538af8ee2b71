// "ormel-cli create" on the sample data, run in-process: the documented example script, the
// refusals of the steps and of the script, and what the command writes and refuses to write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/catalogload.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "cli/cmd_create.h"
#include "cli/jsonreader.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "support/teststatus.h"
#include "support/testsupport.h"
#include "wizard/rkpindex.h"

namespace ormel {
namespace {

namespace fs = std::filesystem;
using cli::TJson;

// Runs cli::RunCreate in-process on a copy of the sample data, so heroes are written into a
// temporary folder only. Most tests start from the documented example script, as text or as a
// parsed tree changed in a few places, store it with Script and pass its path to Create. They then
// check exit code, both streams, the listing of "helden" and the heroes themselves, by loading
// them or comparing bytes. Comparing bytes works only because runs with the same script and the
// same --seed roll the same dice.
struct TRun {
  int code;
  std::string out, err;
};

// Reads in binary mode, so line endings are compared as they are on disk. A file that cannot be
// opened gives an empty string, so a test should check the exit code before it compares two files.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ExampleScript() { return ReadText(ORMEL_CREATE_EXAMPLE); }

class CreateCommand : public ::testing::Test {
 protected:
  // The order matters: the data is copied first, then the index is written into the copy, and the
  // listing of "helden" is taken last, before any test has created a hero.
  void SetUp() override {
    test::CopyTree(test::SampleDir(), dir.path());
    RunWide().StartDir = dir.path() + "/";
    ASSERT_TRUE(test::Ok(WriteIndex(RunWide().StartDir)));
    ASSERT_TRUE(test::Ok(LoadCatalog(Catalog(), test::NoDialogs())));
    before = HeroFiles();
  }
  void TearDown() override { ReleaseCatalog(Catalog()); }

  TRun Create(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = cli::RunCreate(args, out, err);
    return {code, out.str(), err.str()};
  }
  // Writes a script into the temporary folder (never into the start directory's "helden").
  std::string Script(const std::string& text, const std::string& name = "skript.json") {
    dir.WriteBytes(name, text);
    return dir.File(name);
  }
  std::string Script(const TJson& json) { return Script(json.dump(2)); }
  // Parses the script anew on each call, so a caller may change its tree without affecting
  // another.
  TJson Example() { return cli::ParseStrictJson(ExampleScript()).Value(); }
  std::vector<std::string> HeroFiles() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.File("helden"))) names.push_back(e.path().filename().string());
    // A directory iterator gives no particular order; sorting makes two listings comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TTempDir dir;
  // The hero files that came with the sample data; a run that writes nothing leaves the listing
  // equal to this.
  std::vector<std::string> before;
};

// Without the template index step 1 cannot open; the message says how the command line builds it.
// A fresh start directory has no index yet: it is built in memory for the run, in one line on
// the error stream, and the hero is the one that the written index gives; the file stays unwritten.
TEST_F(CreateCommand, WithoutTheIndexItIsBuiltInMemoryAndNotWritten) {
  // The hero for comparison has to be made while the written index still exists.
  ASSERT_EQ(Create({Script(ExampleScript()), "--seed", "4", "--out", dir.File("mit.he4"), "--quiet"}).code, 0);
  fs::remove(dir.File("daten/rkpindex.dat"));
  const TRun run = Create({Script(ExampleScript()), "--seed", "4", "--out", dir.File("ohne.he4"), "--quiet"});
  ASSERT_EQ(run.code, 0) << run.err;
  // Compared as a whole: --quiet does not silence this note, and nothing else may appear beside
  // it.
  EXPECT_EQ(run.err,
            "Hinweis: Der Vorlagenindex daten/rkpindex.dat fehlt; er wurde für diesen Lauf im Speicher erzeugt "
            "(\"ormel-cli index\" schreibt ihn).\n");
  EXPECT_EQ(ReadText(dir.File("ohne.he4")), ReadText(dir.File("mit.he4")));
  EXPECT_FALSE(fs::exists(dir.File("daten/rkpindex.dat")));
  // Random heroes as well.
  const TRun random = Create({"--random", "--seed", "4", "--count", "2", "--quiet"});
  ASSERT_EQ(random.code, 0) << random.err;
  EXPECT_NE(random.err.find("im Speicher erzeugt"), std::string::npos) << random.err;
  EXPECT_FALSE(fs::exists(dir.File("daten/rkpindex.dat")));
}

TEST_F(CreateCommand, TheDocumentedExampleMakesItsHeroThroughEveryStep) {
  // Without --out the file goes to "helden" under the hero's name, and without --quiet the hero is
  // printed as JSON.
  const TRun run = Create({Script(ExampleScript()), "--seed", "7"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string path = dir.File("helden/Alrigo Horasios.he4");
  ASSERT_TRUE(fs::exists(path));
  // The output is the hero as "show" prints it.
  const TJson shown = TJson::parse(run.out);
  EXPECT_EQ(shown["name"], "Alrigo Horasios");

  theld hero{Catalog()};
  ASSERT_TRUE(test::Ok(LoadHero(hero, path)));
  // Step 2 ends only with the GP account at exactly 0, so the saved hero has none left.
  EXPECT_EQ(hero.gpKonto, 0);
  EXPECT_EQ(hero.werte[kMU].base, 14);
  EXPECT_EQ(hero.werte[kKL].base, 8);
  EXPECT_EQ(hero.werte[kIN].base, 12);
  EXPECT_EQ(hero.werte[kKK].base, 13);
  // ASSERT rather than EXPECT, because the pointer is dereferenced in the next line.
  ASSERT_NE(hero.FindVN("N_JAE"), nullptr);
  EXPECT_EQ(hero.FindVN("N_JAE")->level, 6);
  EXPECT_NE(hero.FindVN("V_GLU"), nullptr);
  EXPECT_NE(hero.FindVN("V_HLZ"), nullptr);  // the upgrade of the template's Viertelzauberer
  EXPECT_EQ(hero.FindVN("V_VIZ"), nullptr);
  EXPECT_NE(hero.FindSF("SF_WUCH"), nullptr);
  // A specialisation is looked up by its talent and its detail text as well as by its ID.
  EXPECT_NE(hero.FindSF("SF_TALS", "T_SING", "Balladen"), nullptr);
  EXPECT_EQ(hero.FindTalent("T_SING")->value.current, 6);
  EXPECT_EQ(hero.FindTalent("T_AKRO")->value.current, 5);
  EXPECT_TRUE(hero.FindTalent("T_AKRO")->active);
  ASSERT_NE(hero.FindSpell("Z_LICH"), nullptr);
  EXPECT_EQ(hero.FindSpell("Z_LICH")->value.current, 3);
  // The personal data of the script, the hair rolled; the notes keep the starting capital.
  EXPECT_EQ(hero.geburtsort, "Vinsalt");
  EXPECT_TRUE(hero.maennlich);
  EXPECT_EQ(hero.gebTag, 12);
  EXPECT_EQ(hero.gebMonat, 3);
  EXPECT_EQ(hero.gebJahr, 1010);
  EXPECT_FALSE(hero.haarfarbe.empty());
  // At least two notes are required, since the index size() - 2 below would wrap round with fewer.
  ASSERT_GE(hero.notizen.size(), 2u);
  EXPECT_EQ(hero.notizen.back(), "Tritt am liebsten auf Jahrmärkten auf.");
  // rfind with position 0 tests for a prefix; the amount after it is left open.
  EXPECT_EQ(hero.notizen[hero.notizen.size() - 2].rfind("Vermögen: ", 0), 0u);
  EXPECT_FALSE(hero.generierung);

  // The same seed gives the same file, byte for byte; another seed other dice.
  const std::string first = ReadText(path);
  // Written under another name, so the equality also shows that the content does not depend on the
  // target path.
  ASSERT_EQ(Create({Script(ExampleScript()), "--seed", "7", "--out", dir.File("again.he4"), "--quiet"}).code, 0);
  EXPECT_EQ(ReadText(dir.File("again.he4")), first);
  // Another seed may happen to roll the same appearance, so up to twelve seeds, 8 to 19, are tried
  // until one differs. --force is needed because each round writes the same file again.
  bool differs = false;
  for (int seed = 8; seed < 20 && !differs; ++seed) {
    ASSERT_EQ(Create({Script(ExampleScript()), "--seed", std::to_string(seed), "--out", dir.File("other.he4"),
                      "--force", "--quiet"})
                  .code,
              0);
    differs = ReadText(dir.File("other.he4")) != first;
  }
  EXPECT_TRUE(differs) << "the rolled appearance never changed with the seed";
}

TEST_F(CreateCommand, TheExampleInTheDocumentationIsTheTestedOne) {
  // docs/create.md shows the example script; it must be the one this test runs.
  const std::string doc = ReadText(ORMEL_CREATE_DOC);
  const std::string start = "```json\n";
  // The first json block in the document is the one compared, so the example has to stay ahead of
  // any other such block.
  const size_t a = doc.find(start);
  ASSERT_NE(a, std::string::npos);
  // The search starts behind the opening fence, or it would find that fence again. The text up to
  // the closing fence includes the last line break, which therefore has to match too.
  const size_t b = doc.find("```", a + start.size());
  ASSERT_NE(b, std::string::npos);
  EXPECT_EQ(doc.substr(a + start.size(), b - a - start.size()), ExampleScript());
}

// Each refusal: the step and its message on the error output, exit status 1, nothing written.
TEST_F(CreateCommand, EveryRefusalStopsWithItsStepAndMessageAndWritesNothing) {
  // `change` alters a fresh copy of the example, and all parts in `expected` have to appear in the
  // error output.
  struct TCase {
    const char* what;
    std::function<void(TJson&)> change;
    std::vector<std::string> expected;  // parts of the error output
  };
  // The rows address steps and answers of the example by position, so reordering the example
  // script changes what they test. Answers are used up in the order of the questions: once the
  // first is erased, the "Ja" meant for the second question meets the choice of the mother tongue
  // and is refused there.
  const TCase cases[] = {
      {"wrong start GP", [](TJson& s) { s["startGP"] = "110 GP"; }, {"Schritt 1: Die Start-GP sind nicht korrekt"}},
      {"impossible attribute value",
       [](TJson& s) { s["schritt2"][0]["wert"] = 15; },
       {"Schritt 2: Mut kann den Wert 15 nicht erreichen (steht auf 14). Mut kann nicht weiter gesteigert werden."}},
      {"advantage whose prerequisite fails",
       [](TJson& s) {
         s["schritt2"].insert(s["schritt2"].begin(), TJson{{"vorteil", "Vollzauberer"}});
       },
       {"Schritt 2: Der Vorteil \"Vollzauberer\" wird nicht angeboten: seine Voraussetzungen sind nicht erfüllt"}},
      {"special ability whose prerequisite fails",
       [](TJson& s) {
         // Put at the front because the example later raises KK to the 13 that Wuchtschlag needs;
         // at the end the purchase would be allowed.
         s["schritt2"].insert(s["schritt2"].begin(), TJson{{"sonderfertigkeit", "Wuchtschlag"}});
       },
       {"Schritt 2: Die Voraussetzungen für \"Wuchtschlag\" sind nicht erfüllt."}},
      {"GP left at the end of step 2",
       [](TJson& s) { s["schritt2"].erase(s["schritt2"].size() - 1); },
       {"Schritt 2: Das GP-Konto muss genau auf 0 stehen!"}},
      {"unanswered question with its offer",
       [](TJson& s) { s["antworten"].erase(0); },
       {"Schritt 2a: Die Antwort \"Ja\" des Skripts steht nicht zur Wahl.", "Frage: \"Wahl der Muttersprache\"",
        "Zur Wahl stehen:", "\n  \"Garethi [L]\""}},
      {"no answers at all",
       [](TJson& s) { s.erase("antworten"); },
       {"Schritt 2a: Das Skript hat keine Antwort (mehr) auf diese Frage.", "Frage: \"Wahl der Muttersprache\"",
        "\n  \"Garethi [L]\""}},
      {"points left in step 3 without the answer",
       [](TJson& s) { s["antworten"].erase(s["antworten"].size() - 1); },
       {"Schritt 3: Das Skript hat keine Antwort (mehr) auf diese Frage.",
        "Frage: \"Damit verfallen die restlichen Punkte. Trotzdem weiter?\"", "\n  \"Ja\"\n  \"Nein\""}},
      {"a pick of step 2a that is not on offer",
       [](TJson& s) { s["schritt2a"][0]["wahl"] = "TAW Reiten"; },
       {"Schritt 2a: \"TAW Reiten\" steht nicht zur Wahl.", "\n  \"TAW Klettern\""}},
      {"step 2a left unfinished",
       [](TJson& s) { s["schritt2a"].erase(4); },
       {"Schritt 2a: Das Skript wählt hier nichts (mehr).", "\n  \"TAW Taschendiebstahl\""}},
      {"a template that is not in the index",
       [](TJson& s) { s["kultur"] = "Nostria"; },
       {"Schritt 1: \"Nostria\" steht nicht im Vorlagenindex."}},
      {"a variant that is not in the index",
       [](TJson& s) {
         s["rasse"] = TJson{{"name", "Mittelländer"}, {"variante", "Südländer"}};
       },
       {"Schritt 1: \"Mittelländer (Südländer)\" steht nicht im Vorlagenindex."}},
      {"a talent that cannot reach its value",
       [](TJson& s) { s["schritt3"][0]["wert"] = 30; },
       {"Schritt 3: \"Singen\" erreicht den Wert 30 nicht"}},
      {"the check after lowering an attribute answered with Abbruch",
       [](TJson& s) {
         s["schritt2"][11]["wert"] = 12;  // Wuchtschlag needs KK 13
         // Inserted as the fifth answer, since four questions come before this check. "Abbruch"
         // takes the lowering back, so KK stays at 13.
         s["antworten"].insert(s["antworten"].begin() + 4, "Abbruch");
       },
       {"Schritt 2: Körperkraft bleibt auf 13."}},
      {"a detail prompt cancelled by its button",
       [](TJson& s) {
         // An object with "knopf" presses a button of the prompt instead of giving a value.
         s["antworten"][3] = TJson{{"knopf", "Abbruch"}};
       },
       {"Schritt 2: Die Sonderfertigkeit \"Talentspezialisierung\" wurde nicht erworben."}},
      {"a button the question does not have",
       [](TJson& s) {
         s["antworten"][1] = TJson{{"knopf", "auslassen"}};
       },
       {"Die Antwort \"auslassen\" des Skripts steht nicht zur Wahl.",
        "Frage: \"Wirklich aufrüsten (kann nicht rückgängig gemacht werden) ?\""}},
      {"a misspelt key", [](TJson& s) { s["schritt2"][0]["wet"] = 1; }, {"Skript: unbekannter Schlüssel \"wet\""}},
      {"an answer no question takes",
       [](TJson& s) { s["antworten"].push_back("Nein"); },
       {"Skript: 1 Antwort(en) unter \"antworten\" wurden von keiner Frage gebraucht."}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TJson script = Example();
    c.change(script);
    const TRun run = Create({Script(script), "--seed", "1"});
    EXPECT_EQ(run.code, 1);
    for (const std::string& part : c.expected) EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
    // Holds for late refusals too, such as those in step 3 or the answer left over at the end: the
    // hero is written only once the whole script has gone through.
    EXPECT_NE(run.err.find("Es wurde nichts geschrieben."), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(HeroFiles(), before);
  }
}

TEST_F(CreateCommand, TemplatesAreNamedByPathByNameOrByNameAndVariant) {
  ASSERT_EQ(Create({Script(ExampleScript()), "--seed", "2", "--out", dir.File("name.he4"), "--quiet"}).code, 0);
  TJson script = Example();
  script["rasse"] = "rassen/mensch/MITTELLAENDER.ra4";  // letter case and slashes as the user types them
  script["kultur"] = "kulturen\\Mensch\\Horasreich.ku4";
  // An empty variant picks the template that has none, the same one as the plain name in the
  // example.
  script["professionen"][0] = TJson{{"name", "Gaukler"}, {"variante", ""}};
  const TRun run = Create({Script(script), "--seed", "2", "--out", dir.File("path.he4"), "--quiet"});
  ASSERT_EQ(run.code, 0) << run.err;
  // Equal bytes show that all ways of naming lead to the same templates and leave the dice alone.
  EXPECT_EQ(ReadText(dir.File("path.he4")), ReadText(dir.File("name.he4")));
  // A variant by its name: the Nordmärker brings other bonuses, so the script's picks of step 2a
  // no longer fit; step 1 took it.
  script["rasse"] = TJson{{"name", "Mittelländer"}, {"variante", "Nordmärker"}};
  const TRun variant = Create({Script(script), "--seed", "2", "--quiet"});
  EXPECT_EQ(variant.code, 1);
  EXPECT_EQ(variant.err.find("Schritt 1"), std::string::npos) << variant.err;
  EXPECT_NE(variant.err.find("Schritt 2a: "), std::string::npos) << variant.err;
}

TEST_F(CreateCommand, ABadScriptIsNamedWithLineAndColumn) {
  // Lines and columns count from 1 and point at the start of the offending token: for 11O the
  // message names column 12, where the first digit stands, not column 14 with the letter O.
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"{\n  \"startGP\": 110,\n  \"rasse\" \"Elf\"\n}", "Zeile 3, Spalte 11: unerwartete Zeichenkette \"Elf\""},
      {"{\n  \"startGP\": 110,", "der Text endet mitten im JSON-Dokument"},
      {"{\"rasse\": \"Mittell\xE4nder\"}", "Zeile 1, Spalte 19: ungültiges Zeichen (der Text ist kein UTF-8)"},
      {"{\"startGP\": 1, \"startGP\": 2}", "Der Schlüssel \"startGP\" steht zweimal im selben Objekt."},
      {"{\"startGP\": 110} x", "Zeile 1, Spalte 18: unerwartet: x"},
      {"{\n\"startGP\": 11O}", "Zeile 2, Spalte 12: unerwartet: 11O"},
      {"[1, 2]", "Skript: das Skript muss ein JSON-Objekt sein"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TRun run = Create({Script(c.text)});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    EXPECT_EQ(HeroFiles(), before);
  }
}

TEST_F(CreateCommand, AnExistingFileIsReplacedOnlyWithForce) {
  const std::string script = Script(ExampleScript());
  ASSERT_EQ(Create({script, "--seed", "3", "--quiet"}).code, 0);
  const std::string path = dir.File("helden/Alrigo Horasios.he4");
  // Known content in place of the hero makes any overwriting visible.
  dir.WriteBytes("helden/Alrigo Horasios.he4", "102\r\nalt\r\n");
  const TRun refused = Create({script, "--seed", "3", "--quiet"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("gibt es schon; mit --force wird sie überschrieben."), std::string::npos) << refused.err;
  EXPECT_EQ(ReadText(path), "102\r\nalt\r\n");
  EXPECT_EQ(Create({script, "--seed", "3", "--quiet", "--force"}).code, 0);
  EXPECT_NE(ReadText(path), "102\r\nalt\r\n");
  // Never over the script itself, nor over a file of another kind, not even with --force: a
  // name that does not end in ".he4" is wrong usage.
  const std::string sheet = dir.File("bogen.rtf");
  dir.WriteBytes("bogen.rtf", "{\\rtf1 x}");
  // Exit code 2, not the 1 of an existing hero file: the name is rejected as wrong usage, which
  // --force does not change.
  EXPECT_EQ(Create({script, "--out", sheet, "--force", "--quiet"}).code, 2);
  EXPECT_EQ(ReadText(sheet), "{\\rtf1 x}");
  EXPECT_EQ(Create({script, "--out", script, "--force", "--quiet"}).code, 2);
  EXPECT_EQ(ReadText(script), ExampleScript());
}

TEST_F(CreateCommand, AHeroNameIsMadeSafeForItsFileName) {
  TJson script = Example();
  // Becomes "_._Ali_Bar_ _X_": the leading dot, the slashes, the colon and the quotes each turn
  // into an underscore, while the second dot and the space stay.
  script["held"]["name"] = "../Ali/Bar: \"X\"";
  ASSERT_EQ(Create({Script(script), "--quiet"}).code, 0);
  EXPECT_TRUE(fs::exists(dir.File("helden/_._Ali_Bar_ _X_.he4")));
  // Looks directly in the start directory, outside "helden", for a hero file that ended up in the
  // wrong place.
  for (const auto& e : fs::directory_iterator(dir.path())) EXPECT_NE(e.path().extension(), ".he4") << e.path();
}

TEST_F(CreateCommand, WrongUsageIsTold) {
  // Besides missing and malformed values, these are combinations that exclude each other: a script
  // with --random, --count without --random, and two heroes for the single file of --out.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--random", "skript.json"},
      {"skript.json", "--count", "2"},
      {"--random", "--count", "0"},
      {"--random", "--seed", "x"},
      {"--random", "--count", "2", "--out", "a.he4"},
      {"--random", "--unbekannt"},
      {"--random", "--race"},
  };
  for (const auto& args : cases) {
    const TRun run = Create(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("Aufruf: ormel-cli create"), std::string::npos) << run.err;
  }
  EXPECT_EQ(HeroFiles(), before);
}

TEST_F(CreateCommand, RandomWishesFixTheirChoicesAndAnUnknownWishIsRefused) {
  const TRun run =
      Create({"--random", "--seed", "5", "--count", "3", "--race", "Zwerg", "--profession", "Krieger", "--quiet"});
  ASSERT_EQ(run.code, 0) << run.err;
  // With --quiet the output of a random run is just the path of each hero, one a line.
  std::istringstream lines(run.out);
  std::string path;
  int count = 0;
  while (std::getline(lines, path)) {
    ++count;
    theld hero{Catalog()};
    ASSERT_TRUE(test::Ok(LoadHero(hero, path))) << path;
    EXPECT_EQ(hero.rasseName, "Zwerg");
    // Only the beginning is compared, so the stored name may go on after "Krieger".
    EXPECT_EQ(hero.professionName.rfind("Krieger", 0), 0u) << hero.professionName;
  }
  // Without this count an empty output would pass, as the loop would never run.
  EXPECT_EQ(count, 3);
  // A wish is looked up in the same index as a script's template and gives the same message. The
  // call itself is well formed, hence 1 and not 2.
  const TRun unknown = Create({"--random", "--race", "Troll"});
  EXPECT_EQ(unknown.code, 1);
  EXPECT_NE(unknown.err.find("Schritt 1: \"Troll\" steht nicht im Vorlagenindex."), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace ormel
