// The desktop's link to the CAD host: the host in this process, the start
// command handed to it, and the connection kind asked for.
#pragma once

#include "afx/string.h"

#define CADLINK_API __attribute__((visibility("default")))

namespace cadlink {

// Connects to the CAD host started in this process (kind 1: the host in
// process; `number` the host's version, 0 for any). True when connected.
CADLINK_API bool Connect(int kind, int number, int flags);
CADLINK_API bool IsConnected();
CADLINK_API bool Reconnect();
CADLINK_API void Disconnect();
// The command the host runs when it starts, per target ("ALL").
CADLINK_API void SetStartCommand(const wchar_t* target, const wchar_t* command);
CADLINK_API CString GetStartCommand(const wchar_t* target);
// The CAD setting "acUseAcad2k" handed over at start.
CADLINK_API void SetUseAcad2k(int value);
CADLINK_API int GetUseAcad2k();

}  // namespace cadlink
