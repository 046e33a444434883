// The shared parts of the elbow and the transition.
#include "GasFittings.h"

#include <corebase/vxAttribute.h>
#include <PipeTab/DimTab.h>

#include "gaspipe/GasNetUtils.h"
#include "netmodel/vxGasArmaturen.h"
#include "gaspipe/GasReportLevels.h"

// Resolves the first reference table named by the pipe table; the index depends on the pipe
// system, not on the fitting itself.
int ZetaTableOf(const vxNetBauteilGasExt& ext) {
  const DimTabClass* table = ext.getPipeTable();
  return table ? GetZetaTableIndex(table->m_sRefTab1) : 0;
}

std::vector<GasLabelRow> FittingLabelRows() {
  return {{true, 0, L"VX_GS_ELEMENT_NAME", L"@Label@Bezeichnung"},
          {true, 36, L"VX_GS_ELEMENT_NUMBER", L"@Label@Bauteil-Nr."},
          {true, 5, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Druckverlust"},
          {false, 23, L"VX_GS_LENGTH_EQUIVALENT_PIPE", L"@Label@Äquivalente Rohrlänge"},
          {false, 14, L"VX_GS_ZETA", L"@Label@Zeta"}};
}

bool FillFittingLabel(vxNetBauteil& part, const GasPressureLossResult& result, double zeta, vxAttribute& attribute) {
  // Zeta is answered here from the caller's value, so the elbow and the transition can each pass
  // their own.
  const CString& key = attribute.key;
  if (key == L"VX_GS_ZETA") {
    attribute.setDouble(zeta, 22003, 1);
    return true;
  }
  // These short codes are refused before the common filler sees them; without this return it would
  // be asked to answer them for fittings too.
  if (key == L"KBZ" || key == L"DN" || key == L"DPG" || key == L"L_Z" || key == L"ZTA" || key == L"VX_GS_ELEMENT_DN")
    return false;
  return FillGasCommonLabel(part, result, 0, attribute);
}

// The connection articles are read from the part at the time of the call, so the text follows the
// connection texts that the material determination assigns.
CString FittingBillText(const vxNetBauteil& part, int passive, double operatingPressure) {
  return BuildGasDescription(part.getTecName(), CStringArray(), passive, operatingPressure,
                             GetConnectionArticlesText(&part));
}

void ReportFittingArrangement(vxNetBauteil& part, const wchar_t* title, const wchar_t* text) {
  ReportGasWarning(part, kGasLevelDesignCheck, title, text);
}

// Null for an open connection, and also when the neighbour's owner is no gas section, because the
// cast then fails.
vxGasTeilstrecke* GetSectionAtConnection(const vxNetBauteil& component, int index) {
  vxNetBauteil* n = nullptr;
  if (!component.getConnectedBauteil(index, n) || !n) return nullptr;
  return dynamic_cast<vxGasTeilstrecke*>(n->getOwnerTeilstrecke());
}
