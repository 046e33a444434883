// Windows Sockets start-up: sockets need none here.
#pragma once

#include "afx/wintypes.h"

inline BOOL AfxSocketInit(void* = nullptr) { return TRUE; }
