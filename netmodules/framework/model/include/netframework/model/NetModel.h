// The network model as framework code sees it: every module provides the
// headers below under "netmodel/" in its own include folder.
#pragma once

#include "netmodel/NetModel.h"
