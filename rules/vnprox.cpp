#include "rules/vnprox.h"

#include "catalog/vn.h"
#include "rules/hero.h"

namespace ormel {

bool VNOnOffer(const std::string&, theld&) { return false; }
int VNCost(const theld&, const std::string&, const std::string&) { return 0; }
std::string VNText(const theld&, const TVN& item) { return item.name; }
TVN* AcquireVN(theld&, const TVN&) { return nullptr; }
void RemoveVN(theld&, TVN*) {}
void ApplyVNEffects(const TVN&, theld&) {}
void UndoVNEffects(const TVN&, theld&) {}
bool AskVNDetails(TVN&, theld*) { return false; }

}  // namespace ormel
