#pragma once
// How the themed controls present themselves to screen readers and other assistive technology.
class QWidget;

namespace ormel {
class TZapButton;
}

namespace ormel {

/// Installs, once per run, the accessible interfaces of the themed controls (buttons, labels,
/// panels) and the watcher that prepares each window when it is shown: its edit fields named by
/// their labels, Enter on its lists as a double click, Tab out of its text areas, dialogs opened
/// without a button in focus unless the dialog chose it (SetOpeningFocus). Every themed control calls it when it is
/// created.
void InstallAccessibleControls();

/// Gives every edit field, list and box of `window` that has no accessible name of its own the
/// themed label that stands just left of it (or just above it) as its label, so that a screen
/// reader reads the label's current caption as the field's name.
void LinkFieldLabels(QWidget* window);

/// Gives `control` the focus its dialog opens with, so that Enter and Space answer at once; the
/// watcher leaves a focus chosen this way where it is.
void SetOpeningFocus(QWidget* control);

/// Enter that no control of `dialog` takes for itself (a list line, an edit field, a drop-down
/// list) clicks `button`, as the default button of a form does. A focused button keeps Enter.
void EnterClicks(QWidget* dialog, TZapButton* button);

/// Lets Enter on a list line of `window` do what a double click on it does, for the lists that
/// take their choice by double click and do not handle Enter themselves.
void EnterActsAsDoubleClick(QWidget* window);

}  // namespace ormel
