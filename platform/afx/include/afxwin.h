// Windows, dialogs, controls, menus and the user-interaction driver.
#pragma once

#include "afx.h"
#include "afx/ui/winuser.h"
#include "afx/ui/cmdtarget.h"
#include "afx/ui/wnd.h"
#include "afx/ui/controls.h"
#include "afx/ui/gdi.h"
#include "afx/ui/dialog.h"
#include "afx/ui/commdlg.h"
#include "afx/ui/driver.h"
