// Everything of the base library.
#pragma once

#include "corebase/BetaCode.h"
#include "corebase/DataTree.h"
#include "corebase/DllModule.h"
#include "corebase/FilePath.h"
#include "corebase/InstallRoot.h"
#include "corebase/Interpolation.h"
#include "corebase/Logger.h"
#include "corebase/ProNode.h"
#include "corebase/StringFormat.h"
#include "corebase/SubStr.h"
#include "corebase/Translation.h"
#include "corebase/VexaroVarsMgr.h"
