// Export mark of the desktop page layout library.
#pragma once

#define DESKUI_API __attribute__((visibility("default")))
