#pragma once
#include "high/b.h"
#include "other/x.h"
