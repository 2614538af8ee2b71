#pragma once
// TSchemeEditorModel: what the colour-scheme editor (Tfarbschemata) shows and changes - the list
// of schemes, the scheme in use, each value the editor sets, and saving under a name.
#include <string>
#include <vector>

#include "base/status.h"
#include "controls/colour.h"
#include "controls/scheme.h"

namespace ormel {

/// What the scheme editor leaves to the windows: the pictures and the look of every window.
class ISchemeLook {
 public:
  virtual ~ISchemeLook() = default;
  /// Makes the scheme file at `path` the active scheme completely or not at all (pictures
  /// included), and gives every window its look; a failure says why.
  virtual TStatus Switch(const std::string& path) = 0;
  /// Loads the picture file at `path` into the active scheme; on failure nothing changes.
  virtual TStatus SetPicture(TSchemePicture which, const std::string& path) = 0;
  virtual void ClearPicture(TSchemePicture which) = 0;
  /// Gives every window the active scheme's look.
  virtual void Apply() = 0;
};

/// A colour the editor sets: the text colour of one kind of label, the shade of the labels, or one
/// of the scheme's other colours.
enum class TSchemeColor { KindText, Shade, Window, Field, FieldText, Line, Button, ButtonText };

class TSchemeEditorModel {
 public:
  /// `scheme` is the active scheme and `schemeName` its file name, both changed in place; the
  /// schemes lie in "daten" of `startDir`.
  TSchemeEditorModel(TScheme& scheme, std::string& schemeName, const std::string& startDir, ISchemeLook& look);

  /// Reads the list of schemes again (at each showing).
  void Refresh();
  /// The ".csf" files of "daten", sorted, and the one in use (-1: not among them).
  const std::vector<std::string>& Schemes() const { return schemes_; }
  int Selected() const;
  const std::string& Name() const { return name_; }

  /// Makes the scheme of that name the one in use. A scheme that cannot be read is not taken: the
  /// one in use stays in use and stays chosen, and the failure says which line is wrong.
  TStatus Choose(const std::string& name);

  /// The colour as it stands (Shade: that of the plain text, which every other kind shares).
  TColor Color(TSchemeColor which, TZLType kind = tzltext) const;
  /// Sets the colour and shows it in every window. The shade goes to every kind but the default.
  void SetColor(TSchemeColor which, TColor value, TZLType kind = tzltext);
  /// Takes a picture file for the scheme; a file that is no readable JPEG changes nothing.
  TStatus SetPicture(TSchemePicture which, const std::string& path);
  void ClearPicture(TSchemePicture which);

  /// The folder where schemes and their pictures are chosen: "daten" of the start directory.
  std::string Folder() const;
  /// Saves the scheme in use at `path`; its file name becomes the name in use and joins the list
  /// in its sorted place. A failure changes neither.
  TStatus SaveAs(const std::string& path);

 private:
  TColor& Slot(TSchemeColor which, TZLType kind);

  TScheme& scheme_;
  std::string& name_;
  const std::string& startDir_;
  ISchemeLook& look_;
  std::vector<std::string> schemes_;
};

}  // namespace ormel
