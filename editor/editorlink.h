#pragma once
// What the editor's satellite windows (talents, spells, purchases) need of the editor.

#include <cstdint>

namespace ormel {

class TJournal;
class theld;

/// The hero editor as its satellite windows see it: the hero it shows, the flag of unsaved
/// changes and the refresh of the editor and of every visible satellite.
class IEditorLink {
 public:
  virtual ~IEditorLink() = default;
  /// The hero the editor shows; none while it is closed.
  virtual theld* Hero() = 0;
  /// Sets `Modified` directly (also while the editor refreshes).
  virtual void SetModified() = 0;
  /// Refreshes the editor, then every visible satellite.
  virtual void RefreshAll() = 0;
  /// The adventure journal of the hero shown; none without one.
  virtual TJournal* Journal() { return nullptr; }
};

}  // namespace ormel
