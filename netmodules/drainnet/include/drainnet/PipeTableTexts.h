// The pipe tables' user texts in the settings: the drinking-water module's reader and writer,
// compiled into this module too.
#pragma once

#include "../../../potablenet/commands/PipeTableTexts.h"
