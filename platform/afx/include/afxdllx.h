// Extension libraries (see afx/extmodule.h).
#pragma once
#include "afx/extmodule.h"
