// Project transactions of the CAD host, nested per kind; the host sees the
// outermost start and end of each kind only.
#include "netframework/ProjectTransaction.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/ModuleFunctions.h"
#include "netframework/NetModule.h"

namespace {

int g_plain = 0;
int g_groups = 0;

int& counterOf(bool group) { return group ? g_groups : g_plain; }

}  // namespace

CProjectTransaction::CProjectTransaction(int endMode, bool group) {
  // In Revit a group is never opened inside a plain transaction.
  if (group && g_plain > 0 && IsRevitHost()) group = false;
  m_group = group;
  m_active = true;
  m_endMode = endMode;
  int& counter = counterOf(m_group);
  if (++counter != 1) return;
  CADWrapper* cad = CadInterface::Get();
  const CString step = m_group ? L"startProjectTransGroup" : L"startProjectTrans";
  if (!cad || !cad->runHostTransaction(step, 1))
    ShowModuleMessageBox(L"Unkown-Error: Transaction-Failure!", MB_OK | MB_ICONINFORMATION, CString());
}

CProjectTransaction::~CProjectTransaction() { end(m_endMode, 1); }

CProjectTransaction* CProjectTransaction::beginGroup(int endMode) { return new CProjectTransaction(endMode, true); }

void CProjectTransaction::end(int mode, int hostFlag) {
  if (!m_active) return;
  m_active = false;
  int& counter = counterOf(m_group);
  if (--counter != 0) return;
  const wchar_t* step = nullptr;
  if (mode == 0)
    step = m_group ? L"commitProjectTransGroup" : L"commitProjectTrans";
  else if (mode == 1)
    step = m_group ? L"rollBackProjectTransGroup" : L"rollBackProjectTrans";
  if (!step) return;
  if (CADWrapper* cad = CadInterface::Get()) cad->runHostTransaction(step, hostFlag);
}

int CProjectTransaction::plainDepth() { return g_plain; }
int CProjectTransaction::groupDepth() { return g_groups; }
