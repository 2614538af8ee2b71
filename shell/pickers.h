#pragma once
// The platform's file and colour dialogs. Tests answer them ahead of time through the
// queue below; without a queued answer the real dialog is shown.
#include <QColor>
#include <QString>

class QWidget;

namespace ormel {

/// What the last file or colour dialog was asked to show (for tests).
struct TPickerRequest {
  enum Kind { None, OpenFile, SaveFile, Program, Colour } kind = None;
  QString caption, dir, fileName, filter, suffix;
  QColor preset;
};

/// An open-file dialog; the chosen path, or empty when the user cancelled.
QString PickOpenFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                     const QString& defaultSuffix = {});
/// A save dialog that asks before overwriting; the chosen path, or empty when cancelled.
QString PickSaveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& fileName,
                     const QString& filter, const QString& defaultSuffix);
/// An open dialog for a program to start: it lists folders and executable files, starts in
/// `start` (a folder, or a file whose folder is shown with the file selected) and returns the
/// chosen executable's full path, or empty when cancelled or the choice is no executable file.
QString PickProgramFile(QWidget* parent, const QString& caption, const QString& start);
/// The colour dialog preset with `colour`; true (and `colour` set) when the user confirmed.
bool PickColor(QWidget* parent, QColor& colour);

namespace pickers {
/// The next file dialog returns `path` at once (an empty path: the user cancelled).
void SetNextFileName(const QString& path);
/// The next colour dialog returns `colour` at once (an invalid colour: the user cancelled).
void SetNextColor(const QColor& colour);
const TPickerRequest& LastRequest();
/// True while queued answers wait for their dialogs.
bool HasPendingAnswers();
void ClearAnswers();
}  // namespace pickers

}  // namespace ormel
