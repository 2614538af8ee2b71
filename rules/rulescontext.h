#pragma once
// What a rule that asks the user works with: the catalog its items come from and the dialogs it
// asks through. The caller owns both; a model passes on the ones it was made with.
namespace ormel {

class IDialogs;
class twertecontainer;

struct TRulesContext {
  const twertecontainer& catalog;
  IDialogs& dialogs;
};

}  // namespace ormel
