// Project transactions of the CAD host, nested per kind; the host sees the
// outermost start and end of each kind only.
#include "netframework/ProjectTransaction.h"

#include <afx/ui/driver.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/ModuleFunctions.h"
#include "netframework/NetModule.h"

namespace {

// One nesting state per kind: the open scopes, whether the host refused
// the outermost start, whether an inner scope asked to roll back.
struct Nesting {
  int depth = 0;
  bool failed = false;
  bool rollBack = false;
};

Nesting g_plain;
Nesting g_groups;

Nesting& nestingOf(bool group) { return group ? g_groups : g_plain; }

}  // namespace

CProjectTransaction::CProjectTransaction(int endMode, bool group) {
  // In Revit a group is never opened inside a plain transaction.
  if (group && g_plain.depth > 0 && IsRevitHost()) group = false;
  m_group = group;
  m_active = true;
  m_endMode = endMode;
  Nesting& nesting = nestingOf(m_group);
  if (++nesting.depth != 1) {
    m_failed = nesting.failed;
    return;
  }
  nesting.failed = false;
  nesting.rollBack = false;
  CADWrapper* cad = CadInterface::Get();
  const CString step = m_group ? L"startProjectTransGroup" : L"startProjectTrans";
  if (!cad || !cad->runHostTransaction(step, 1)) {
    m_failed = nesting.failed = true;
    ShowModuleMessageBox(L"Unkown-Error: Transaction-Failure!", MB_OK | MB_ICONINFORMATION, CString());
  }
}

CProjectTransaction::~CProjectTransaction() { end(m_endMode, 1); }

CProjectTransaction* CProjectTransaction::beginGroup(int endMode) { return new CProjectTransaction(endMode, true); }

void CProjectTransaction::end(int mode, int hostFlag) {
  if (!m_active) return;
  m_active = false;
  Nesting& nesting = nestingOf(m_group);
  --nesting.depth;
  if (nesting.depth != 0) {
    // An outer scope of the same kind is still open: it ends for the host.
    if (mode == 1) nesting.rollBack = true;
    return;
  }
  const bool failed = nesting.failed;
  const bool innerRollBack = nesting.rollBack;
  nesting.failed = nesting.rollBack = false;
  if (failed) return;  // nothing was started in the host
  if (mode == 0 && innerRollBack) {
    AfxBatchLog(CString(m_group ? L"Transaktionsgruppe" : L"Transaktion") +
                L": ein innerer Schritt wurde zurückgenommen, daher wird alles zurückgenommen.");
    mode = 1;
  }
  const wchar_t* step = nullptr;
  if (mode == 0)
    step = m_group ? L"commitProjectTransGroup" : L"commitProjectTrans";
  else if (mode == 1)
    step = m_group ? L"rollBackProjectTransGroup" : L"rollBackProjectTrans";
  if (!step) return;
  if (CADWrapper* cad = CadInterface::Get()) cad->runHostTransaction(step, hostFlag);
}

int CProjectTransaction::plainDepth() { return g_plain.depth; }
int CProjectTransaction::groupDepth() { return g_groups.depth; }
