// The hero file (".he4") on arbitrary bytes, read against a loaded catalog. A hero that loads must
// save and load again to the same lines, or the next save would lose part of it.
#include "catalog/sf.h"
#include "catalog/vn.h"
#include "fuzz/fuzzsupport.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/sfrules.h"
#include "rules/vnprox.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnsureCatalog();
  const std::string path = fuzz::WriteScratch("held.he4", std::string(reinterpret_cast<const char*>(data), size));
  theld hero{Catalog()};
  THeroLoadInfo info;
  if (fuzz::FailedWithReason(LoadHero(hero, path, &info))) return 0;
  const TStrings lines = HeroLines(hero);
  const std::string copy = fuzz::ScratchDir() + "/kopie.he4";
  fuzz::CheckOk(SaveHero(hero, copy));
  theld again{Catalog()};
  THeroLoadInfo againInfo;
  fuzz::CheckOk(LoadHero(again, copy, &againInfo));
  if (!fuzz::ReadsBackAsUtf8(copy)) fuzz::Check(HeroLines(again) == fuzz::AsSaved(lines));
  // The prices and the GP account from whatever levels the file brought in (the sanitizers see a
  // product or sum that wraps).
  hero.generierung = true;
  hero.GPBalance();
  for (const TVN* v : hero.vn.Items<TVN>()) VNText(hero, *v);
  for (const TSF* s : hero.sf.Items<TSF>()) SFText(hero, *s);
  return 0;
}
