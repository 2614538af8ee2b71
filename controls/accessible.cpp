#include "controls/accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <mutex>

#include "controls/texpanel.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"

namespace ormel {
namespace {

QString Stripped(const QString& text) { return text.simplified(); }

// A themed button: a push button, checkable while it belongs to a group of which one is down.
class TZapButtonAccessible : public QAccessibleWidget {
 public:
  explicit TZapButtonAccessible(TZapButton* b) : QAccessibleWidget(b, QAccessible::Button) {}
  TZapButton* Button() const { return static_cast<TZapButton*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return Stripped(Button()->Caption());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Button()->Group() > 0) {
      s.checkable = true;
      s.checked = Button()->Down();
    }
    s.pressed = Button()->Pressed();
    s.hotTracked = Button()->Hot();
    return s;
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && widget()->isEnabled())
      Button()->Click();
    else
      QAccessibleWidget::doAction(action);
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == pressAction()) return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(action);
  }
};

// A themed label: static text, or a button when it takes clicks ("+", "-", the menu entries).
class TZapLabelAccessible : public QAccessibleWidget {
 public:
  explicit TZapLabelAccessible(TZapLabel* l) : QAccessibleWidget(l, QAccessible::StaticText) {}
  TZapLabel* Label() const { return static_cast<TZapLabel*>(widget()); }

  QAccessible::Role role() const override {
    return Label()->Clickable() ? QAccessible::Button : QAccessible::StaticText;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return Stripped(Label()->text());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (!Label()->Clickable()) s.readOnly = true;
    return s;
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (Label()->Clickable() && widget()->isEnabled()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && Label()->Clickable() && widget()->isEnabled())
      Label()->Click();
    else
      QAccessibleWidget::doAction(action);
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == pressAction()) return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(action);
  }
};

QAccessibleInterface* ThemedControlFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  // The class chain is walked from the most derived class: a label or button subclass of a
  // window ends up here under the themed control's name.
  if (className == QLatin1String("ormel::TZapButton"))
    return new TZapButtonAccessible(static_cast<TZapButton*>(object));
  if (className == QLatin1String("ormel::TZapLabel")) return new TZapLabelAccessible(static_cast<TZapLabel*>(object));
  if (className == QLatin1String("ormel::TTexPanel"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
  // A window of the program: a frame with the window's title as its name.
  if (className == QLatin1String("QWidget") && static_cast<QWidget*>(object)->isWindow())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;  // edit fields keep Qt's own line edit interface, which reads and edits the text
}

bool IsField(QWidget* w) {
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
         qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w);
}

bool HasBuddy(QWidget* field) {
  QWidget* parent = field->parentWidget();
  if (!parent) return false;
  for (QObject* o : parent->children())
    if (auto* l = qobject_cast<QLabel*>(o); l && l->buddy() == field) return true;
  return false;
}

// The label for a field: the nearest themed label of the same parent that ends at most 60 pixels
// left of the field and overlaps its vertical centre; failing that, one that ends at most 8 pixels
// above the field and overlaps its left edge. Labels that take clicks are buttons, not captions.
TZapLabel* LabelFor(QWidget* field) {
  QWidget* parent = field->parentWidget();
  if (!parent) return nullptr;
  const QRect f = field->geometry();
  TZapLabel* best = nullptr;
  int bestDistance = 0;
  for (QObject* o : parent->children()) {
    auto* l = qobject_cast<TZapLabel*>(o);
    if (!l || l->Clickable() || l->buddy() || Stripped(l->text()).isEmpty() || l->text().contains('&')) continue;
    const QRect r = l->geometry();
    int distance = -1;
    if (r.right() < f.left() && f.left() - r.right() <= 60 && r.top() <= f.center().y() && r.bottom() >= f.center().y())
      distance = f.left() - r.right();
    else if (r.bottom() < f.top() && f.top() - r.bottom() <= 8 && r.left() <= f.left() + 4 && r.right() >= f.left())
      distance = 1000 + f.top() - r.bottom();
    if (distance >= 0 && (!best || distance < bestDistance)) {
      best = l;
      bestDistance = distance;
    }
  }
  return best;
}

// Enter on a list: the list's own key handling activates the current line (unless the window's
// own filter took the key before), and the activation is passed on as a double click. Activations
// by the mouse are not passed on: they come with the double click itself.
class TEnterAsDoubleClick : public QObject {
 public:
  explicit TEnterAsDoubleClick(QListWidget* list) : QObject(list) {
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);  // the mouse events go to the viewport
    connect(list, &QAbstractItemView::activated, this, [this, list](const QModelIndex& index) {
      if (!enterPressed_) return;
      enterPressed_ = false;
      emit list->doubleClicked(index);
    });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      enterPressed_ = key == Qt::Key_Return || key == Qt::Key_Enter;
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      enterPressed_ = false;
    }
    return false;
  }

 private:
  bool enterPressed_ = false;
};

// A dialog opens with the focus on itself rather than on whichever button comes first, unless it
// put the focus on a control of its own choosing: an Enter out of habit must not answer "Nein" to
// "Jetzt Speichern?" just because "Nein" stands first.
void KeepEnterFromTheFirstButton(QWidget* window) {
  auto* dialog = qobject_cast<QDialog*>(window);
  if (!dialog) return;
  QWidget* focus = dialog->focusWidget();
  if (focus && focus->property("ormelOpeningFocus").toBool()) return;
  if (!focus || qobject_cast<TZapButton*>(focus) || qobject_cast<TZapLabel*>(focus)) dialog->setFocus();
}

// Tab in a text area moves on to the next control instead of writing a tab character, so that the
// keyboard can leave the remarks as any other field; no text the program keeps holds tabs.
void TabLeavesTextAreas(QWidget* window) {
  for (QPlainTextEdit* e : window->findChildren<QPlainTextEdit*>()) e->setTabChangesFocus(true);
  for (QTextEdit* e : window->findChildren<QTextEdit*>()) e->setTabChangesFocus(true);
}

// Prepares each window as it is shown, when its controls have their places.
class TWindowWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w->isWindow()) {
        LinkFieldLabels(w);
        EnterActsAsDoubleClick(w);
        KeepEnterFromTheFirstButton(w);
        TabLeavesTextAreas(w);
      }
    }
    return false;
  }
};

}  // namespace

void LinkFieldLabels(QWidget* window) {
  if (!window) return;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!IsField(w) || !w->accessibleName().isEmpty() || HasBuddy(w)) continue;
    if (TZapLabel* l = LabelFor(w)) l->setBuddy(w);
  }
}

namespace {

// Watches the dialog for the Enter keys its controls passed on.
class TEnterClicks : public QObject {
 public:
  TEnterClicks(QWidget* dialog, TZapButton* button) : QObject(dialog), button_(button) {
    dialog->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    if (key->isAutoRepeat() || !button_->isVisible() || !button_->isEnabled()) return true;
    button_->Click();
    return true;
  }

 private:
  TZapButton* button_;
};

}  // namespace

void EnterClicks(QWidget* dialog, TZapButton* button) {
  if (dialog && button) new TEnterClicks(dialog, button);
}

void SetOpeningFocus(QWidget* control) {
  if (!control) return;
  QWidget* window = control->window();
  // Only one control of a window holds the mark: the one chosen last.
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w != control && w->property("ormelOpeningFocus").toBool()) w->setProperty("ormelOpeningFocus", false);
  control->setProperty("ormelOpeningFocus", true);
  control->setFocus(Qt::OtherFocusReason);
}

void EnterActsAsDoubleClick(QWidget* window) {
  if (!window) return;
  for (QListWidget* list : window->findChildren<QListWidget*>()) {
    if (list->property("ormelEnterAsDoubleClick").toBool()) continue;
    list->setProperty("ormelEnterAsDoubleClick", true);
    new TEnterAsDoubleClick(list);
  }
}

void InstallAccessibleControls() {
  static std::once_flag once;
  std::call_once(once, [] {
    QAccessible::installFactory(ThemedControlFactory);
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(new TWindowWatcher(app));
  });
}

}  // namespace ormel
