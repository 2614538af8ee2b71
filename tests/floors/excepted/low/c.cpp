#include <string>
#include "low/a.h"
