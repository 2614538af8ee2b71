#pragma once
// Building blocks of the wizard's and the hero editor's tool windows.
#include <QRect>
#include <QString>

#include "controls/colour.h"

class QWidget;

namespace ormel {

class TZapLabel;

/// The frame of a tool window: its name and title, a fixed size, a title bar with only the close
/// button, Arial at 13 pixels, and the mouse tracked for the hover helper.
void SetUpToolWindow(QWidget* window, const char* name, const QString& title, int width, int height);
/// A transparent label of the wizard's forms.
TZapLabel* AddFormLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, bool bold,
                        TZLType kind);
/// A raised label that takes clicks ("+", "-", "?", "<<UNDO" ...): centred, bold at `pixels`,
/// under the pointing hand. With `doubleClicks` a double click counts as a second click.
TZapLabel* MakeClickLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry, TZLType kind,
                          int pixels, bool doubleClicks);

}  // namespace ormel
