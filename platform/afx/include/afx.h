// The Windows and MFC subset: basic types, strings, objects, collections,
// files, registry, threads, modules and resources.
#pragma once

#include "afx/wintypes.h"
#include "afx/encoding.h"
#include "afx/format.h"
#include "afx/string.h"
#include "afx/object.h"
#include "afx/exception.h"
#include "afx/collections.h"
#include "afx/module.h"
#include "afx/tchar.h"
#include "afx/winerror.h"
#include "afx/path.h"
#include "afx/time.h"
#include "afx/file.h"
#include "afx/textfile.h"
#include "afx/registry.h"
#include "afx/thread.h"
#include "afx/app.h"
#include "afx/library.h"
