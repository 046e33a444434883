// Stub bodies until the class is built.
#include "netmodel/TwVerteiler.h"

#include <new>

#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"

TwVerteiler::TwVerteiler(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}
vxNetBauteil* TwVerteiler::create(const CString& id) { return new (std::nothrow) TwVerteiler(id); }
int32_t TwVerteiler::calculate() { return 99; }
void TwVerteiler::calculatePressureLoss() {}
void TwVerteiler::prepareCalculation() {}
bool TwVerteiler::readXData(vxDbXDataFiler& filer) { return vxNetBauteil::readXData(filer); }
bool TwVerteiler::writeBauteilXData(vxDbXDataFiler& filer) { return vxNetBauteil::writeBauteilXData(filer); }
bool TwVerteiler::readParameterValues() { return false; }
bool TwVerteiler::fillLabelAttribute(vxAttribute& attribute) { return TwBauteilFrame::fillLabelAttribute(attribute); }
CString TwVerteiler::getLabelElementKey() const { return CString(); }
bool TwVerteiler::setTecData(vxNetTecData* tecData) { return TwBauteilFrame::setTecData(tecData); }
void TwVerteiler::setDefaults() { TwBauteilFrame::setDefaults(); }
INT_PTR TwVerteiler::showPropertiesDialog(CWnd*) { return ShowDialogNotAvailable(*this); }
bool TwVerteiler::readLegacyXData() { return false; }
SDim* TwVerteiler::getConnectionDimension(vxNetBauteil* n) { return TwBauteilFrame::getConnectionDimension(n); }
int16_t TwVerteiler::assignDimension() { return TwBauteilFrame::assignDimension(); }
int32_t TwVerteiler::getDimensionText(CString& text) const { return FormatDimensionText(m_dimension.DN, text); }
bool TwVerteiler::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  return vxNetBauteil::addBillOfMaterials(list, materialList, quantity);
}
CLabelInfoArmaturList& TwVerteiler::getLabelElements() {
  static CLabelInfoArmaturList list;
  return list;
}
void TwVerteiler::determineZeta() {}
void TwVerteiler::findPartnerManifold(TwVerteiler*& first, TwVerteiler*& second) {
  first = this;
  second = nullptr;
}
