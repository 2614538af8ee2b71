#include "catalog/manoever.h"

namespace ormel {

bool TManoever::ReadLine(const std::string&, bool, int) { return false; }  // catalog layouts: in progress

std::string TManoever::WriteLine() const { return id; }

void TManoever::CopyFrom(const TManoever& o) {
  id = o.id;
  name = o.name;
  styles = o.styles;
  ap = o.ap;
  fixed = o.fixed;
}

}  // namespace ormel
