// The installation's additional material: kept with its first heat source, listed in the bill.
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/StListe.h>
#include <netframework/BomArticles.h>
#include <netframework/MatHelpers.h>
#include <netframework/NetModule.h>

#include "heatnet/HeatModule.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"

namespace {

// Both the load and the store pass this kind with the source's id; the two calls have to agree for
// the text to be found again.
constexpr int kObjectSaveKind = 4;

// The name follows the net kind at the time of the call, so material stored under kind 1 is not
// found by a load under another kind.
const wchar_t* VariableName() { return GetHzNetKind() == 1 ? L"KA_ZUSATZMATERIAL" : L"HZ_ZUSATZMATERIAL"; }

CADWrapper::enModuletype ModuleNumber() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

}  // namespace

// Without a first source the held material stays as it is; with one it is cleared first, so a
// missing id, CAD or variable leaves it empty.
void vxNetAnlage::loadAdditionalMaterial() {
  if (m_sources.GetSize() == 0 || !m_sources[0]) return;
  m_additionalMaterial.clear();
  CADWrapper* cad = CadInterface::Get();
  CString text;
  if (!cad || m_sources[0]->getId().IsEmpty() ||
      !cad->getObjectStringVariable(ModuleNumber(), VariableName(), text, kObjectSaveKind, m_sources[0]->getId()))
    return;
  m_additionalMaterial.fromString(text);
}

// False means nothing was stored: no first source, no id yet, no CAD, or the CAD call answered 0.
bool vxNetAnlage::storeAdditionalMaterial() const {
  if (m_sources.GetSize() == 0 || !m_sources[0] || m_sources[0]->getId().IsEmpty()) return false;
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->storeObjectStringVariable(ModuleNumber(), VariableName(), m_additionalMaterial.toString(),
                                               kObjectSaveKind, m_sources[0]->getId()) != 0;
}

int vxNetAnlage::addAdditionalMaterialLines(StListeClass& list) const {
  return m_additionalMaterial.addBillLines(list);
}
