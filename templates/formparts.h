#pragma once
// Building blocks of the template editor's windows: named captions, buttons and lists, string
// conversions.
#include <QListWidget>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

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
/// A check box with its text, as wide as the text.
QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
/// A list box at a place.
QListWidget* MakeList(QWidget* parent, const char* name, const QRect& geometry);
/// A drop-down list of fixed entries at a place.
QComboBox* MakeCombo(QWidget* parent, const char* name, const QRect& geometry, const QStringList& entries = {});
/// The lines of a memo field (a last empty line counts as none), and the text of a memo that
/// shows these lines.
std::vector<std::string> MemoLines(const QPlainTextEdit* memo);
QString MemoText(const std::vector<std::string>& lines);
/// Shows these lines in a list box (items are kept when the number of lines stays).
void SetLines(QListWidget* list, const std::vector<std::string>& lines);

}  // namespace ormel
