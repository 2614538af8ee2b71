#pragma once
// Conversions between stored colours and Qt colours, and the program's fonts.
#include <QColor>
#include <QFont>

#include "controls/colour.h"

namespace ormel {

inline QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline TColor FromQColor(const QColor& c) { return MakeColor(c.red(), c.green(), c.blue()); }

/// Arial (Liberation Sans on Linux) at a size in pixels.
inline QFont ArialFont(int pixels, bool bold = false) {
  QFont f("Arial");
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

}  // namespace ormel
