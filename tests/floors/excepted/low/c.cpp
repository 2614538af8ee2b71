#include "low/a.h"
#include <string>
