// Kept for the usual include lines; everything is in afxwin.h.
#pragma once

#include "afxwin.h"
