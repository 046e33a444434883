// Stub bodies until the class is built.
#include "netmodel/TwTStueck.h"

#include <new>

#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"

TwTStueck::TwTStueck(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}
vxNetBauteil* TwTStueck::create(const CString& id) { return new (std::nothrow) TwTStueck(id); }
int32_t TwTStueck::calculate() { return 99; }
void TwTStueck::prepareCalculation() {}
bool TwTStueck::readXData(vxDbXDataFiler& filer) { return vxNetBauteil::readXData(filer); }
bool TwTStueck::writeBauteilXData(vxDbXDataFiler& filer) { return vxNetBauteil::writeBauteilXData(filer); }
bool TwTStueck::readParameterValues() { return false; }
bool TwTStueck::fillLabelAttribute(vxAttribute& attribute) { return TwBauteilFrame::fillLabelAttribute(attribute); }
CString TwTStueck::getLabelElementKey() const { return CString(); }
bool TwTStueck::setTecData(vxNetTecData* tecData) { return TwBauteilFrame::setTecData(tecData); }
void TwTStueck::setDefaults() { TwBauteilFrame::setDefaults(); }
INT_PTR TwTStueck::showPropertiesDialog(CWnd*) { return ShowDialogNotAvailable(*this); }
bool TwTStueck::readLegacyXData() { return false; }
SDim* TwTStueck::getConnectionDimension(vxNetBauteil* n) { return TwBauteilFrame::getConnectionDimension(n); }
int16_t TwTStueck::assignDimension() { return TwBauteilFrame::assignDimension(); }
int32_t TwTStueck::getDimensionText(CString& text) const { return FormatDimensionText(m_dimension.DN, text); }
bool TwTStueck::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  return vxNetBauteil::addBillOfMaterials(list, materialList, quantity);
}
bool TwTStueck::getConnectionDimensions(CArray<int32_t, int32_t>&) { return true; }
CLabelInfoArmaturList& TwTStueck::getLabelElements() {
  static CLabelInfoArmaturList list;
  return list;
}
void TwTStueck::determineZetaValues() {}
void TwTStueck::getRefLengths(double& branch, double& transit, bool) { branch = transit = 0.0; }
void TwTStueck::assignRefLengths() {}
TeeFlowCase GetTeeFlowCase(const vxNetBauteil&, bool) { return TeeFlowCase::kUnknown; }
int32_t FormatTeeDimensionText(int32_t dn0, int32_t, int32_t, CString& text) { return FormatDimensionText(dn0, text); }
