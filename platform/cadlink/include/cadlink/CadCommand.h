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

namespace cadlink {

// Whether the CAD host offers the command (connected, and a plug-in
// registered it).
CADLINK_API bool IsCommandOffered(const wchar_t* command);
// Runs a host command with its input; false when not connected, not offered
// or without a result.
CADLINK_API bool RunHostCommand(const wchar_t* command, const CString& input, CString& result);

// A command scope: connects to the host for its life (kind 1) when no
// connection stands, and releases what it made when it ends, also on errors.
class CADLINK_API CCommandScope {
 public:
  CCommandScope(int kind, int flag);
  ~CCommandScope();
  CCommandScope(const CCommandScope&) = delete;
  CCommandScope& operator=(const CCommandScope&) = delete;
  bool IsConnected() const;

 private:
  bool m_madeConnection = false;
};

}  // namespace cadlink

namespace cadlink {

constexpr int kPickDone = 5100;        // an entity was picked
constexpr int kPickCancelled = -5002;  // the user cancelled (or there is no drawing)
// Asks the user for one entity in the drawing (through the interaction
// driver); on kPickDone `handle` is its handle (the group-5 value).
CADLINK_API int PickEntity(const CString& prompt, CString& handle);

}  // namespace cadlink

namespace cadlink {

// A transaction on the drawing variables of the current drawing: the
// variables written in it stay when it is committed and are taken back when
// it ends without (also on errors). Without a drawing nothing is written.
class CADLINK_API CVariableTransaction {
 public:
  CVariableTransaction();
  ~CVariableTransaction();
  CVariableTransaction(const CVariableTransaction&) = delete;
  CVariableTransaction& operator=(const CVariableTransaction&) = delete;
  // Whether a drawing is there to write into.
  bool IsOpen() const { return m_db != nullptr; }
  // Defines the variable with the value unless it exists (which keeps its
  // value); sets it to the value. False when nothing could be written.
  bool Define(const wchar_t* name, const wchar_t* value);
  bool Set(const wchar_t* name, const wchar_t* value);
  bool Set(const wchar_t* name, int value);
  // Keeps what was written; false when there was no drawing or a write failed
  // (then everything is taken back).
  bool Commit();

 private:
  void* m_db = nullptr;
  bool m_failed = false;
};

// A drawing variable of the current drawing as text (empty when missing).
CADLINK_API CString GetDrawingVariable(const wchar_t* name);

}  // namespace cadlink
