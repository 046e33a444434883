#include "netframework/ElementSnapshot.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"
#include "netframework/vxNetObject.h"
#include "netframework/vxResbufList.h"

namespace {

constexpr const wchar_t* kAttrData = L"VX_ATTR_DATA";
constexpr int kObjectSaveKind = 4;

CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

}  // namespace

bool ElementHoldsAttributeData(const CString& handle) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || handle.IsEmpty()) return false;
  CString text;
  return cad->getObjectStringVariable(ModuleType(), kAttrData, text, kObjectSaveKind, handle) != 0;
}

CElementSnapshot::CElementSnapshot(std::vector<Vexaro::FilerType> kinds) : m_kinds(std::move(kinds)) {}
CElementSnapshot::~CElementSnapshot() = default;

void CElementSnapshot::take(const CString& handle) {
  if (handle.IsEmpty() || m_states.count(handle.GetString())) return;
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  State& state = m_states[handle.GetString()];
  for (Vexaro::FilerType kind : m_kinds) {
    Record record;
    record.app = GetXDataAppName(kind);
    record.data = std::make_unique<vxResbufList>();
    record.present = cad->getXData(handle, *record.data, record.app);
    state.records.push_back(std::move(record));
  }
  state.hadAttributes =
      cad->getObjectStringVariable(ModuleType(), kAttrData, state.attributes, kObjectSaveKind, handle) != 0;
}

void CElementSnapshot::restore() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  for (auto& [handle, state] : m_states) {
    const CString id(handle.c_str());
    for (Record& record : state.records) {
      if (record.present) {
        cad->setXData(id, *record.data);
      } else {
        vxResbufList empty;
        empty.AddString(kXdAppName, record.app);
        cad->setXData(id, empty);
      }
    }
    cad->storeObjectStringVariable(ModuleType(), kAttrData, state.hadAttributes ? state.attributes : CString(),
                                   kObjectSaveKind, id);
  }
}
