#pragma once
// Colour schemes on the windows: loading and saving the active scheme, applying it to every
// window, and painting window backgrounds.
#include <QImage>
#include <string>

#include "controls/scheme.h"

class QPainter;
class QWidget;

namespace ormel {

/// The decoded pictures of the active scheme (Scheme() holds their file names).
struct TSchemePictures {
  QImage window;  ///< background of every window and textured panel
  QImage dark;    ///< TextureLo of the themed buttons
  QImage light;   ///< TextureHi of the themed buttons
};
TSchemePictures& SchemePictures();

/// Reads a scheme file into the active scheme, its pictures from StartDir + "daten/", then
/// applies it to every window. At the first unreadable line or picture it stops: the values read
/// before stay in effect, the scheme is applied all the same and the failure says what failed.
TStatus LoadScheme(const std::string& path);
/// Makes the scheme at `path` the active one, completely or not at all: when it cannot be read,
/// the scheme in use stays as it was, pictures included, and the failure says why.
TStatus SwitchScheme(const std::string& path);
/// Writes the active scheme.
TStatus SaveScheme(const std::string& path);

/// Loads a picture from a full path into the active scheme; the scheme remembers the bare
/// file name. On failure nothing changes.
TStatus SetSchemePicture(TSchemePicture which, const std::string& path);
void ClearSchemePicture(TSchemePicture which);

/// ApplyScheme for every window of the application.
void ApplySchemeToAll();
/// Gives every component of `window` the scheme's look, except those whose name (or the name
/// of a component they sit in) begins with "__".
void ApplyScheme(QWidget* window);
/// Paints a window's background: the window picture tiled from the top left, or the window colour.
void PaintBackground(QWidget* window, QPainter& painter);

/// Back to the values before any scheme was loaded (tests).
void ResetScheme();

/// Centres a window on the desktop.
void CenterOnScreen(QWidget* window);

}  // namespace ormel
