// Commands of the desktop's modules to the CAD side: a command name, its
// parameter node (a data tree in text form) and a flag, handed to the
// receiver that the host registered. Without a receiver (a batch run) the
// call is logged and answered false.
#pragma once

#include <functional>

#include "afx/string.h"
#include "cadlink/CadLink.h"

namespace cadlink {

using CommandReceiver = std::function<bool(const CString& command, const CString& node, int flag)>;

// The host's receiver (empty: none); answers the one it replaces.
CADLINK_API CommandReceiver SetCommandReceiver(CommandReceiver receiver);
// Hands the command to the receiver; its answer, false without one.
CADLINK_API bool CallCommand(const wchar_t* command, const CString& node, int flag);

}  // namespace cadlink
