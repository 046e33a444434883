// Marks what netcommon exports to the modules and the CAD bridge.
#pragma once

#define NETCOMMON_API __attribute__((visibility("default")))
