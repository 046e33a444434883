// Sounds: a sound asked for goes to the interaction driver as a request
// (scripted runs record it, batch runs log it); nothing is played, and no
// program is started.
#pragma once

#include "afx/string.h"
#include "afx/wintypes.h"

#define SND_SYNC 0x0000u
#define SND_ASYNC 0x0001u
#define SND_NODEFAULT 0x0002u
#define SND_MEMORY 0x0004u
#define SND_LOOP 0x0008u
#define SND_NOSTOP 0x0010u
#define SND_ALIAS 0x00010000u
#define SND_FILENAME 0x00020000u
#define SND_RESOURCE 0x00040004u

// Only a file name (SND_FILENAME) reaches the driver; other kinds and a null
// name (stop) do nothing. TRUE when the request was handed on.
AFX_EXT_CLASS BOOL PlaySound(LPCTSTR pszSound, HMODULE hmod, DWORD fdwSound);
#define PlaySoundW PlaySound
