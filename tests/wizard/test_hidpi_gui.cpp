// The windows at a scale factor of 2, as on a high-resolution screen: every themed label and
// button that is shown holds its whole caption (with its shade) at the fonts the program ships
// with, on the main menu, step 1, the three panels of step 2, both panels of the editor, the
// template editor and the colour-scheme editor.
#include <cstdlib>

#include "editor/editor.h"
#include "editor/probe.h"
#include "shell/farbschemata.h"
#include "templates/metaeditor.h"
#include "wizard/herocreationfixture.h"

namespace {
// Read when the application object of the test main is made, which comes after this.
const bool kScaled = [] { return setenv("QT_SCALE_FACTOR", "2", 1) == 0; }();
}  // namespace

namespace ormel {
namespace {

/// The controls of `window` whose captions do not fit, as "name: caption (needed > width)".
std::vector<std::string> Clipped(QWidget* window) {
  std::vector<std::string> out;
  auto report = [&](QWidget* w, const QString& text, int needed, int room) {
    if (needed > room)
      out.push_back(w->objectName().toStdString() + ": " + text.toStdString() + " (" + std::to_string(needed) + " > " +
                    std::to_string(room) + ")");
  };
  for (TZapLabel* l : window->findChildren<TZapLabel*>()) {
    if (!l->isVisible() || l->text().isEmpty()) continue;
    if (l->wordWrap()) {
      report(l, l->text(), l->TextHeight(), l->height());
      continue;
    }
    const QFontMetricsF fm(l->font());
    // The shade lies beside the text: the shadow by its offset, the raised and sunk looks by a pixel.
    const int shade = l->AStyle3D() == Shadowed3d ? std::max(0, l->AHShadeOffSet())
                      : l->AStyle3D() == Normal3d ? 0
                                                  : (l->alignment() & Qt::AlignHCenter ? 2 : 1);
    report(l, l->text(), static_cast<int>(std::ceil(fm.horizontalAdvance(l->text()))) + shade, l->width());
    report(l, l->text(), static_cast<int>(std::ceil(fm.height())), l->height() + 2);
  }
  for (TZapButton* b : window->findChildren<TZapButton*>()) {
    if (!b->isVisible() || b->Caption().isEmpty()) continue;
    const QFontMetricsF fm(b->font());
    // The caption inside the double bevel of two pixels on either side.
    report(b, b->Caption(), static_cast<int>(std::ceil(fm.horizontalAdvance(b->Caption()))) + 4, b->width());
  }
  return out;
}

class HiDpiWindows : public HeroCreationFixture {
 protected:
  void ExpectSharpAndUnclipped(QWidget* window) {
    ASSERT_TRUE(kScaled);
    ASSERT_TRUE(window->isVisible()) << window->objectName().toStdString();
    // The window is drawn at twice its size in pixels: text and lines at the full resolution.
    EXPECT_EQ(window->devicePixelRatioF(), 2.0);
    const QPixmap picture = window->grab();
    EXPECT_EQ(picture.width(), 2 * window->width());
    EXPECT_EQ(Clipped(window), std::vector<std::string>{}) << window->objectName().toStdString();
  }
};

TEST_F(HiDpiWindows, MainMenuAndStepOne) {
  ExpectSharpAndUnclipped(windows.menu.get());
  // The title picture is drawn from its picture at twice the pixels, one to one: on the blade of
  // the sword, which covers what lies behind it, the window shows the sharp picture's pixels.
  const QImage shown = windows.menu->findChild<QWidget*>("titelbild")->grab().toImage();
  const QImage sharp = TitlePicture(2);
  ASSERT_EQ(shown.size(), sharp.size());
  for (int y = 300; y < 340; y += 4)
    for (int x = 513; x < 524; ++x) EXPECT_EQ(shown.pixel(x, y), sharp.pixel(x, y)) << x << "," << y;
  OpenStep1();
  ExpectSharpAndUnclipped(&Step1());
  // The longest entries of the sample data in the summary.
  Choose("Elf/Halbelf (5 GP)", "Mensch/Horasreich (2 GP)", "Kampf/Söldner (6 GP) - e");
  ClickButton(&Step1(), "ZapButton1");
  ClickTree("Gesellschaft", "Gaukler (4 GP) - e");
  ExpectSharpAndUnclipped(&Step1());
  Step1().close();
}

TEST_F(HiDpiWindows, StepTwoOnEachPanel) {
  OpenStep1();
  Choose("Mensch/Mittelländer (0 GP)", "Mensch/Horasreich (2 GP)", "Gesellschaft/Gaukler (4 GP) - e");
  Chooser("Wahl der Muttersprache", "Garethi [L]");
  ClickButton(&Step1(), "ZapButton9");
  ASSERT_TRUE(Step2a().isVisible());
  ExpectSharpAndUnclipped(&Step2a());
  PickLine("TAW Klettern");
  PickLine("TAW Klettern");
  PickLine("TAW Singen", "1");
  PickLine("TAW Musizieren", "2");
  PickLine("TAW Taschendiebstahl", "3");
  ASSERT_TRUE(Step2().isVisible());
  for (const char* panel : {"ZapButton1", "ZapButton2", "ZapButton3"}) {
    SCOPED_TRACE(panel);
    ClickButton(&Step2(), panel);
    ExpectSharpAndUnclipped(&Step2());
  }
  Message("Soll die Generierung abgebrochen werden?", QString(), "btnJa");
  Step2().close();
}

TEST_F(HiDpiWindows, EditorTemplateEditorAndSchemeEditor) {
  std::filesystem::create_directories(dir.path() + "/helden");
  test::CopyTree(test::SampleDir() + "/helden", dir.path() + "/helden");
  windows.menu->hide();
  Teditor& editor = *windows.editor;
  ASSERT_TRUE(editor.OpenFile(dir.path() + "/helden/Rhenaya_von_Punin.he4"));
  for (const char* panel : {"grundw", "persdat"}) {
    SCOPED_TRACE(panel);
    ClickButton(&editor, panel);
    ExpectSharpAndUnclipped(&editor);
  }
  // the window "Probe" after a roll of a talent, with its longest texts shown
  editor.OpenProbe("T_KLET");
  windows.probe->Model().SetDifficulty(-10);
  windows.probe->Model().Roll().Ignore();
  windows.probe->Refresh(editor.Hero());
  ExpectSharpAndUnclipped(windows.probe.get());
  // the longest result there is, over two lines
  windows.probe->findChild<TZapLabel*>("ergebnis")->setText("Drei Einsen: spektakulär gelungen, 18 Punkte übrig");
  ExpectSharpAndUnclipped(windows.probe.get());
  editor.Model()->SetModified(false);
  editor.close();
  windows.templateEditor->show();
  ExpectSharpAndUnclipped(windows.templateEditor.get());
  windows.templateEditor->hide();
  windows.schemeEditor->show();
  ExpectSharpAndUnclipped(windows.schemeEditor.get());
  windows.schemeEditor->hide();
}

}  // namespace
}  // namespace ormel
