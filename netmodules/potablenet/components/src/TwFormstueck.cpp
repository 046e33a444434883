// Stub bodies until the class is built.
#include "netmodel/TwFormstueck.h"

#include <new>

#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"

TwFormstueck::TwFormstueck(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}
vxNetBauteil* TwFormstueck::create(const CString& id) { return new (std::nothrow) TwFormstueck(id); }
int32_t TwFormstueck::calculate() { return 99; }
void TwFormstueck::calculatePressureLoss() {}
bool TwFormstueck::readXData(vxDbXDataFiler& filer) { return vxNetBauteil::readXData(filer); }
bool TwFormstueck::writeBauteilXData(vxDbXDataFiler& filer) { return vxNetBauteil::writeBauteilXData(filer); }
bool TwFormstueck::readParameterValues() { return false; }
bool TwFormstueck::fillLabelAttribute(vxAttribute& attribute) { return TwBauteilFrame::fillLabelAttribute(attribute); }
CString TwFormstueck::getLabelElementKey() const { return CString(); }
bool TwFormstueck::setTecData(vxNetTecData* tecData) { return TwBauteilFrame::setTecData(tecData); }
void TwFormstueck::setDefaults() { TwBauteilFrame::setDefaults(); }
INT_PTR TwFormstueck::showPropertiesDialog(CWnd*) { return ShowDialogNotAvailable(*this); }
bool TwFormstueck::readLegacyXData() { return false; }
SDim* TwFormstueck::getConnectionDimension(vxNetBauteil* n) { return TwBauteilFrame::getConnectionDimension(n); }
int16_t TwFormstueck::assignDimension() { return TwBauteilFrame::assignDimension(); }
int32_t TwFormstueck::getDimensionText(CString& text) const { return FormatDimensionText(m_dimension.DN, text); }
bool TwFormstueck::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  return vxNetBauteil::addBillOfMaterials(list, materialList, quantity);
}
bool TwFormstueck::getConnectionDimensions(CArray<int32_t, int32_t>&) { return true; }
CLabelInfoArmaturList& TwFormstueck::getLabelElements() {
  static CLabelInfoArmaturList list;
  return list;
}
void TwFormstueck::setSubtypeFromText(const CString&) {}
void TwFormstueck::determineZeta() {}
double TwFormstueck::getRefLength(bool) { return 0.0; }
int32_t TwFormstueck::getEffectiveMode() const { return mode; }
int TwFormstueck::getModeIndex() const { return 0; }
int32_t TwFormstueck::modeFromIndex(int, const CZetaWert&, double) { return 0; }
