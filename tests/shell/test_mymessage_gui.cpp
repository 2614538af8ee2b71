// The message dialog: button sets, layout, the input check and the kept input.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/guidialogs.h"
#include "shell/mymessage.h"
#include "shell/shellfixture.h"

namespace ormel {
namespace {

// What a test wants to know about a shown dialog, copied out as plain values. The expectations run
// after Ask has returned and the dialog is closed, when the widgets no longer tell what was
// visible.
struct Shown {
  QString caption;
  QSize client;
  std::map<QString, QRect> buttons;  ///< visible buttons by caption
  bool inputVisible = false;
  QRect message, input, error;
  QString errorText;
};

// Call this only from an action, while the dialog is open: children of a hidden window count as
// invisible, so the button map would come out empty. Positions are relative to the dialog's client
// area.
Shown Look(Tmymessage& m) {
  Shown s;
  s.caption = m.windowTitle();
  s.client = m.size();
  // Hidden buttons are left out, so the size of the map is the number of buttons the user can see.
  for (TZapButton* b : m.findChildren<TZapButton*>())
    if (b->isVisible()) s.buttons[b->Caption()] = b->geometry();
  auto* input = m.findChild<QLineEdit*>("eingabe");
  s.inputVisible = input->isVisible();
  s.input = input->geometry();
  s.message = m.findChild<TZapLabel*>("meldung")->geometry();
  auto* error = m.findChild<TZapLabel*>("fehler");
  s.error = error->geometry();
  s.errorText = error->text();
  return s;
}

// Runs each test with the shell fixture and checks at the end that the dialog used up its queued
// actions. One left over means that an expected dialog never opened, and it would otherwise wait
// for the next message dialog.
class MessageTest : public test::TShellFixture {
 protected:
  void TearDown() override {
    EXPECT_FALSE(Tmymessage::HasPendingActions());
    TShellFixture::TearDown();
  }
  // Shows Ask, records the look, then presses the button of `press`.
  int AskAndLook(Tmymessage& m, const QString& text, int buttons, int mode, Shown& look, int press) {
    // Queued first, because Ask returns only when the dialog has closed. The action may hold
    // `look` by reference since it runs inside the Ask below.
    Tmymessage::SetNextAction([&look, press](Tmymessage& d) {
      look = Look(d);
      d.Press(press);
    });
    return m.Ask(text, buttons, mode);
  }
};

// A detail (a program's own output) stays closed below the German text until "Details anzeigen"
// opens it; the dialog grows for it and every control stays inside; "OK" still answers.
TEST_F(MessageTest, ADetailOpensBelowTheTextOnRequest) {
  Tmymessage m;
  Shown closed, open;
  QString detailShown;
  bool readOnly = false;
  Tmymessage::SetNextAction([&](Tmymessage& d) {
    // Both looks are taken in one action, before and after the click, because the detail can only
    // be opened while the dialog is up.
    closed = Look(d);
    EXPECT_FALSE(d.findChild<QPlainTextEdit*>("details")->isVisible());
    d.findChild<TZapButton*>("btnDetails")->Click();
    open = Look(d);
    auto* box = d.findChild<QPlainTextEdit*>("details");
    EXPECT_TRUE(box->isVisible());
    detailShown = box->toPlainText();
    readOnly = box->isReadOnly();
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(d.findChild<TZapButton*>("btnOK"))})
      EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
    // The box must push the answer button away and not cover it, or the opened dialog could not be
    // confirmed by mouse.
    EXPECT_FALSE(box->geometry().intersects(d.findChild<TZapButton*>("btnOK")->geometry()));
    d.Press(kResOK);
  });
  // The second text is the raw output. It must reach the box unchanged, line break included.
  EXPECT_EQ(m.AskWithDetail("LibreOffice hat aus \"Alrik.rtf\" kein PDF erzeugt.", "Error: source file\nzweite Zeile",
                            kBtnOK),
            kResOK);
  EXPECT_EQ(closed.caption, "Hinweis");
  EXPECT_TRUE(closed.buttons.count("Details anzeigen"));
  EXPECT_TRUE(closed.buttons.count("OK"));
  EXPECT_TRUE(open.buttons.count("Details ausblenden"));
  EXPECT_GT(open.client.height(), closed.client.height());
  EXPECT_EQ(detailShown, "Error: source file\nzweite Zeile");
  EXPECT_TRUE(readOnly);

  // The next plain notice has no detail button.
  Shown plain;
  // The same dialog object is used again on purpose: the detail button and the box of the previous
  // call must be gone.
  EXPECT_EQ(AskAndLook(m, "Fertig.", kBtnOK, 0, plain, kResOK), kResOK);
  EXPECT_FALSE(plain.buttons.count("Details anzeigen"));
  EXPECT_FALSE(m.findChild<QPlainTextEdit*>("details")->isVisible());
  // The row for the detail button costs 28 pixels even while the detail is closed; a plain notice
  // must give them back.
  EXPECT_EQ(plain.client.height(), closed.client.height() - 28);
}

// Checks the fixed design without opening the dialog: fonts, colours and the columns that the
// layout keeps. The input has the same centre line as the labels, since 8 + 385 / 2 and 24 + 353 /
// 2 both give 200.5.
TEST_F(MessageTest, ControlsAsDesigned) {
  Tmymessage m;
  EXPECT_EQ(m.font().pixelSize(), 13);
  auto* message = m.findChild<TZapLabel*>("meldung");
  auto* error = m.findChild<TZapLabel*>("fehler");
  auto* input = m.findChild<QLineEdit*>("eingabe");
  ASSERT_TRUE(message && error && input);
  struct LabelRow {
    TZapLabel* label;
    TZLType kind;
    QColor colour;
  } labels[] = {{message, tzlvalue, QColor(0, 0, 128)}, {error, tzlred, QColor(225, 0, 0)}};
  for (const LabelRow& r : labels) {
    EXPECT_EQ(r.label->Kind(), r.kind) << r.label->objectName().toStdString();
    EXPECT_EQ(r.label->FontColor(), r.colour) << r.label->objectName().toStdString();
    EXPECT_EQ(r.label->font().pixelSize(), 15);
    EXPECT_TRUE(r.label->font().bold());
    EXPECT_TRUE(r.label->wordWrap());
    // The alignment is a set of flags; the mask tests the horizontal one and leaves the vertical
    // one open.
    EXPECT_TRUE(r.label->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(r.label->x(), 8);
    EXPECT_EQ(r.label->width(), 385);
  }
  EXPECT_EQ(message->y(), 5);
  EXPECT_EQ(input->x(), 24);
  EXPECT_EQ(input->width(), 353);
  // Keyed by caption, so two buttons with the same caption would fall together and the count below
  // would drop under seven.
  std::map<QString, TZapButton*> buttons;
  for (TZapButton* b : m.findChildren<TZapButton*>()) buttons[b->Caption()] = b;
  EXPECT_EQ(buttons.size(), 7u);  // the six answers, and "Details anzeigen" for a detail
  EXPECT_TRUE(buttons.count("Details anzeigen"));
  for (const char* caption : {"Ja", "Nein", "OK", "Abbruch", "auslassen", "Später"}) {
    // Looking up an unknown caption inserts a null pointer, which the ASSERT catches before it is
    // used.
    TZapButton* b = buttons[caption];
    ASSERT_NE(b, nullptr) << caption;
    EXPECT_EQ(b->size(), QSize(100, 20)) << caption;
    EXPECT_EQ(b->Color(), QColor(Qt::black)) << caption;
    EXPECT_EQ(b->FontColor(), QColor(Qt::white)) << caption;
    EXPECT_EQ(b->font().pixelSize(), 13) << caption;
  }
}

// The buttons have three places, at x 8, 152 and 299. Which one a button takes depends on the
// whole set: "OK" alone stands in the middle, "Ja" on the right and "Nein" on the left, and a
// third answer goes between them.
TEST_F(MessageTest, OkAloneIsCentredAndJaNeinSitLeftAndRight) {
  Tmymessage m;
  Shown look;
  EXPECT_EQ(AskAndLook(m, "Gespeichert.", kBtnOK, 0, look, kResOK), kResOK);
  EXPECT_EQ(look.caption, "Hinweis");
  ASSERT_EQ(look.buttons.size(), 1u);
  // The middle place is the centre of the client area: (404 - 100) / 2 = 152. The buttons hang 55
  // pixels above the lower edge, whatever the height.
  EXPECT_EQ(look.buttons["OK"], QRect(152, look.client.height() - 55, 100, 20));
  EXPECT_EQ(look.client.width(), 404);
  // With a message 20 pixels high the client height is 100 and the button starts at 45. The
  // message ends at 25, which leaves 20 pixels between them.
  EXPECT_EQ(look.client.height(), look.message.height() + 80);
  EXPECT_FALSE(look.inputVisible);
  EXPECT_EQ(look.message.topLeft(), QPoint(8, 5));
  EXPECT_EQ(look.message.width(), 385);

  EXPECT_EQ(AskAndLook(m, "Wirklich?", kJaNein, 0, look, kResNo), kResNo);
  ASSERT_EQ(look.buttons.size(), 2u);
  EXPECT_EQ(look.buttons["Nein"].topLeft(), QPoint(8, look.client.height() - 55));
  EXPECT_EQ(look.buttons["Ja"].topLeft(), QPoint(299, look.client.height() - 55));

  EXPECT_EQ(AskAndLook(m, "Speichern?", kJaNeinAbbruch, 0, look, kResCancel), kResCancel);
  EXPECT_EQ(look.buttons["Abbruch"].x(), 152);
  EXPECT_EQ(look.buttons["Ja"].x(), 299);
  EXPECT_EQ(AskAndLook(m, "Frage", kJaNeinAbbruch, 0, look, kResYes), kResYes);

  // The offer of a recovery copy: "Später" in the middle, and the answer that loses nothing.
  EXPECT_EQ(AskAndLook(m, "Wiederherstellen?", kBtnJa | kBtnNein | kBtnSpaeter, 0, look, kResLater), kResLater);
  ASSERT_EQ(look.buttons.size(), 3u);
  EXPECT_EQ(look.buttons["Nein"].x(), 8);
  EXPECT_EQ(look.buttons["Später"].x(), 152);
  EXPECT_EQ(look.buttons["Ja"].x(), 299);
  // With "Später" in the set, both the safe answer and the one for Escape are "Später" and not
  // "Nein", so a key pressed by accident does not turn down the recovery copy.
  EXPECT_EQ(Tmymessage::SafeAnswer(kBtnJa | kBtnNein | kBtnSpaeter), kResLater);
  EXPECT_EQ(Tmymessage::EscapeAnswer(kBtnJa | kBtnNein | kBtnSpaeter), kResLater);
}

TEST_F(MessageTest, OkAbbruchAuslassenDoNotOverlap) {
  Tmymessage m;
  Shown look;
  QString value = "alt";
  // AskAndLook goes through Ask, so a question by AskValue has to queue its own action.
  Tmymessage::SetNextAction([&look](Tmymessage& d) {
    look = Look(d);
    d.Press(kResIgnore);
  });
  EXPECT_EQ(m.AskValue("Wert?", value, true), kResIgnore);
  // Skipping hands back its own result and leaves the caller's value as it was.
  EXPECT_EQ(value, "alt");
  ASSERT_EQ(look.buttons.size(), 3u);
  // Next to "Abbruch", "OK" moves from the middle to the right place; "auslassen" takes the left
  // one.
  EXPECT_EQ(look.buttons["OK"].x(), 299);
  EXPECT_EQ(look.buttons["Abbruch"].x(), 152);
  EXPECT_EQ(look.buttons["auslassen"].x(), 8);
  EXPECT_EQ(look.caption, "Eingabe");
  EXPECT_TRUE(look.inputVisible);
}

TEST_F(MessageTest, LongTextGrowsTheDialogAndInputSitsBelowIt) {
  Tmymessage m;
  Shown shortLook, longLook;
  AskAndLook(m, "Kurz", kOKAbbruch, 1, shortLook, kResCancel);
  QString text;
  // 30 times 22 characters, far too much for one line of 385 pixels, so the label has to wrap and
  // grow.
  for (int i = 0; i < 30; ++i) text += "Ein recht langer Satz ";
  AskAndLook(m, text, kOKAbbruch, 1, longLook, kResCancel);
  EXPECT_GT(longLook.message.height(), 3 * shortLook.message.height());
  // The input adds its own height to the 80 pixels of a plain notice. With a message of 200 and an
  // input of 24 the client height is 304, the input starts at 205, the error line at 229 and the
  // buttons at 249.
  EXPECT_EQ(longLook.client.height(), longLook.message.height() + 80 + longLook.input.height());
  EXPECT_EQ(longLook.input.topLeft(), QPoint(24, 5 + longLook.message.height()));
  EXPECT_EQ(longLook.input.width(), 353);
  // QRect::bottom() is the last row inside the rectangle, so one more is the first row below it.
  EXPECT_EQ(longLook.error.top(), longLook.input.bottom() + 1);
  EXPECT_EQ(longLook.buttons["OK"].top(), longLook.client.height() - 55);
  EXPECT_LT(longLook.error.bottom(), longLook.buttons["OK"].top());
}

TEST_F(MessageTest, InputCheckRefusesSpecialCharactersAndStaysOpen) {
  Tmymessage m;
  std::vector<QString> errors;
  // One action plays the whole exchange: a refused "OK" returns to it with the dialog still open,
  // so it can read the error and try the next text.
  Tmymessage::SetNextAction([&errors](Tmymessage& d) {
    auto* input = d.findChild<QLineEdit*>("eingabe");
    auto* error = d.findChild<TZapLabel*>("fehler");
    errors.push_back(error->text());  // empty whenever the dialog is shown
    input->setText("a/b");
    d.Press(kResOK);
    errors.push_back(error->text());
    input->setText("x_y");
    QTest::keyClick(input, Qt::Key_Return);  // Enter acts as OK, and is refused as well
    // If the refused Enter had closed the dialog, this records "geschlossen", and the comparison
    // below shows it.
    errors.push_back(d.isVisible() ? error->text() : "geschlossen");
    input->setText("Ärger-Öse 3");
    // Key_Enter is the key of the number pad, Key_Return the main one; both must act as "OK".
    // Umlauts, hyphen, space and digits pass the check.
    QTest::keyClick(input, Qt::Key_Enter);
  });
  EXPECT_EQ(m.Ask("Name?", kOKAbbruch, 1), kResOK);
  EXPECT_EQ(m.LastInput(), "Ärger-Öse 3");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "");
  EXPECT_EQ(errors[1], "Bitte keine Sonderzeichen!");
  EXPECT_EQ(errors[2], "Bitte keine Sonderzeichen!");
}

TEST_F(MessageTest, RefusedInputCancelledThenANoticeClosesNormally) {
  Tmymessage m;
  Tmymessage::SetNextAnswer(kResOK, "100%");
  // The input check also holds for a scripted answer. "100%" is refused, the dialog stays open,
  // and it is then closed as cancelled; yet LastInput returns the refused text.
  EXPECT_EQ(m.Ask("Wert?", kOKAbbruch, 1), kResCancel);  // refused, then closed by the script
  EXPECT_EQ(m.LastInput(), "100%");
  Shown look;
  // The same object must forget the refusal: a notice has no input to check, so "OK" closes it at
  // once and no old error is shown.
  EXPECT_EQ(AskAndLook(m, "Fertig.", kBtnOK, 0, look, kResOK), kResOK);
  EXPECT_FALSE(look.inputVisible);
  EXPECT_EQ(look.errorText, "");
}

// In mode 1 the text of the last input stands in the field when the next question opens. It is
// kept in the dialog object, so both questions have to go through the same one.
TEST_F(MessageTest, KeptInputPresetsTheNextQuestion) {
  Tmymessage m;
  Tmymessage::SetNextAnswer(kResOK, "Alrik");
  EXPECT_EQ(m.Ask("Name?", kOKAbbruch, 1), kResOK);
  QString preset;
  Tmymessage::SetNextAction([&preset](Tmymessage& d) {
    preset = d.findChild<QLineEdit*>("eingabe")->text();
    d.Press(kResCancel);
  });
  EXPECT_EQ(m.Ask("Noch einmal?", kOKAbbruch, 1), kResCancel);
  EXPECT_EQ(preset, "Alrik");
}

// Only modes 0 and 1 set a caption here, "Hinweis" and "Eingabe". Modes 2 and 5 leave the one from
// the call before, so the order of the calls decides what is seen; `look` holds just the latest
// dialog.
TEST_F(MessageTest, OtherModesKeepTheCaption) {
  Tmymessage m;
  Shown look;
  AskAndLook(m, "Eingabe", kBtnOK, 1, look, kResOK);
  AskAndLook(m, "weiter", kBtnOK, 5, look, kResOK);
  EXPECT_EQ(look.caption, "Eingabe");
  EXPECT_FALSE(look.inputVisible);
  AskAndLook(m, "Hinweis", kBtnOK, 0, look, kResOK);
  AskAndLook(m, "weiter", kBtnOK, 2, look, kResOK);
  EXPECT_EQ(look.caption, "Hinweis");
}

TEST_F(MessageTest, AskValueConfirmedOrCancelled) {
  Tmymessage m;
  QString value = "12";
  // The scripted text is typed in before the dialog is cancelled, and must not reach `value`.
  Tmymessage::SetNextAnswer(kResCancel, "99");
  EXPECT_EQ(m.AskValue("Wie viele?", value, false), kResCancel);
  EXPECT_EQ(value, "12");
  // An empty text that is confirmed counts as an answer and replaces the old value; only the
  // result tells it from a cancelled question.
  Tmymessage::SetNextAnswer(kResOK, "");
  EXPECT_EQ(m.AskValue("Wie viele?", value, false), kResOK);
  EXPECT_EQ(value, "");
  // The preset is shown in the field.
  value = "W20";
  QString shown;
  Tmymessage::SetNextAction([&shown](Tmymessage& d) {
    shown = d.findChild<QLineEdit*>("eingabe")->text();
    d.Press(kResOK);
  });
  EXPECT_EQ(m.AskValue("Würfel?", value, false), kResOK);
  EXPECT_EQ(shown, "W20");
  EXPECT_EQ(value, "W20");
}

// Closing the window gives kResCancel even when the set has no "Abbruch". A caller that asks with
// "Ja" and "Nein" must therefore be ready for a third result.
TEST_F(MessageTest, CloseBoxGivesCancel) {
  Tmymessage m;
  Tmymessage::SetNextAction([](Tmymessage& d) { d.close(); });
  EXPECT_EQ(m.Ask("Frage", kJaNein, 0), kResCancel);
  Tmymessage::SetNextAction([](Tmymessage& d) { d.close(); });
  EXPECT_EQ(m.Ask("Frage", kBtnOK, 0), kResCancel);
}

// Showing one dialog object again must not let it wander over the screen, so three rounds are
// compared with the first place.
TEST_F(MessageTest, ShownAgainItOpensWhereItOpenedBefore) {
  Tmymessage m;
  std::vector<QRect> places;
  for (int i = 0; i < 3; ++i) {
    Tmymessage::SetNextAction([&places](Tmymessage& d) {
      places.push_back(d.geometry());
      d.Press(kResOK);
    });
    m.Ask("Fertig!", kBtnOK, 0);
  }
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[1], places[0]);
  EXPECT_EQ(places[2], places[0]);
}

// These clicks pass through the mouse handling of the buttons, which Press and the scripted
// answers may leave out.
TEST_F(MessageTest, RealClicksOnTheButtons) {
  Tmymessage m;
  Tmymessage::SetNextAction(
      [](Tmymessage& d) { QTest::mouseClick(d.findChild<TZapButton*>("btnJa"), Qt::LeftButton); });
  EXPECT_EQ(m.Ask("Frage", kJaNein, 0), kResYes);
  Tmymessage::SetNextAction(
      [](Tmymessage& d) { QTest::mouseClick(d.findChild<TZapButton*>("btnNein"), Qt::LeftButton); });
  EXPECT_EQ(m.Ask("Frage", kJaNein, 0), kResNo);
}

TEST_F(MessageTest, GuiDialogsAnswerTheCoreThroughTheMessageDialog) {
  TGuiDialogs gui;
  // From here on Dialogs() leads to a local object, so it has to be taken out again before the
  // test ends.
  SetDialogs(&gui);
  Tmymessage::SetNextAnswer(kResOK, "Thorwal");
  EXPECT_EQ(Dialogs().Ask("Ort?", kOKAbbruch, 1), kResOK);
  EXPECT_EQ(Dialogs().LastInput(), "Thorwal");
  std::string value = "1";
  // The umlaut has to survive the way from std::string to the Qt field and back.
  Tmymessage::SetNextAnswer(kResOK, "Ölfass");
  EXPECT_EQ(Dialogs().AskValue("Was?", value, false), kResOK);
  EXPECT_EQ(value, "Ölfass");
  std::vector<std::string> errors;
  // With a sink set, the error text arrives there; no action is queued for a dialog. The sink
  // refers to the local `errors` and is removed for the same reason as `gui`.
  TGuiDialogs::SetErrorSink([&errors](const std::string& e) { errors.push_back(e); });
  Dialogs().Error("Fehler beim Einlesen von rituale.dat in Zeile 3");
  TGuiDialogs::SetErrorSink(nullptr);
  EXPECT_EQ(errors, std::vector<std::string>{"Fehler beim Einlesen von rituale.dat in Zeile 3"});
  SetDialogs(nullptr);
}

TEST_F(MessageTest, OnlyTheButtonsOfTheSetCanBePressed) {
  Tmymessage m;
  // A scripted answer can only press a button that is on show. An answer outside the set is not
  // passed on: the dialog closes as cancelled.
  Tmymessage::SetNextAnswer(kResOK);  // there is no "OK" among "Ja" and "Nein"
  EXPECT_EQ(m.Ask("Frage", kJaNein, 0), kResCancel);
  Tmymessage::SetNextAnswer(kResIgnore);
  QString value = "x";
  EXPECT_EQ(m.AskValue("Wert?", value, false), kResCancel);
  // The same answer counts once the last argument of AskValue brings "auslassen" into the set.
  Tmymessage::SetNextAnswer(kResIgnore);
  EXPECT_EQ(m.AskValue("Wert?", value, true), kResIgnore);
}

}  // namespace
}  // namespace ormel
