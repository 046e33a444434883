// The command call of the modules to the CAD side.
#include "cadlink/CadCommand.h"

#include "HostBridge/HostBridgeInterface.h"
#include "HostBridge/HostCommands.h"
#include "arx/dbtrans.h"
#include "cadcommon/VexaroVars.h"
#include "afx/ui/driver.h"

namespace cadlink {
namespace {
// A local static is built on first use, so a receiver can be registered even while other globals
// are still being initialised.
CommandReceiver& receiver() {
  static CommandReceiver r;
  return r;
}
}  // namespace

// Moves the old receiver out before storing the new one, so the caller can put it back later.
CommandReceiver SetCommandReceiver(CommandReceiver r) {
  CommandReceiver old = std::move(receiver());
  receiver() = std::move(r);
  return old;
}

// A null or empty name is refused without a log line; with a receiver its own answer is passed on.
bool CallCommand(const wchar_t* command, const CString& node, int flag) {
  const CString name = command ? command : L"";
  if (name.IsEmpty()) return false;
  if (!receiver()) {
    CString line;
    line.Format(L"CAD-Befehl %s (%d) ohne Empfänger", name.GetString(), flag);
    AfxBatchLog(line);
    return false;
  }
  return receiver()(name, node, flag);
}

}  // namespace cadlink

namespace cadlink {

// The order matters: the null test guards the lookup, and the host's registry is asked only when a
// connection stands.
bool IsCommandOffered(const wchar_t* command) { return command && IsConnected() && hostcmd::IsRegistered(command); }

bool RunHostCommand(const wchar_t* command, const CString& input, CString& result) {
  // Emptied first, so a refused command does not leave an earlier result with the caller.
  result.Empty();
  if (!IsCommandOffered(command)) return false;
  return hostcmd::Run(command, input, result);
}

CCommandScope::CCommandScope(int kind, int flag) {
  // Remembers a connection only if this scope made it. A nested scope finds the outer one's
  // connection and leaves it standing when it ends.
  if (!cadlink::IsConnected()) m_madeConnection = Connect(kind, -1, flag);
}

CCommandScope::~CCommandScope() {
  if (m_madeConnection) Disconnect();
}

// The qualified name is needed: without it the member would call itself without end.
bool CCommandScope::IsConnected() const { return cadlink::IsConnected(); }

}  // namespace cadlink

namespace cadlink {

// Returns the first picked handle. No driver, a failed pick and an empty handle all count as
// cancelled, with handle left empty.
int PickEntity(const CString& prompt, CString& handle) {
  handle.Empty();
  CUserInteractionDriver* driver = AfxGetUserInteractionDriver();
  std::vector<CString> handles;
  if (!driver || !driver->PickInDrawing(prompt, FALSE, handles) || handles.empty() || handles[0].IsEmpty())
    return kPickCancelled;
  handle = handles[0];
  return kPickDone;
}

}  // namespace cadlink

namespace cadlink {

CVariableTransaction::CVariableTransaction() {
  AcDbDatabase* db = HostBridgeInterface::isHostStarted() ? HostBridgeInterface::curDb() : nullptr;
  // m_db is set only once a transaction has started, so a non-null m_db means one is open and must
  // be ended.
  if (db && db->transactionManager() && db->transactionManager()->startTransaction()) m_db = db;
}

CVariableTransaction::~CVariableTransaction() {
  if (m_db) static_cast<AcDbDatabase*>(m_db)->transactionManager()->abortTransaction();
}

bool CVariableTransaction::Define(const wchar_t* name, const wchar_t* value) {
  if (!m_db || !name) return false;
  VEXAROVARS vars(static_cast<AcDbDatabase*>(m_db));
  const bool ok = vars.make(name, value ? value : L"", VST_DRAWING) != 0;
  // A failure sticks: later successful writes do not clear it, and Commit then takes everything
  // back.
  m_failed = m_failed || !ok;
  return ok;
}

bool CVariableTransaction::Set(const wchar_t* name, const wchar_t* value) {
  if (!m_db || !name) return false;
  VEXAROVARS vars(static_cast<AcDbDatabase*>(m_db));
  // Unlike Define, this overwrites the value of an existing variable.
  const bool ok = vars.make_set(name, value ? value : L"", VST_DRAWING) != 0;
  m_failed = m_failed || !ok;
  return ok;
}

bool CVariableTransaction::Set(const wchar_t* name, int value) {
  if (!m_db || !name) return false;
  VEXAROVARS vars(static_cast<AcDbDatabase*>(m_db));
  const bool ok = vars.make_set(name, value, VST_DRAWING) != 0;
  m_failed = m_failed || !ok;
  return ok;
}

bool CVariableTransaction::Commit() {
  if (!m_db) return false;
  auto* db = static_cast<AcDbDatabase*>(m_db);
  // Cleared before the transaction ends, so the destructor does not abort it a second time and
  // later writes or commits return false.
  m_db = nullptr;
  if (m_failed) {
    db->transactionManager()->abortTransaction();
    return false;
  }
  return db->transactionManager()->endTransaction() == Acad::eOk;
}

CString GetDrawingVariable(const wchar_t* name) {
  AcDbDatabase* db = HostBridgeInterface::isHostStarted() ? HostBridgeInterface::curDb() : nullptr;
  if (!db || !name) return CString();
  VEXAROVARS vars(db);
  return vars.getString(name, VST_ANY, L"");
}

}  // namespace cadlink
