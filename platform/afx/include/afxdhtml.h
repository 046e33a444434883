// The HTML dialog of the window model.
#pragma once

#include "afxwin.h"
#include "afx/ui/dhtml.h"
