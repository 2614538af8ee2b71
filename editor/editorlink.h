#pragma once
// What the editor's satellite windows (talents, spells, purchases) need of the editor.

#include <cstdint>

namespace ormel {

class TJournal;
class THeroChanges;
class theld;

/// The hero editor as its satellite models see it: the hero it shows, the change notice of the
/// hero being worked on (which every window showing it follows, and from which the editor marks
/// the hero modified) and the journal.
class IEditorLink {
 public:
  virtual ~IEditorLink() = default;
  /// The hero the editor shows; none while it is closed.
  virtual theld* Hero() = 0;
  /// The change notice that the satellites' models raise; none: nobody follows.
  virtual THeroChanges* Changes() { return nullptr; }
  /// The adventure journal of the hero shown; none without one.
  virtual TJournal* Journal() { return nullptr; }
};

}  // namespace ormel
