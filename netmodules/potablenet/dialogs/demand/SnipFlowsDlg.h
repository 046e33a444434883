// The SNiP building editors of the framework, used as they are.
#pragma once

#include <netframework/model/SnipFlowsDlg.h>

#include "demand/SnipGebaeude.h"
