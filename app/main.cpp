// Ormel: character generator and editor for QRX, fourth edition.
#include "app/startup.h"
#include "base/startdir.h"

int main(int argc, char** argv) {
  // A start in a folder with "daten" works there; any other in the user's own start directory.
  const ormel::TResult<std::string> startDir = ormel::ChooseStartDir(ormel::StartDirSettingOfProcess(argv[0]));
  return ormel::RunApplication(argc, argv, startDir);
}
