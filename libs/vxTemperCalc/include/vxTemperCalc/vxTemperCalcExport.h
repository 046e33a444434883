// Export mark of the surface heating library.
#pragma once

#define VXTC_API __attribute__((visibility("default")))
