// The balancing valves that older drawings kept in "TW_STRV" and "TW_TSTRV",
// taken over as valve models of the drinking-water valve catalogue; the next
// save of the settings writes them in the current form.
#pragma once

class vxARMATUR;
class vxArmaturSTRV;
class vxArmaturTSTRV;
namespace vxVDIArmaturen {
class vxArmatur;
class vxArmaturDross;
class vxArmaturThermoDross;
}  // namespace vxVDIArmaturen

// Appends one model per legacy model to the valve container; false when
// both legacy containers are empty. A pair that is not a number is skipped
// and logged.
bool ImportLegacyBalancingValves();
void ConvertLegacyBalancingValve(vxVDIArmaturen::vxArmatur& valve, const vxARMATUR& legacy);
// One kv curve: x the setting, y the kv value, in the legacy order.
void BuildLegacyKvCurve(vxVDIArmaturen::vxArmaturDross* valve, const vxArmaturSTRV* legacy);
// One setting curve per setting record: x the temperature, y the kv value.
void BuildLegacySettingCurves(vxVDIArmaturen::vxArmaturThermoDross* valve, const vxArmaturTSTRV* legacy);
