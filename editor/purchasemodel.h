#pragma once
// TPurchaseModel: what the models of the hero editor's purchase dialogs (maneuvers, special
// abilities, advantages and disadvantages) work with: the catalog, the dialog seam, free input
// mode and the editor that a purchase is reported to.
namespace ormel {

class IDialogs;
class IEditorLink;
class twertecontainer;

class TPurchaseModel {
 public:
  TPurchaseModel(const twertecontainer& catalog, IDialogs& dialogs, const bool& freeInputMode)
      : catalog_(catalog), dialogs_(dialogs), freeInput_(freeInputMode) {}
  void SetEditor(IEditorLink* editor) { editor_ = editor; }

 protected:
  const twertecontainer& catalog_;
  IDialogs& dialogs_;
  const bool& freeInput_;
  IEditorLink* editor_ = nullptr;
};

}  // namespace ormel
