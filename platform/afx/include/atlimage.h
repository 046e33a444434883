// The ATL image class (see afx/ui/atlimage.h).
#pragma once
#include "afx/ui/atlimage.h"
