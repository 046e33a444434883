// The module lists' array is the shared one of corebase.
#pragma once

#include "corebase/ArrayEx.h"
