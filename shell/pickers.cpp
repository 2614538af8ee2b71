/*
 * Opens the file and colour dialogs of Qt, or answers at once from a queue filled beforehand. Each
 * picker first records its request in Last(), then takes the oldest queued answer, and shows a
 * real dialog only when its queue is empty. Open, save and program dialogs share one queue of file
 * answers, so these must be queued in the order in which the dialogs will come; colours have their
 * own. The queues and the last request live for the whole process, until ClearAnswers empties
 * them.
 */
#include "shell/pickers.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <deque>

namespace ormel {
namespace {

std::deque<QString>& FileAnswers() {
  static std::deque<QString> q;
  return q;
}
std::deque<QColor>& ColourAnswers() {
  static std::deque<QColor> q;
  return q;
}
TPickerRequest& Last() {
  static TPickerRequest r;
  return r;
}

// The return value tells whether an answer was queued, because the answer itself may be empty,
// which stands for a cancelled dialog.
bool TakeFileAnswer(QString& answer) {
  if (FileAnswers().empty()) return false;
  answer = FileAnswers().front();
  FileAnswers().pop_front();
  return true;
}

QString RunFileDialog(QWidget* parent, bool save, const TPickerRequest& req) {
  QString answer;
  if (TakeFileAnswer(answer)) return answer;
  QFileDialog dialog(parent, req.caption, req.dir, req.filter);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving must accept a name that does not exist yet; opening must not.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Qt appends the default suffix only to a name typed without one.
  if (!req.suffix.isEmpty()) dialog.setDefaultSuffix(req.suffix);
  if (!req.fileName.isEmpty()) dialog.selectFile(req.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

// What the program dialog lists: folders, to walk through, and files this user may execute. The
// dialog's own permission filter (QDir::Executable) hides every file that is also readable, that
// is nearly all of them, so the choice is made here on the file system model's entries.
class TProgramFilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  // Looks at the file behind each row of the dialog's model. QFileInfo follows symbolic links, so
  // a link to a folder or to an executable is listed like its target.
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const QModelIndex index = sourceModel()->index(row, 0, parent);
    const QFileInfo info(index.data(QFileSystemModel::FilePathRole).toString());
    return info.isDir() || (info.isFile() && info.isExecutable());
  }
};

}  // namespace

QString PickOpenFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                     const QString& defaultSuffix) {
  Last() = {TPickerRequest::OpenFile, caption, dir, {}, filter, defaultSuffix, {}};
  return RunFileDialog(parent, false, Last());
}

QString PickSaveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& fileName,
                     const QString& filter, const QString& defaultSuffix) {
  Last() = {TPickerRequest::SaveFile, caption, dir, fileName, filter, defaultSuffix, {}};
  return RunFileDialog(parent, true, Last());
}

QString PickProgramFile(QWidget* parent, const QString& caption, const QString& start) {
  const QFileInfo info(start);
  // A folder is opened as it is, while anything else, even a path that does not exist, is split:
  // "/usr/bin/env" gives the folder "/usr/bin" and the name "env", and "/usr/bin" gives no name to
  // select.
  const bool isDir = info.isDir();
  Last() = {TPickerRequest::Program,
            caption,
            isDir ? info.absoluteFilePath() : info.absolutePath(),
            isDir ? QString() : info.fileName(),
            "Ausführbare Dateien (*)",
            {},
            {}};
  QString answer;
  // A queued answer is returned as it stands, without the test for an executable file made below.
  if (TakeFileAnswer(answer)) return answer;
  QFileDialog dialog(parent, caption);
  // On Linux a program is any executable file; there is no extension to filter for.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilter(Last().filter);
  dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
  // Works only because the native dialog is switched off above, as native dialogs ignore a proxy
  // model. The dialog is the filter's parent and deletes it.
  dialog.setProxyModel(new TProgramFilter(&dialog));
  dialog.setDirectory(Last().dir);
  if (!isDir) dialog.selectFile(Last().fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QFileInfo chosen(dialog.selectedFiles().first());
  // The filter only governs what is listed; a name typed by hand can still be a file that is not
  // executable.
  if (!chosen.isFile() || !chosen.isExecutable()) return {};
  return chosen.absoluteFilePath();
}

bool PickColor(QWidget* parent, QColor& colour) {
  // Records the preset before `colour` is overwritten with the choice.
  Last() = {TPickerRequest::Colour, {}, {}, {}, {}, {}, colour};
  QColor chosen;
  if (!ColourAnswers().empty()) {
    chosen = ColourAnswers().front();
    ColourAnswers().pop_front();
  } else {
    chosen = QColorDialog::getColor(colour, parent);
  }
  // QColorDialog returns an invalid colour on cancel, and a queued invalid one takes the same way;
  // the caller's colour then stays unchanged.
  if (!chosen.isValid()) return false;
  colour = chosen;
  return true;
}

namespace pickers {
void SetNextFileName(const QString& path) { FileAnswers().push_back(path); }
void SetNextColor(const QColor& colour) { ColourAnswers().push_back(colour); }
const TPickerRequest& LastRequest() { return Last(); }
bool HasPendingAnswers() { return !FileAnswers().empty() || !ColourAnswers().empty(); }
void ClearAnswers() {
  FileAnswers().clear();
  ColourAnswers().clear();
  Last() = {};
}
}  // namespace pickers

}  // namespace ormel
