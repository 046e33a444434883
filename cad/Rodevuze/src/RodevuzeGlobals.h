// Library globals of the plug-in.
#pragma once

class VEXAROVARS;

// The plug-in's one drawing-variable store: no database of its own (it works
// on the working database at each call) and no callbacks. Made at the first
// call, kept for the life of the library.
VEXAROVARS* GetRodevuzeVars();
