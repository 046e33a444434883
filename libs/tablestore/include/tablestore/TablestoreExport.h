// Export mark of the tablestore library.
#pragma once

#define TS_API __attribute__((visibility("default")))
