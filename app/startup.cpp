#include "app/startup.h"

#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <memory>

#include "catalog/catalogload.h"
#include "catalog/paths.h"
#include "shell/basetypes.h"
#include "shell/farbschemata.h"
#include "shell/guidialogs.h"
#include "shell/inifile.h"
#include "shell/mainmenu.h"
#include "shell/outfits.h"

namespace ormel {

int RunApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("Ormel");

  // 1. The start directory is the working directory, not the program's folder.
  std::error_code ec;
  RunWide().StartDir = MakeStartDir(std::filesystem::current_path(ec).string());
  // 2. The five settings of ormel4.ini (defaults for whatever is missing).
  LoadConfiguration();

  // The windows answer the core's questions from here on, so that every report of the start
  // (scheme, catalog) appears in file order.
  auto dialogs = std::make_unique<TGuiDialogs>();
  SetDialogs(dialogs.get());

  // 3. The active colour scheme, when its file exists. A scheme that cannot be read completely
  // is reported; the program starts all the same with what was read.
  const std::string schemePath = DataPath("daten\\" + RunWide().SchemeName);
  if (FileExists(schemePath)) {
    std::string error;
    if (!LoadScheme(schemePath, error)) dialogs->Error(error);
  }

  // 4. The shared list helper of the entry chooser lives in the dialogs (SharedList()).

  // 5. The catalog; nothing works without it.
  std::string fatal;
  if (!LoadCatalog(argc, argv, fatal)) {
    dialogs->Error(fatal.empty() ? std::string("Der Katalog konnte nicht geladen werden.") : fatal);
    SetDialogs(nullptr);
    return 1;
  }

  // 6. Every window, created once and kept for the whole run; the main menu first (creating it
  // seeds the random generator, step 7).
  auto menu = std::make_unique<Thauptmenue>();
  dialogs->Chooser();  // "Auswahl"
  dialogs->Message();  // message dialog
  auto schemeEditor = std::make_unique<Tfarbschemata>();
  menu->SetSchemeEditor(schemeEditor.get());
  QObject::connect(menu.get(), &Thauptmenue::closed, &app, &QApplication::quit);

  // 8. Show the main menu (it applies the scheme to every window on its first showing) and run.
  menu->show();
  int status = app.exec();

  // The end: release the catalog, then write the configuration back to the start directory.
  ReleaseCatalog();
  std::string error;
  SaveConfiguration(&error);
  schemeEditor.reset();
  menu.reset();
  SetDialogs(nullptr);
  dialogs.reset();
  return status;
}

}  // namespace ormel
