// Stub bodies until the class is built.
#include "netmodel/TwStrangeingang.h"

#include <new>

#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"

TwStrangeingang::TwStrangeingang(const CString& id, int32_t typeCode) : TwAnlagenStart(id, typeCode) {}
vxNetBauteil* TwStrangeingang::create(const CString& id) { return new (std::nothrow) TwStrangeingang(id); }
int32_t TwStrangeingang::calculate() { return 99; }
void TwStrangeingang::prepareCalculation() {}
int TwStrangeingang::queryValue(int, void*, int) { return 0; }
bool TwStrangeingang::readXData(vxDbXDataFiler& filer) { return vxNetBauteil::readXData(filer); }
bool TwStrangeingang::writeBauteilXData(vxDbXDataFiler& filer) { return vxNetBauteil::writeBauteilXData(filer); }
bool TwStrangeingang::readParameterValues() { return false; }
bool TwStrangeingang::fillLabelAttribute(vxAttribute& attribute) {
  return TwBauteilFrame::fillLabelAttribute(attribute);
}
CString TwStrangeingang::getLabelElementKey() const { return CString(); }
bool TwStrangeingang::setTecData(vxNetTecData* tecData) { return TwBauteilFrame::setTecData(tecData); }
void TwStrangeingang::setDefaults() { TwBauteilFrame::setDefaults(); }
INT_PTR TwStrangeingang::showPropertiesDialog(CWnd*) { return ShowDialogNotAvailable(*this); }
bool TwStrangeingang::readLegacyXData() { return false; }
SDim* TwStrangeingang::getConnectionDimension(vxNetBauteil* n) { return TwBauteilFrame::getConnectionDimension(n); }
int16_t TwStrangeingang::assignDimension() { return TwBauteilFrame::assignDimension(); }
int32_t TwStrangeingang::getDimensionText(CString& text) const { return FormatDimensionText(m_dimension.DN, text); }
CLabelInfoArmaturList& TwStrangeingang::getLabelElements() {
  static CLabelInfoArmaturList list;
  return list;
}
CString TwStrangeingang::getAnlagenName() const { return TwAnlagenStart::getAnlagenName(); }
bool TwStrangeingang::isZirkulationseingang() const { return false; }
