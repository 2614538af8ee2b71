#pragma once
// Building blocks of the template editor's windows: named captions, buttons and lists, string
// conversions, and the queue through which tests answer the modal dialogs.
#include <QListWidget>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QComboBox;

namespace ormel {

class TZapButton;
class TZapLabel;

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }
QStringList ToQStrings(const std::vector<std::string>& texts);

/// A caption in normal text, as wide as its text (bold by default).
TZapLabel* MakeCaption(QWidget* parent, const char* name, const QString& text, int x, int y, bool bold = true);
/// A themed button at a place.
TZapButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
/// A list box at a place.
QListWidget* MakeList(QWidget* parent, const char* name, const QRect& geometry);
/// A drop-down list of fixed entries at a place.
QComboBox* MakeCombo(QWidget* parent, const char* name, const QRect& geometry, const QStringList& entries = {});
/// Shows these lines in a list box (items are kept when the number of lines stays).
void SetLines(QListWidget* list, const std::vector<std::string>& lines);

/// Actions that tests queue for the next showing of a modal dialog of class T. The dialog calls
/// Arm() just before it runs its event loop; an action that leaves it open closes it with
/// "Abbruch", so that a wrong script fails its test instead of hanging it.
template <class T>
class TNextActions {
 public:
  static void Push(std::function<void(T&)> action) { Queue().push_back(std::move(action)); }
  static bool Pending() { return !Queue().empty(); }
  static void Clear() { Queue().clear(); }
  static void Arm(T& dialog) {
    if (Queue().empty()) return;
    auto action = std::move(Queue().front());
    Queue().pop_front();
    QTimer::singleShot(0, &dialog, [&dialog, action] {
      action(dialog);
      if (dialog.isVisible()) dialog.reject();
    });
  }

 private:
  static std::deque<std::function<void(T&)>>& Queue() {
    static std::deque<std::function<void(T&)>> queue;
    return queue;
  }
};

}  // namespace ormel
