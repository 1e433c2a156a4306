#pragma once
// The fund records' dates are the program's short dates.
#include "core/date.h"
