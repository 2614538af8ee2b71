#pragma once
// TPurchaseModel: what the models of the hero editor's purchase dialogs (maneuvers, special
// abilities, advantages and disadvantages) work with: the catalog, the dialog seam, free input
// mode and the editor that a purchase is reported to.
#include "editor/editorlink.h"
#include "editor/herochanges.h"

namespace ormel {

class IDialogs;
class twertecontainer;

class TPurchaseModel {
 public:
  TPurchaseModel(const twertecontainer& catalog, IDialogs& dialogs, const bool& freeInputMode)
      : catalog_(catalog), dialogs_(dialogs), freeInput_(freeInputMode) {}
  void SetEditor(IEditorLink* editor) { editor_ = editor; }

 protected:
  /// The change notice of the hero being worked on; none without an editor.
  THeroChanges* Changes() const { return editor_ ? editor_->Changes() : nullptr; }
  /// The hero has changed: told to every follower once the action is over.
  void Changed() const {
    if (THeroChanges* c = Changes()) c->Changed();
  }

  const twertecontainer& catalog_;
  IDialogs& dialogs_;
  const bool& freeInput_;
  IEditorLink* editor_ = nullptr;
};

}  // namespace ormel
