// Number exchange of the system's dialogs: a decimal comma is read like a
// point, numbers are shown in their shortest form.
#pragma once

#include <afxwin.h>

#include "corebase/DataTree.h"

CB_API void DDX_TextEx(CDataExchange* pDX, int nIDC, double& value);
