// The calculation data folder's plain-text tables: the framework's reader.
#pragma once

#include <netframework/CalculationTables.h>
