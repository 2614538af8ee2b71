#pragma once
// How the themed controls present themselves to screen readers and other assistive technology.
class QWidget;

namespace ormel {

/// Installs, once per run, the accessible interfaces of the themed controls (buttons, labels,
/// panels) and the watcher that names the edit fields of a window by their labels when the window
/// is shown. Every themed control calls it when it is created.
void InstallAccessibleControls();

/// Gives every edit field, list and box of `window` that has no accessible name of its own the
/// themed label that stands just left of it (or just above it) as its label, so that a screen
/// reader reads the label's current caption as the field's name.
void LinkFieldLabels(QWidget* window);

}  // namespace ormel
