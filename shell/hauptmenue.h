#pragma once
// The main menu "QRX Ormel": the application's main window. What it shows and what its entries
// do is TMainMenuModel's; the window builds its labels, forwards the clicks and carries out the
// action through the hooks the program's assembly sets.
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

#include "shell/mainmenumodel.h"

namespace ormel {

class TZapLabel;
class Tfarbschemata;

class Thauptmenue : public QWidget {
  Q_OBJECT
 public:
  /// Creating the main menu seeds the random generator from the clock.
  explicit Thauptmenue(QWidget* parent = nullptr);

  /// The windows that later parts of the program open. An entry whose hook is not set does nothing.
  /// "Meta-Editor" and the information line: show the template editor (the menu then hides).
  std::function<void()> ShowTemplateEditor;
  /// "Heldenerschaffung": show step 1; true when it is shown (the menu then hides).
  std::function<bool()> ShowStep1;
  /// Builds the template index without asking ("Heldenerschaffung" when the index is missing).
  std::function<void()> BuildIndex;
  /// "Helden-Editor": load the chosen hero file and show the hero editor; true when it is shown.
  std::function<bool(const std::string& path)> OpenHero;
  /// "Index neu erzeugen": rebuild the index (asks itself first).
  std::function<void()> RebuildIndex;

  /// The colour-scheme editor that "Farbschema anpassen" shows modally.
  void SetSchemeEditor(Tfarbschemata* editor) { schemeEditor_ = editor; }
  /// Shows the menu again (windows call this when they close).
  void ShowAgain();
  /// True until the colour scheme was applied on the first showing.
  bool FirstShowingPending() const { return firstShowing_; }

 signals:
  void closed();

 protected:
  void showEvent(QShowEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  TZapLabel* AddLabel(const char* name, const QString& text, QRect geometry, int pixels, bool bold, int offset);
  void MetaEditorClick();
  void HeldenerschaffungClick();
  void HeldenEditorClick();
  void IndexClick();
  void FarbschemaClick();
  void beendenClick();
  /// The entries whose hooks are set are the ones the model offers.
  void UpdateAvailable();
  /// Asks the model what the entry comes to and carries it out.
  void Choose(TMenuEntry entry);

  /// The information line names the start directory in use.
  void ShowStartDir();

  TZapLabel* version_ = nullptr;
  TZapLabel* info_ = nullptr;
  Tfarbschemata* schemeEditor_ = nullptr;
  bool firstShowing_ = true;
  TMainMenuModel model_;
};

/// The title picture of the main menu (325 x 306, our own art). At a `scale` above 1 it is the
/// picture at twice the pixels, for high-resolution screens, covering the same 325 x 306.
QImage TitlePicture(qreal scale = 1);

}  // namespace ormel
