// The valve models and containers free the objects they own.
#include "vdiparts/ArmaturContainer.h"

#include <memory>

#include <corebase/DataTree.h>

namespace vxVDIArmaturen {

vxArmaturenModell::~vxArmaturenModell() {
  for (vxArmatur* a : m_armaturen) delete a;
}

}  // namespace vxVDIArmaturen

RnArmaturContainer::~RnArmaturContainer() {
  for (auto* m : m_local) delete m;
  for (auto* m : m_global) delete m;
}

namespace vxVDIArmaturen {

CString vxArmaturenModell::writeToString(const CString& key) const {
  CNode root(key);
  root.AddLeaf(L"VERSION", m_nVersion);
  root.AddLeaf(L"DATEI", m_sFileName);
  root.AddLeaf(L"TYP", m_sModellTyp);
  root.AddLeaf(L"HERSTELLER", m_sHersteller);
  root.AddLeaf(L"INDEX", m_sIndex);
  root.AddLeaf(L"KATALOG", m_sKatalogId);
  root.AddLeaf(L"DATUM", m_nDatum);
  root.AddLeaf(L"ARMATURTYP", static_cast<int>(m_eTyp));
  CString text;
  root.WriteToString(text, false, false, false);
  return text;
}

bool vxArmaturenModell::readFromString(const CString& text, const CString& key) {
  if (text.IsEmpty()) return false;
  std::unique_ptr<CNode> root(TreeItems::ReadFromString(text, 1));
  if (!root || root->GetName() != key) return false;
  auto leaf = [&root](const wchar_t* name) {
    const CLeaf* l = root->FindLeaf(name);
    return l ? l->GetRawData() : CString();
  };
  auto number = [&root](const wchar_t* name) {
    const CLeaf* l = root->FindLeaf(name);
    return l ? l->GetIntLeafValue(0) : 0;
  };
  m_nVersion = number(L"VERSION");
  m_sFileName = leaf(L"DATEI");
  m_sModellTyp = leaf(L"TYP");
  m_sHersteller = leaf(L"HERSTELLER");
  m_sIndex = leaf(L"INDEX");
  m_sKatalogId = leaf(L"KATALOG");
  m_nDatum = number(L"DATUM");
  m_eTyp = static_cast<en700ArmaturTyp>(number(L"ARMATURTYP"));
  return true;
}

}  // namespace vxVDIArmaturen

void RnArmaturContainer::removeAll() {
  for (auto* m : m_local) delete m;
  for (auto* m : m_global) delete m;
  m_local.clear();
  m_global.clear();
}

TwArmaturContainer& TwArmaturContainer::instance() {
  static TwArmaturContainer container;
  return container;
}
