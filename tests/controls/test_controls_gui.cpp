// The themed controls as they paint and behave on a real window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include "controls/hover.h"
#include "controls/listpainter.h"
#include "controls/qtcolour.h"
#include "controls/scheme.h"
#include "controls/texpanel.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "shell/outfits.h"
#include "shell/shellfixture.h"
#include "support/teststatus.h"

namespace ormel {
namespace {

using test::CountColour;
using test::Paint;

// Gives each test a new window of 400 by 300. Controls made with new and this window as parent are
// deleted by it; controls declared as locals go at the end of the test body, before the window,
// and so take themselves out of its children in time.
class ControlsTest : public test::TShellFixture {
 protected:
  QWidget window;
  void SetUp() override {
    TShellFixture::SetUp();
    window.resize(400, 300);
  }
  // The strokes of a bold 40 pixel font are wide enough to leave many pixels in the pure text
  // colour, unmixed by smoothing at the edges. The tests that count pixels of one exact colour
  // depend on that.
  TZapLabel* BigLabel(const QString& text) {
    auto* l = new TZapLabel(&window, text);
    l->setFont(ArialFont(40, true));
    l->setGeometry(20, 20, 300, 60);
    return l;
  }
};

TEST_F(ControlsTest, RedKindShowsItsColourWithSilverShadowUntilASchemeChangesIt) {
  TZapLabel* l = BigLabel("Rot");
  l->SetKind(tzlred);
  l->SetAStyle3D(Shadowed3d);
  l->SetAHShadeOffSet(3);
  l->SetAVShadeOffSet(3);
  QImage img = Paint(*l);
  EXPECT_GT(CountColour(img, QColor(225, 0, 0)), 50);
  EXPECT_GT(CountColour(img, QColor(192, 192, 192)), 20);

  // From here on the pair for tzlred in the shared scheme differs from the built-in red and
  // silver.
  Scheme().kinds[tzlred] = {MakeColor(0, 200, 0), MakeColor(0, 0, 90)};
  // Setting the kind the label already has must still apply the table's pair: the text colour goes
  // to FontColor and the shade to AShadeRightBottom. A shortcut for an unchanged kind would defeat
  // this.
  l->SetKind(l->Kind());
  img = Paint(*l);
  EXPECT_EQ(CountColour(img, QColor(225, 0, 0)), 0);
  EXPECT_GT(CountColour(img, QColor(0, 200, 0)), 50);
  EXPECT_GT(CountColour(img, QColor(0, 0, 90)), 20);
  EXPECT_EQ(l->FontColor(), QColor(0, 200, 0));
  EXPECT_EQ(l->AShadeRightBottom(), QColor(0, 0, 90));
}

TEST_F(ControlsTest, StylesDrawTheirShades) {
  TZapLabel* l = BigLabel("Wq");
  // Three colours that differ clearly, so that the text and the two shades can be counted apart in
  // one image.
  l->SetFontColor(QColor(10, 20, 30));
  l->SetAShadeRightBottom(QColor(200, 0, 0));
  l->SetAShadeLeftTop(QColor(0, 0, 200));
  struct Case {
    T3DEffect style;
    // Whether each shade must appear. The loop compares "count > 0" with the flag, so a shade
    // drawn where none belongs fails as well as a missing one.
    bool rightBottom, leftTop;
  } cases[] = {{Normal3d, false, false}, {Shadowed3d, true, false}, {Raised3d, true, true}, {Resit3d, true, true}};
  for (const Case& c : cases) {
    l->SetAStyle3D(c.style);
    QImage img = Paint(*l);
    EXPECT_GT(CountColour(img, QColor(10, 20, 30)), 50) << c.style;
    EXPECT_EQ(CountColour(img, QColor(200, 0, 0)) > 0, c.rightBottom) << c.style;
    EXPECT_EQ(CountColour(img, QColor(0, 0, 200)) > 0, c.leftTop) << c.style;
  }
  // A non-transparent label fills itself with its colour first.
  l->SetTransparent(false);
  l->SetColor(QColor(1, 2, 3));
  // The label covers 300 * 60 = 18000 pixels, so 1000 is passed easily by a filled background.
  EXPECT_GT(CountColour(Paint(*l), QColor(1, 2, 3)), 1000);
}

TEST_F(ControlsTest, ShadeLeftTopSetForcesWhiteAndRestoresTheColour) {
  TZapLabel l(&window);
  l.SetAShadeLeftTop(QColor(5, 5, 5));
  // The switch covers the stored colour without losing it. A colour set meanwhile is dropped, not
  // kept for later: after the release 5,5,5 comes back, not 9,9,9.
  l.SetAShadeLTSet(true);
  EXPECT_EQ(l.AShadeLeftTop(), QColor(Qt::white));
  l.SetAShadeLeftTop(QColor(9, 9, 9));  // ignored while forced
  EXPECT_EQ(l.AShadeLeftTop(), QColor(Qt::white));
  l.SetAShadeLTSet(false);
  EXPECT_EQ(l.AShadeLeftTop(), QColor(5, 5, 5));
}

TEST_F(ControlsTest, HoverRaisesOneLabelAndTheBackgroundLowersIt) {
  auto* a = new TZapLabel(&window, "Erster");
  a->setGeometry(32, 104, 97, 22);
  a->SetAutoRaise(true);
  a->SetAHShadeOffSet(2);
  a->SetAVShadeOffSet(2);
  auto* b = new TZapLabel(&window, "Zweiter");
  b->setGeometry(32, 144, 97, 22);
  b->SetAutoRaise(true);
  window.show();
  // The wait ends as soon as the window is exposed; the 60 seconds are only the limit for a slow
  // display.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));

  // The mouse comes from the background: Qt drops a move to where the cursor already is, and an
  // earlier test may have left it at the label's place.
  QTest::mouseMove(&window, QPoint(5, 5));
  QTest::mouseMove(a, QPoint(10, 10));
  EXPECT_EQ(Hovered(), a);
  // The label moves up and left by 2 and grows by 2, so its right and bottom edges stay put: 32 +
  // 97 = 30 + 99 and 104 + 22 = 102 + 24. Both shade offsets grow by the same 2.
  EXPECT_EQ(a->geometry(), QRect(30, 102, 99, 24));
  EXPECT_EQ(a->AHShadeOffSet(), 4);
  EXPECT_EQ(a->AVShadeOffSet(), 4);
  QTest::mouseMove(a, QPoint(12, 12));  // the same label again: nothing moves
  EXPECT_EQ(a->geometry(), QRect(30, 102, 99, 24));

  // At most one label is raised: raising b first gives a its old geometry and offsets back.
  Hover(b);
  EXPECT_EQ(a->geometry(), QRect(32, 104, 97, 22));
  EXPECT_EQ(a->AHShadeOffSet(), 2);
  EXPECT_EQ(b->geometry(), QRect(30, 142, 99, 24));

  Hover(nullptr);
  EXPECT_EQ(b->geometry(), QRect(32, 144, 97, 22));
  // No offsets were set on b, so 5 and -5 are those of a new label. Lowering must restore the sign
  // too.
  EXPECT_EQ(b->AHShadeOffSet(), 5);
  EXPECT_EQ(b->AVShadeOffSet(), -5);
  EXPECT_EQ(Hovered(), nullptr);
}

TEST_F(ControlsTest, ClickingALabelRunsItsHandlerAndSignal) {
  auto* l = new TZapLabel(&window, "Klick");
  l->setGeometry(10, 10, 80, 20);
  int handler = 0, signal = 0;
  l->OnClick = [&] { ++handler; };
  QObject::connect(l, &TZapLabel::clicked, [&] { ++signal; });
  window.show();
  QTest::mouseClick(l, Qt::LeftButton);
  EXPECT_EQ(handler, 1);
  EXPECT_EQ(signal, 1);
  QTest::mouseClick(l, Qt::RightButton);
  EXPECT_EQ(handler, 1);
}

TEST_F(ControlsTest, AssignCopiesEveryProperty) {
  TZapLabel src(&window, "Quelle");
  src.setGeometry(1, 2, 30, 40);
  src.SetAStyle3D(Raised3d);
  src.SetAHShadeOffSet(7);
  src.SetAVShadeOffSet(8);
  src.SetAutoRaise(true);
  src.SetKind(tzlgreen);
  src.setToolTip("Hilfe");
  src.setFont(ArialFont(17, true));
  int clicks = 0;
  // The counter is captured by reference, so calling the copy's handler below shows that the very
  // same action was taken over.
  src.OnClick = [&] { ++clicks; };
  TZapLabel dst(&window);
  dst.Assign(src);
  EXPECT_EQ(dst.text(), "Quelle");
  EXPECT_EQ(dst.geometry(), QRect(1, 2, 30, 40));
  EXPECT_EQ(dst.AStyle3D(), Raised3d);
  EXPECT_EQ(dst.AHShadeOffSet(), 7);
  EXPECT_EQ(dst.AVShadeOffSet(), 8);
  EXPECT_TRUE(dst.AutoRaise());
  EXPECT_EQ(dst.Kind(), tzlgreen);
  // This green is the text colour that the scheme's table holds for tzlgreen; it was never set
  // directly.
  EXPECT_EQ(dst.FontColor(), QColor(0, 128, 0));
  EXPECT_EQ(dst.toolTip(), "Hilfe");
  EXPECT_EQ(dst.font().pixelSize(), 17);
  ASSERT_TRUE(dst.OnClick);
  dst.OnClick();
  EXPECT_EQ(clicks, 1);

  TZapEdit e1(&window), e2(&window);
  e1.SetKind(Tzapedkinds::tzeint);
  e1.SetLimited(true);
  e1.SetMin(1);
  e1.SetMax(6);
  e1.SetCheck(tzapedexit::tzestay);
  e1.SetBeepOnCorrect(false);
  // 7 lies above the maximum of 6. That e2 is invalid right after Assign shows that text, kind and
  // limits all arrived; 6 is then valid because the limit itself is allowed, and "x" is no
  // integer.
  e1.setText("7");
  e2.Assign(e1);
  EXPECT_EQ(e2.Kind(), Tzapedkinds::tzeint);
  EXPECT_EQ(e2.Check(), tzapedexit::tzestay);
  EXPECT_FALSE(e2.BeepOnCorrect());
  EXPECT_FALSE(e2.IsValid());
  e2.setText("6");
  EXPECT_TRUE(e2.IsValid());
  e2.setText("x");
  EXPECT_FALSE(e2.IsValid());
}

TEST_F(ControlsTest, GroupedButtonsStayExclusive) {
  auto* a = new TZapButton(&window, "A");
  auto* b = new TZapButton(&window, "B");
  auto* c = new TZapButton(&window, "C");
  auto* free = new TZapButton(&window, "frei");
  a->move(0, 0);
  b->move(0, 30);
  c->move(0, 60);
  free->move(0, 90);
  // The button "frei" gets no group, so it neither joins the exclusion nor disturbs it.
  for (TZapButton* x : {a, b, c}) x->SetGroup(1);
  window.show();
  int clicks = 0;
  QObject::connect(a, &TZapButton::clicked, [&] { ++clicks; });

  QTest::mouseClick(a, Qt::LeftButton);
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  QTest::mouseClick(b, Qt::LeftButton);  // already down: stays down, the others stay up
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_FALSE(c->Down());
  // Setting a button down from code releases the others of its group just as a click does.
  c->SetDown(true);
  EXPECT_FALSE(b->Down());
  // Without a group a click leaves no lasting state: the button comes up again and c stays down.
  QTest::mouseClick(free, Qt::LeftButton);
  EXPECT_FALSE(free->Down());
  EXPECT_TRUE(c->Down());

  // Pressing and releasing outside gives no click.
  QTest::mousePress(a, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(a->Pressed());
  // The position is relative to the button, so 300,300 lies well outside it. The release must
  // still clear the pressed state, while the count keeps the 1 from the first click.
  QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(300, 300));
  EXPECT_FALSE(a->Pressed());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ButtonPaintsFlatOrTexturedAndHotWithTheHighlight) {
  auto* b = new TZapButton(&window, "Test");
  b->SetColor(QColor(100, 100, 100));
  EXPECT_EQ(b->Colors().light, MakeColor(150, 150, 150));
  EXPECT_EQ(b->Colors().dark, MakeColor(70, 70, 70));
  QImage flat = Paint(*b);
  EXPECT_EQ(QColor(flat.pixel(50, 4)), QColor(100, 100, 100));  // face
  EXPECT_EQ(QColor(flat.pixel(50, 0)), QColor(150, 150, 150));  // light top edge
  EXPECT_EQ(QColor(flat.pixel(50, 19)), QColor(70, 70, 70));    // dark bottom edge
  b->HoverRaise();
  EXPECT_TRUE(b->Hot());
  EXPECT_EQ(QColor(Paint(*b).pixel(50, 4)), QColor(150, 150, 150));  // highlighted face
  b->HoverLower();

  QImage lo(10, 10, QImage::Format_RGB32), hi(10, 10, QImage::Format_RGB32);
  lo.fill(QColor(0, 0, 111));
  hi.fill(QColor(0, 111, 0));
  b->SetTextureLo(lo);
  b->SetTextureHi(hi);
  EXPECT_EQ(QColor(Paint(*b).pixel(95, 10)), QColor(0, 0, 111));  // tiled over the whole button
  b->SetDown(true);
  EXPECT_EQ(QColor(Paint(*b).pixel(95, 10)), QColor(0, 111, 0));

  // A disabled button still shows its caption, greyed towards the face.
  auto* plain = new TZapButton(&window, "WWWWWW");
  plain->SetColor(QColor(100, 100, 100));
  plain->SetFontColor(QColor(250, 0, 0));
  EXPECT_GT(CountColour(Paint(*plain), QColor(250, 0, 0)), 0);
  plain->setEnabled(false);
  const QColor grey = DisabledCaptionColor(QColor(250, 0, 0), QColor(100, 100, 100));
  EXPECT_EQ(CountColour(Paint(*plain), QColor(250, 0, 0)), 0);
  EXPECT_GT(CountColour(Paint(*plain), grey), 0);
  EXPECT_NE(grey, QColor(100, 100, 100));
  // A screen reader reads it by its caption, as unavailable.
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(plain);
  EXPECT_EQ(read->text(QAccessible::Name), "WWWWWW");
  EXPECT_TRUE(read->state().disabled);
}

TEST_F(ControlsTest, TheActiveButtonOfAGroupIsMarkedAndTheFocusFollowsIt) {
  auto* kampf = new TZapButton(&window, "Kampf");
  auto* wissen = new TZapButton(&window, "Wissen");
  auto* other = new TZapButton(&window, "Anderes");
  wissen->move(0, 30);
  other->move(0, 60);
  for (TZapButton* b : {kampf, wissen}) {
    b->SetGroup(1);
    b->SetColor(QColor(200, 200, 200));
    b->SetFontColor(QColor(0, 0, 0));
  }
  window.show();
  QApplication::setActiveWindow(&window);
  other->setFocus(Qt::TabFocusReason);
  kampf->SetDown(true);
  const int up = CountColour(Paint(*wissen), QColor(0, 0, 0));
  const int down = CountColour(Paint(*kampf), QColor(0, 0, 0));
  EXPECT_GT(down, up + 100);  // the bar and the bold caption: clearly more than a lighter face
  kampf->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(kampf->hasFocus());
  wissen->Click();
  EXPECT_TRUE(wissen->hasFocus());
  EXPECT_FALSE(kampf->Down());
  kampf->SetDown(true);  // by program, as a window switching its page
  EXPECT_TRUE(kampf->hasFocus());
  // The window coming back to the front returns the focus to the page shown, not to a page left.
  kampf->clearFocus();
  kampf->setFocus(Qt::ActiveWindowFocusReason);
  EXPECT_TRUE(kampf->hasFocus());  // kampf is the page shown
  wissen->setFocus(Qt::ActiveWindowFocusReason);
  EXPECT_TRUE(kampf->hasFocus());
  wissen->setFocus(Qt::TabFocusReason);  // Tab reaches every button of the group
  EXPECT_TRUE(wissen->hasFocus());
  // A focus outside the group stays where it is.
  other->setFocus(Qt::TabFocusReason);
  wissen->Click();
  EXPECT_TRUE(other->hasFocus());
}

TEST_F(ControlsTest, ANumberFieldRefusesWhatIsNoWholeNumberAndSaysWhy) {
  auto* field = new TZapEdit(&window);
  field->SetKind(Tzapedkinds::tzeint);
  QStringList told;
  QObject::connect(field, &TZapEdit::Refused, [&](const QString& r) { told << r; });
  QTest::keyClicks(field, "zwei");
  EXPECT_EQ(field->text(), "");
  ASSERT_EQ(told.size(), 4);
  EXPECT_EQ(told[0], "\"z\" ist keine Ziffer: hier passt nur eine ganze Zahl von -9999999 bis 9999999.");
  QTest::keyClicks(field, "-12");
  QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString("ä"), Qt::NoModifier);
  QTest::keyClicks(field, "3");
  EXPECT_EQ(field->text(), "-123");
  EXPECT_EQ(told.last(), "\"ä\" ist keine Ziffer: hier passt nur eine ganze Zahl von -9999999 bis 9999999.");
  QTest::keyClicks(field, "-");
  EXPECT_EQ(field->text(), "-123");
  EXPECT_EQ(told.last(), "Das Vorzeichen steht nur vorn: hier passt nur eine ganze Zahl.");
  // Beyond what a file may hold.
  field->clear();
  QTest::keyClicks(field, "99999999");
  EXPECT_EQ(field->text(), "9999999");
  EXPECT_EQ(told.last(), "Die Zahl ist zu groß: hier passt nur eine ganze Zahl von -9999999 bis 9999999.");
  EXPECT_EQ(field->LastRefusal(), told.last());
  // Emptied or a lone sign is the start of a number and still ends the editing as before.
  int finished = 0;
  QObject::connect(field, &QLineEdit::editingFinished, [&] { ++finished; });
  field->clear();
  QTest::keyClick(field, Qt::Key_Return);
  QTest::keyClicks(field, "+");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(finished, 2);
  // What a program puts there (a file's value) is not checked; other kinds take any text.
  field->setText("abc");
  EXPECT_EQ(field->text(), "abc");
  auto* text = new TZapEdit(&window);
  QTest::keyClicks(text, "zwei");
  EXPECT_EQ(text->text(), "zwei");
  text->SetKind(Tzapedkinds::tzeint);
  text->SetKind(Tzapedkinds::tzetext);
  QTest::keyClicks(text, "x");
  EXPECT_EQ(text->text(), "zweix");
}

TEST_F(ControlsTest, TexturedPanelTilesOrFillsAndDrawsItsBorder) {
  TTexPanel panel(&window);
  panel.resize(50, 40);
  panel.SetColor(QColor(7, 8, 9));
  QImage img = Paint(panel);
  EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(7, 8, 9));
  panel.SetBorder(1);
  img = Paint(panel);
  EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(Qt::black));
  EXPECT_EQ(QColor(img.pixel(10, 10)), QColor(7, 8, 9));
  QImage tex(8, 8, QImage::Format_RGB32);
  tex.fill(QColor(200, 10, 10));
  // One odd pixel marks the origin of each tile, so the position of the tiles can be checked and
  // not just their colour.
  tex.setPixel(0, 0, qRgb(1, 1, 1));
  panel.SetTextur(tex);
  panel.SetBorder(0);
  img = Paint(panel);
  EXPECT_EQ(QColor(img.pixel(8, 8)), QColor(1, 1, 1));  // second tile begins at 8,8
  // The far corner is covered too: 49 = 6 * 8 + 1 and 39 = 4 * 8 + 7, a plain pixel in a column of
  // tiles cut off by the panel's edge.
  EXPECT_EQ(QColor(img.pixel(49, 39)), QColor(200, 10, 10));
}

TEST_F(ControlsTest, ListPainterShowsUntakableEntriesRedWithoutPercent) {
  EXPECT_EQ(ListLineText("Kampfreflexe%"), "Kampfreflexe");
  EXPECT_EQ(ListLineText("Ausweichen I"), "Ausweichen I");
  QPalette pal;
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
  pal.setColor(QPalette::HighlightedText, Qt::white);
  // Red stays readable: dark on the light list, light on the dark selection bar.
  EXPECT_EQ(ListLineColor("Kampfreflexe%", false, pal), QColor(170, 0, 0));
  EXPECT_EQ(ListLineColor("Kampfreflexe%", true, pal), QColor(255, 170, 170));
  EXPECT_EQ(ListLineColor("Ausweichen", true, pal), QColor(Qt::white));
  EXPECT_EQ(ListLineColor("Ausweichen", false, pal), QColor(Qt::black));

  // Painted through the delegate of a real list: the "%" line in red, and no "%" drawn.
  QListWidget list(&window);
  list.setFont(ArialFont(30, true));
  list.setItemDelegate(new TListLinePainter(&list));
  list.resize(300, 120);
  list.addItems({"%", "WWW%"});
  const QColor red = ReadableRed(list.palette().color(QPalette::Base));
  QImage img = Paint(list);
  EXPECT_GT(CountColour(img, red), 30);
  // The first line is only "%": nothing may be painted on it once the "%" is taken away.
  QRect first = list.visualItemRect(list.item(0)).translated(list.viewport()->pos());
  QImage line = img.copy(first);
  EXPECT_EQ(CountColour(line, red), 0);
  EXPECT_EQ(CountColour(line, QColor(Qt::black)), 0);

  // A takable line is black on a plain list, and in the list's text colour once a scheme gives
  // the lists a dark field colour (black would not be readable there).
  QListWidget plain(&window);
  plain.setFont(ArialFont(30, true));
  plain.setItemDelegate(new TListLinePainter(&plain));
  plain.resize(300, 120);
  plain.addItems({"WWW", "MMM"});
  plain.setCurrentRow(-1);
  plain.clearSelection();
  EXPECT_GT(CountColour(Paint(plain), QColor(Qt::black)), 100);
  ASSERT_TRUE(test::Ok(LoadScheme(Daten("dunkel.csf"))));
  ApplyScheme(&window);
  const QColor fieldText = ToQColor(Scheme().fieldTextColor);
  ASSERT_NE(fieldText, QColor(Qt::black));
  img = Paint(plain);
  EXPECT_GT(CountColour(img, fieldText), 100);
  EXPECT_GT(CountColour(img, ToQColor(Scheme().fieldColor)), 1000);
  EXPECT_EQ(CountColour(img, QColor(Qt::black)), 0);
}

TEST_F(ControlsTest, DisabledLabelIsGreyAndAnEmptyCaptionTakesOneLine) {
  TZapLabel* l = BigLabel("Grau");
  l->SetFontColor(QColor(0, 0, 250));
  l->setEnabled(false);
  QImage img = Paint(*l);
  EXPECT_EQ(CountColour(img, QColor(0, 0, 250)), 0);
  // The disabled colour comes from the palette and overrides the one given with SetFontColor.
  EXPECT_GT(CountColour(img, l->palette().color(QPalette::Disabled, QPalette::WindowText)), 50);
  TZapLabel* empty = BigLabel("");
  TZapLabel* blank = BigLabel(" ");
  EXPECT_GT(empty->TextHeight(), 30);
  // An empty caption is measured like a blank one, so its height is a full line of the 40 pixel
  // font and not 0.
  EXPECT_EQ(empty->TextHeight(), blank->TextHeight());
}

}  // namespace
}  // namespace ormel
