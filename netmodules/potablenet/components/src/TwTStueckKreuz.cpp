// Stub bodies until the class is built.
#include "netmodel/TwTStueck.h"

#include <new>

#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"

TwTStueckKreuz::TwTStueckKreuz(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}
vxNetBauteil* TwTStueckKreuz::create(const CString& id) { return new (std::nothrow) TwTStueckKreuz(id); }
int32_t TwTStueckKreuz::calculate() { return 99; }
void TwTStueckKreuz::prepareCalculation() {}
bool TwTStueckKreuz::readXData(vxDbXDataFiler& filer) { return vxNetBauteil::readXData(filer); }
bool TwTStueckKreuz::writeBauteilXData(vxDbXDataFiler& filer) { return vxNetBauteil::writeBauteilXData(filer); }
bool TwTStueckKreuz::readParameterValues() { return false; }
bool TwTStueckKreuz::fillLabelAttribute(vxAttribute& attribute) {
  return TwBauteilFrame::fillLabelAttribute(attribute);
}
CString TwTStueckKreuz::getLabelElementKey() const { return CString(); }
bool TwTStueckKreuz::setTecData(vxNetTecData* tecData) { return TwBauteilFrame::setTecData(tecData); }
void TwTStueckKreuz::setDefaults() { TwBauteilFrame::setDefaults(); }
INT_PTR TwTStueckKreuz::showPropertiesDialog(CWnd*) { return ShowDialogNotAvailable(*this); }
SDim* TwTStueckKreuz::getConnectionDimension(vxNetBauteil* n) { return TwBauteilFrame::getConnectionDimension(n); }
int16_t TwTStueckKreuz::assignDimension() { return TwBauteilFrame::assignDimension(); }
int32_t TwTStueckKreuz::getDimensionText(CString& text) const { return FormatDimensionText(m_dimension.DN, text); }
bool TwTStueckKreuz::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  return vxNetBauteil::addBillOfMaterials(list, materialList, quantity);
}
bool TwTStueckKreuz::getConnectionDimensions(CArray<int32_t, int32_t>&) { return true; }
CLabelInfoArmaturList& TwTStueckKreuz::getLabelElements() {
  static CLabelInfoArmaturList list;
  return list;
}
void TwTStueckKreuz::determineZetaValues() {}
