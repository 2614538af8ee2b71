/*
 * Edits the active scheme and its name in place through references, so other holders of these
 * objects see each change at once. Colours are written straight into the scheme and then shown
 * through the look object; switching schemes and loading pictures go to that object first and end
 * there on failure. The list of names is empty until Refresh() fills it, and Selected() searches
 * it for the current name.
 */
#include "shell/schemeeditormodel.h"

#include <algorithm>

#include "base/paths.h"
#include "base/sortkey.h"

namespace ormel {

// All four arguments are kept as references, the start directory too, so they must outlive the
// model.
TSchemeEditorModel::TSchemeEditorModel(TScheme& scheme, std::string& schemeName, const std::string& startDir,
                                       ISchemeLook& look)
    : scheme_(scheme), name_(schemeName), startDir_(startDir), look_(look) {}

void TSchemeEditorModel::Refresh() { schemes_ = SchemeFileNames(); }

int TSchemeEditorModel::Selected() const {
  auto it = std::find(schemes_.begin(), schemes_.end(), name_);
  return it == schemes_.end() ? -1 : static_cast<int>(it - schemes_.begin());
}

std::string TSchemeEditorModel::Folder() const { return ResolveExisting(JoinPath(startDir_, "daten")); }

TStatus TSchemeEditorModel::Choose(const std::string& name) {
  // The name changes only after the switch has succeeded, so name and active scheme stay a pair.
  ORMEL_RETURN_IF_FAILED(look_.Switch(ResolveExisting(JoinPath(startDir_, "daten\\" + name))));
  name_ = name;
  return TStatus::Ok();
}

// `kind` counts for KindText alone. Shade answers with the plain text's entry, which stands for
// the kinds that SetColor() keeps equal.
TColor& TSchemeEditorModel::Slot(TSchemeColor which, TZLType kind) {
  switch (which) {
    case TSchemeColor::KindText:
      return scheme_.kinds[kind].text;
    case TSchemeColor::Shade:
      return scheme_.kinds[tzltext].shade;
    case TSchemeColor::Window:
      return scheme_.windowColor;
    case TSchemeColor::Field:
      return scheme_.fieldColor;
    case TSchemeColor::FieldText:
      return scheme_.fieldTextColor;
    case TSchemeColor::Line:
      return scheme_.lineColor;
    case TSchemeColor::Button:
      return scheme_.buttonColor;
    case TSchemeColor::ButtonText:
      return scheme_.buttonTextColor;
  }
  return scheme_.lineColor;
}

TColor TSchemeEditorModel::Color(TSchemeColor which, TZLType kind) const {
  // The cast only lets both accessors share Slot(); the colour is copied out and nothing is
  // changed.
  return const_cast<TSchemeEditorModel*>(this)->Slot(which, kind);
}

void TSchemeEditorModel::SetColor(TSchemeColor which, TColor value, TZLType kind) {
  if (which == TSchemeColor::Shade) {
    // The shade of the default kind keeps its designed value.
    for (int k = tzlbutton; k < kKindCount; ++k) scheme_.kinds[k].shade = value;
  } else {
    Slot(which, kind) = value;
  }
  look_.Apply();
}

TStatus TSchemeEditorModel::SetPicture(TSchemePicture which, const std::string& path) {
  ORMEL_RETURN_IF_FAILED(look_.SetPicture(which, path));
  look_.Apply();
  return TStatus::Ok();
}

void TSchemeEditorModel::ClearPicture(TSchemePicture which) {
  look_.ClearPicture(which);
  look_.Apply();
}

TStatus TSchemeEditorModel::SaveAs(const std::string& path) {
  ORMEL_RETURN_IF_FAILED(WriteSchemeFile(path, scheme_));
  name_ = BaseName(path);
  if (std::find(schemes_.begin(), schemes_.end(), name_) == schemes_.end()) {
    // The new name joins the list in its sorted place.
    auto pos =
        std::find_if(schemes_.begin(), schemes_.end(), [this](const std::string& s) { return !GermanLess(s, name_); });
    // Goes before the first name that does not sort below it: "b.csf" lands between "a.csf" and
    // "c.csf", or at the end when every name is smaller.
    schemes_.insert(pos, name_);
  }
  return TStatus::Ok();
}

}  // namespace ormel
