// Stub bodies until the class is built.
#include "netmodel/TwDose.h"

#include <new>

#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"

TwDose::TwDose(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}
vxNetBauteil* TwDose::create(const CString& id) { return new (std::nothrow) TwDose(id); }
int32_t TwDose::calculate() { return 99; }
void TwDose::calculatePressureLoss() {}
void TwDose::prepareCalculation() {}
bool TwDose::readXData(vxDbXDataFiler& filer) { return vxNetBauteil::readXData(filer); }
bool TwDose::writeBauteilXData(vxDbXDataFiler& filer) { return vxNetBauteil::writeBauteilXData(filer); }
bool TwDose::readParameterValues() { return false; }
bool TwDose::fillLabelAttribute(vxAttribute& attribute) { return TwBauteilFrame::fillLabelAttribute(attribute); }
CString TwDose::getLabelElementKey() const { return CString(); }
bool TwDose::setTecData(vxNetTecData* tecData) { return TwBauteilFrame::setTecData(tecData); }
void TwDose::setDefaults() { TwBauteilFrame::setDefaults(); }
INT_PTR TwDose::showPropertiesDialog(CWnd*) { return ShowDialogNotAvailable(*this); }
bool TwDose::readLegacyXData() { return false; }
SDim* TwDose::getConnectionDimension(vxNetBauteil* n) { return TwBauteilFrame::getConnectionDimension(n); }
int16_t TwDose::assignDimension() { return TwBauteilFrame::assignDimension(); }
int32_t TwDose::getDimensionText(CString& text) const { return FormatDimensionText(m_dimension.DN, text); }
bool TwDose::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  return vxNetBauteil::addBillOfMaterials(list, materialList, quantity);
}
CLabelInfoArmaturList& TwDose::getLabelElements() {
  static CLabelInfoArmaturList list;
  return list;
}
void TwDose::bestimmeZeta() {}
int16_t TwDose::leseEinbauart() { return 0; }
bool TwDose::schreibeEinbauart() { return true; }
std::vector<Einbauart>& GetEinbauarten() {
  static std::vector<Einbauart> list;
  return list;
}
void LoadEinbauarten() {}
