// The module's icons for its dialogs.
#pragma once

class CWnd;

// Gives the window its icons from the first ".ico" file (by name) of the
// module's resource folder. False for a null window, without such a file, or
// when the file holds no picture (the window keeps the icons it had).
bool LoadModuleDialogIcons(CWnd* window);
