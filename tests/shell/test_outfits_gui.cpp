// Colour schemes on real windows: loading, applying, keeping designed looks, painting backgrounds.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>

#include "base/textfile.h"
#include "controls/shape.h"
#include "controls/texpanel.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/outfits.h"
#include "shell/shellfixture.h"
#include "support/teststatus.h"

namespace ormel {
namespace {

using test::CountColour;

// A window with one component of every kind the scheme changes.
class TSampleWindow : public QWidget {
 public:
  // Builds the components with the object names that the scheme goes by. Two of them begin with
  // "__", and `keptButton` gets a colour of its own, so that any change to it would show.
  TSampleWindow() {
    resize(400, 300);
    list = Add<QListWidget>("liste");
    kept = Add<QListWidget>("__liste");
    edit = Add<QLineEdit>("feld");
    combo = Add<QComboBox>("auswahl");
    radio = Add<QRadioButton>("radio");
    panel = Add<TTexPanel>("panel");
    filled = Add<TShape>("flaeche");
    frame = Add<TShape>("rahmen");
    frame->SetBrushClear(true);
    label = Add<TZapLabel>("text");
    label->SetKind(tzlgreen);
    button = Add<TZapButton>("knopf");
    keptButton = Add<TZapButton>("__knopf");
    keptButton->SetColor(QColor(1, 2, 3));
  }
  // The window is the parent and deletes the component; the members only point to it. The name has
  // to be set before a scheme is applied, because it decides whether the designed look is kept.
  template <class T>
  T* Add(const char* name) {
    auto* w = new T(this);
    w->setObjectName(name);
    return w;
  }
  QListWidget *list, *kept;
  QLineEdit* edit;
  QComboBox* combo;
  QRadioButton* radio;
  TTexPanel* panel;
  TShape *filled, *frame;
  TZapLabel* label;
  TZapButton *button, *keptButton;

 protected:
  // The window draws its own background from the current scheme, so rendering it shows the picture
  // or the plain colour beneath the components.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    PaintBackground(this, p);
  }
};

using OutfitsTest = test::TShellFixture;

TEST_F(OutfitsTest, LoadingTheSampleSchemeAppliesItToEveryWindow) {
  // The window exists before the scheme is loaded and is never handed to ApplyScheme: LoadScheme
  // itself has to reach the windows already there.
  TSampleWindow w;
  // A copy taken before loading, to compare the kept list with afterwards.
  const QPalette keptBefore = w.kept->palette();
  ASSERT_TRUE(test::Ok(LoadScheme(Daten("hell.csf"))));
  const TScheme& s = Scheme();
  EXPECT_EQ(s.windowPicture, "hell_hintergrund.jpg");
  EXPECT_EQ(s.darkTexture, "hell_knopf_dunkel.jpg");
  EXPECT_EQ(SchemePictures().window.size(), QSize(160, 160));
  EXPECT_EQ(SchemePictures().dark.size(), QSize(100, 20));

  EXPECT_EQ(w.list->palette().color(QPalette::Base), ToQColor(s.fieldColor));
  EXPECT_EQ(w.list->palette().color(QPalette::Text), ToQColor(s.fieldTextColor));
  EXPECT_EQ(w.edit->palette().color(QPalette::Base), ToQColor(s.fieldColor));
  EXPECT_EQ(w.combo->palette().color(QPalette::Base), ToQColor(s.fieldColor));
  EXPECT_EQ(w.radio->palette().color(QPalette::Window), ToQColor(s.windowColor));
  EXPECT_EQ(w.panel->Color(), ToQColor(s.windowColor));
  EXPECT_EQ(w.panel->Textur().size(), QSize(160, 160));
  EXPECT_EQ(w.filled->BrushColor(), ToQColor(s.windowColor));
  EXPECT_EQ(w.filled->PenColor(), ToQColor(s.lineColor));
  EXPECT_EQ(w.frame->PenColor(), ToQColor(s.lineColor));
  // A shape with a clear brush takes the line colour but stays see-through; filling it would hide
  // whatever it frames.
  EXPECT_TRUE(w.frame->BrushClear());
  // A label is coloured by its kind, so the expected colour comes from the entry for tzlgreen and
  // not from one common text colour.
  EXPECT_EQ(w.label->FontColor(), ToQColor(s.kinds[tzlgreen].text));
  EXPECT_EQ(w.button->Color(), ToQColor(s.buttonColor));
  EXPECT_EQ(w.button->FontColor(), ToQColor(s.buttonTextColor));
  EXPECT_EQ(w.button->TextureLo().size(), QSize(100, 20));
  EXPECT_FALSE(w.button->TextureHi().isNull());

  // Names beginning with "__" keep their designed look.
  EXPECT_EQ(w.kept->palette().color(QPalette::Base), keptBefore.color(QPalette::Base));
  EXPECT_EQ(w.keptButton->Color(), QColor(1, 2, 3));
  EXPECT_TRUE(w.keptButton->TextureLo().isNull());
}

TEST_F(OutfitsTest, RadioButtonsAndCheckBoxesShowTheSchemeOnADarkWindow) {
  ASSERT_TRUE(test::Ok(LoadScheme(Daten("dunkel.csf"))));
  QWidget w;
  auto* radio = new QRadioButton("Auswahl", &w);
  auto* check = new QCheckBox("Haken", &w);
  auto* keptRadio = new QRadioButton("Auswahl", &w);
  keptRadio->setObjectName("__radio");
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(radio), static_cast<QAbstractButton*>(check),
                             static_cast<QAbstractButton*>(keptRadio)}) {
    b->setFont(ArialFont(30, true));
    b->resize(300, 40);
  }
  const QPalette keptBefore = keptRadio->palette();
  // These widgets were made after the scheme was loaded, so it has to be applied to their window
  // by hand.
  ApplyScheme(&w);
  const QColor window = ToQColor(Scheme().windowColor);
  const QColor text = ToQColor(Scheme().kinds[tzltext].text);
  // If both colours were equal, the pixel counts below could not tell background from caption.
  ASSERT_NE(window, text);
  // The background is painted in the window colour, not in the style's button colour.
  QImage img = test::Paint(*radio);
  // The point lies near the right edge, at half height and clear of the short caption, so only
  // background can be there.
  EXPECT_EQ(QColor(img.pixel(295, 20)), window);
  // More than 6000 of the 12000 pixels must be background; the rest is room for the indicator and
  // the caption.
  EXPECT_GT(CountColour(img, window), 300 * 40 / 2);
  // The caption is normal text on the window, readable on the dark window colour.
  EXPECT_GT(CountColour(img, text), 50);
  EXPECT_GT(CountColour(test::Paint(*check), text), 50);
  EXPECT_EQ(keptRadio->palette().color(QPalette::WindowText), keptBefore.color(QPalette::WindowText));
}

TEST_F(OutfitsTest, EmptyPictureLinesGivePlainWindowsAndFlatButtons) {
  test::TTempDir other;
  // A scheme file written line by line: the window picture, 16 zeros, six colours and two button
  // pictures, 25 lines in all. The order is the format, so the second colour, (10, 120, 200),
  // becomes the window colour and the fifth, (90, 30, 30), the button colour.
  std::vector<std::string> lines = {""};
  for (int i = 0; i < 16; ++i) lines.push_back("0");
  for (int c : {MakeColor(250, 250, 250), MakeColor(10, 120, 200), 0, 0, MakeColor(90, 30, 30), 0})
    lines.push_back(std::to_string(c));
  lines.push_back("");
  lines.push_back("");
  dir.WriteLines("daten/schlicht.csf", lines);
  ASSERT_TRUE(test::Ok(LoadScheme(Daten("hell.csf"))));  // pictures first, to see them go
  TSampleWindow w;
  ASSERT_TRUE(test::Ok(LoadScheme(Daten("schlicht.csf"))));
  EXPECT_TRUE(SchemePictures().window.isNull());
  EXPECT_TRUE(w.button->TextureLo().isNull());
  EXPECT_TRUE(w.panel->Textur().isNull());
  QImage img(w.size(), QImage::Format_RGB32);
  w.list->hide();
  // With the components hidden only the background is rendered, so all 120000 pixels can be
  // expected in one colour.
  for (QWidget* c : w.findChildren<QWidget*>()) c->hide();
  w.render(&img);
  EXPECT_EQ(CountColour(img, QColor(10, 120, 200)), 400 * 300);  // the window colour everywhere
  w.button->show();
  w.button->setGeometry(0, 0, 100, 20);
  QImage b = test::Paint(*w.button);
  // Without a texture the button is filled with its plain colour from the scheme.
  EXPECT_EQ(QColor(b.pixel(50, 4)), QColor(90, 30, 30));
}

TEST_F(OutfitsTest, BackgroundIsTheWindowPictureTiledFromTheTopLeft) {
  ASSERT_TRUE(test::Ok(LoadScheme(Daten("dunkel.csf"))));
  TSampleWindow w;
  for (QWidget* c : w.findChildren<QWidget*>()) c->hide();
  // The window must be larger than its usual 400 by 300: the farthest point compared is (159, 159)
  // + (320, 160) = (479, 319).
  w.resize(500, 400);
  QImage img(w.size(), QImage::Format_RGB32);
  w.render(&img);
  const QImage& pic = SchemePictures().window;
  for (QPoint at : {QPoint(0, 0), QPoint(17, 33), QPoint(159, 159)}) {
    EXPECT_EQ(img.pixel(at), pic.pixel(at));
    EXPECT_EQ(img.pixel(at + QPoint(160, 0)), pic.pixel(at));
    // The tiles are 160 pixels wide and high, so moving by multiples of 160 must hit the same
    // picture point: (17, 33) becomes (337, 193), and both leave the remainders 17 and 33.
    EXPECT_EQ(img.pixel(at + QPoint(320, 160)), pic.pixel(at));
  }
}

TEST_F(OutfitsTest, UnreadablePictureStopsTheLoadAndKeepsWhatWasRead) {
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(Daten("dunkel.csf"), lines));
  lines[23] = "keinbild.jpg";
  // The file exists but holds text, so the load fails on decoding the picture and not on finding
  // it.
  dir.WriteLines("daten/keinbild.jpg", {"das ist Text"});
  dir.WriteLines("daten/halb.csf", lines);
  TSampleWindow w;
  EXPECT_EQ(LoadScheme(Daten("halb.csf")).Reason(),
            "Fehler beim Einlesen von halb.csf in Zeile 24: Das Bild \"keinbild.jpg\" ist kein JPEG-Bild.");
  // The window picture stands on the first line and was read before the error, so its name and
  // image stay, while the dark picture remains empty.
  EXPECT_EQ(Scheme().windowPicture, "dunkel_hintergrund.jpg");
  EXPECT_FALSE(SchemePictures().window.isNull());
  EXPECT_TRUE(SchemePictures().dark.isNull());
  // What was read is applied all the same.
  EXPECT_EQ(w.button->Color(), ToQColor(Scheme().buttonColor));
  EXPECT_EQ(w.list->palette().color(QPalette::Base), ToQColor(Scheme().fieldColor));
}

TEST_F(OutfitsTest, SchemePictureFromAnyFolderKeepsOnlyItsName) {
  test::TTempDir elsewhere;
  std::filesystem::copy_file(Daten("dunkel_hintergrund.jpg"), elsewhere.File("Wald.jpg"));
  // The picture is loaded from the full path, but the scheme notes only "Wald.jpg"; that bare name
  // is also what SaveScheme writes to the first line.
  ASSERT_TRUE(test::Ok(SetSchemePicture(TSchemePicture::Window, elsewhere.File("Wald.jpg"))));
  EXPECT_EQ(Scheme().windowPicture, "Wald.jpg");
  EXPECT_FALSE(SchemePictures().window.isNull());
  ASSERT_TRUE(test::Ok(SaveScheme(Daten("wald.csf"))));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines(Daten("wald.csf"), lines));
  EXPECT_EQ(lines[0], "Wald.jpg");
  // Clearing has to drop both the name and the loaded image, or the window would go on showing a
  // picture that the scheme no longer names.
  ClearSchemePicture(TSchemePicture::Window);
  EXPECT_EQ(Scheme().windowPicture, "");
  EXPECT_TRUE(SchemePictures().window.isNull());
}

}  // namespace
}  // namespace ormel
