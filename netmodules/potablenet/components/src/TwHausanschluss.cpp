// Stub bodies until the class is built.
#include "netmodel/TwHausanschluss.h"

#include <new>

#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"

TwHausanschluss::TwHausanschluss(const CString& id, int32_t typeCode) : TwAnlagenStart(id, typeCode) {}
vxNetBauteil* TwHausanschluss::create(const CString& id) { return new (std::nothrow) TwHausanschluss(id); }
int32_t TwHausanschluss::calculate() { return 99; }
bool TwHausanschluss::readXData(vxDbXDataFiler& filer) { return vxNetBauteil::readXData(filer); }
bool TwHausanschluss::writeBauteilXData(vxDbXDataFiler& filer) { return vxNetBauteil::writeBauteilXData(filer); }
bool TwHausanschluss::readParameterValues() { return false; }
bool TwHausanschluss::fillLabelAttribute(vxAttribute& attribute) {
  return TwBauteilFrame::fillLabelAttribute(attribute);
}
CString TwHausanschluss::getLabelElementKey() const { return CString(); }
bool TwHausanschluss::setTecData(vxNetTecData* tecData) { return TwBauteilFrame::setTecData(tecData); }
void TwHausanschluss::setDefaults() { TwBauteilFrame::setDefaults(); }
INT_PTR TwHausanschluss::showPropertiesDialog(CWnd*) { return ShowDialogNotAvailable(*this); }
bool TwHausanschluss::readLegacyXData() { return false; }
SDim* TwHausanschluss::getConnectionDimension(vxNetBauteil* n) { return TwBauteilFrame::getConnectionDimension(n); }
int16_t TwHausanschluss::assignDimension() { return TwBauteilFrame::assignDimension(); }
int32_t TwHausanschluss::getDimensionText(CString& text) const { return FormatDimensionText(m_dimension.DN, text); }
CLabelInfoArmaturList& TwHausanschluss::getLabelElements() {
  static CLabelInfoArmaturList list;
  return list;
}
double TwHausanschluss::getOutletPressure() const { return versorgungsdruck; }
