// The batch entry that lists the radiators of the captured network: room, design values, the
// balancing's pressure and kv, valves with their settings, authority and the radiator's reports.
#include <netframework/ResultFiles.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzCapture.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzHeizkoerper.h"

namespace {

CString RadiatorListingText() {
  CString text;
  CHzRodevuze* network = GetHzNetwork();
  if (!network) return L"Kein Netz erfasst.\r\n";
  const vxNetBauteilArray& consumers = network->getConsumers();
  int count = 0;
  for (INT_PTR i = 0; i < consumers.GetSize(); ++i) {
    const auto* r = dynamic_cast<const HzHeizkoerper*>(consumers[i]);
    if (!r) continue;
    ++count;
    const HkDesignValues& d = r->design();
    CString room = r->radiatorData.getRoomText();
    room.Replace(L"\n", L" ");
    CString valve, fitting, s1, s2;
    r->getValveDescription(valve, true);
    r->getValveDescription(fitting, false);
    r->getValveSettingText(s1, true);
    r->getValveSettingText(s2, false);
    valve.Replace(L"\n", L" ");
    fitting.Replace(L"\n", L" ");
    CString authority = L"-";
    if (r->getAuthorityPercent() >= 0) authority.Format(L"%d %%", r->getAuthorityPercent());
    CString line;
    line.Format(
        L"HK %d %s: Raum \"%s\"%s\r\n  Q = %.0f W, m = %.2f kg/h, dp(Drossel) = %.0f Pa, kv(erf) = %.4f m³/h\r\n"
        L"  THKV: %s, Voreinstellung \"%s\", kv = %.4f m³/h\r\n  %s: %s, Einstellung \"%s\", kv = %.4f m³/h\r\n"
        L"  Autorität: %s\r\n",
        r->getNumber(), r->getDisplayName().GetString(), room.GetString(),
        IsHzDesignFromAttributes(*r) ? L" (aus Attributen)" : L"", d.heatRate, d.massFlow, r->throttlePressure,
        r->kvRequired, valve.GetString(), s1.GetString(), r->kvThermostatic,
        r->designHeating.singlePipe ? L"EAV" : L"RLV", fitting.GetString(), s2.GetString(), r->kvReturn,
        authority.GetString());
    text += line;
    if (vxReportUtil* reports = network->getReports())
      for (INT_PTR k = 0; k < reports->GetSize(); ++k)
        if (reports->GetAt(k)->component == r) text += L"  Bericht: " + reports->GetAt(k)->title + L"\r\n";
  }
  CString head;
  head.Format(L"Heizkörper: %d\r\n", count);
  return head + text;
}

}  // namespace

// Writes "Heizkoerper_Heizung.txt" (UTF-16) into the folder for the network the last capture
// made. True when the file was written.
extern "C" __attribute__((visibility("default"))) bool HzRadiatorsForBatch(const wchar_t* folder) {
  if (!folder) return false;
  return WriteModuleTextFile(HzBatchFilePath(folder, L"Heizkoerper_Heizung.txt"), RadiatorListingText());
}
