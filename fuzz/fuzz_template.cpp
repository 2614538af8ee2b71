// The template file (".ra4", ".ku4", ".pr4") on arbitrary bytes. A template that loads must save
// and load again to the same lines, or the template editor would lose what it read.
#include "fuzz/fuzzsupport.h"
#include "rules/typ.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kExtensions[] = {".ra4", ".ku4", ".pr4"};
  const std::string ext = kExtensions[data[0] % 3];
  const std::string path =
      fuzz::WriteScratch("vorlage" + ext, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  TTyp typ;
  if (fuzz::FailedWithReason(typ.LoadTemplate(path))) return 0;
  const TStrings lines = typ.TemplateLines();
  const std::string copy = fuzz::ScratchDir() + "/kopie" + ext;
  fuzz::CheckOk(typ.SaveTemplate(copy));
  TTyp again;
  fuzz::CheckOk(again.LoadTemplate(copy));
  if (!fuzz::ReadsBackAsUtf8(copy)) fuzz::Check(again.TemplateLines() == fuzz::AsSaved(lines));
  return 0;
}
