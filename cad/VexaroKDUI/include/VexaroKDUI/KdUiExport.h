// Export macro of the riser-scheme plug-in.
#pragma once

#define KDUI_API __attribute__((visibility("default")))
