// Everything of the base library.
#pragma once

#include "corebase/BetaCode.h"
#include "corebase/DataTree.h"
#include "corebase/DllModule.h"
#include "corebase/ExcelExport.h"
#include "corebase/HelpManager.h"
#include "corebase/InstallRoot.h"
#include "corebase/Interpolation.h"
#include "corebase/Localizer.h"
#include "corebase/PrintEngine.h"
#include "corebase/ProNode.h"
#include "corebase/StringFormat.h"
#include "corebase/SubStr.h"
#include "corebase/Translation.h"
#include "corebase/Units.h"
#include "corebase/VexaroVarsMgr.h"
