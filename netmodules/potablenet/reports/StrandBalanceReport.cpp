// Per named strand: the cold- and hot-water flow path with the least remaining pressure, as the
// lines of the pressure-balance form.
#include "reports/StrandBalanceReport.h"

#include <corebase/DataTree.h>
#include <corebase/Translation.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>

#include <cfloat>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/FlowBalances.h"
#include "potablenet/NetTexts.h"
#include "potablenet/PipeTypeTexts.h"
#include "potablenet/Standards.h"
#include "potablenet/UmgebungOrte.h"
#include "reports/ReportFrame.h"

namespace {

// The getMedium() codes split the candidates: 1 competes for the cold path, 2 and 3 for the hot
// path, and a path with another code is left out of both.
constexpr uint32_t kColdPath = 1;
constexpr int kSectionListLimit = 100;
// Under kStdSvgwW3 the pressure left for pipe friction is divided by this share, so 850 Pa is
// printed as 1000 Pa. The gradient per length is computed from the raised value too.
constexpr float kSvgwFrictionShare = 0.85f;

// Running minimum over the paths offered. The comparison is strict, so of equal rests the first
// stays: 300, 120, 120 keeps the second path. A negative rest counts as lower still, and a null
// path after the loop means that no candidate fitted.
struct Winner {
  vxNetFliessweg* path = nullptr;
  float rest = FLT_MAX;
  void offer(vxNetFliessweg* candidate, float remaining) {
    if (remaining < rest) {
      rest = remaining;
      path = candidate;
    }
  }
};

CString Pressure(double pa, vxUnitSetting* unit) { return vxUnits::base2TargetString(pa, unit); }

// The first line names medium, end component and flow path number; the location follows on a line
// of its own if the last section yields one, then the section numbers. Without an end component
// its name stays blank.
CString Heading(vxNetFliessweg& path, bool cold) {
  CString text;
  text.Format(L"%s: %s", GetLeitungstypText(cold ? 1 : 2).GetString(),
              Translate(path.getEndBauteil() ? path.getEndBauteil()->getDisplayName().GetString() : L"").GetString());
  CString number;
  number.Format(Translate(L"Fließweg %d"), static_cast<int>(path.getNumber()));
  text += L", " + number + L"\n";
  CString location;
  if (vxNetTeilstrecke* last = path.lastTeilstrecke())
    if (last->appendLocationText(false, location)) text += location + L"\n";
  return text + GetTeilstreckenNummern(&path, kSectionListLimit);
}

// The form lines of one flow path from the first key on ("11" cold, "28" hot).
void FormLines(CDataTree* n, vxNetFliessweg& path, int firstKey, int standard) {
  CFliesswegBilanz r;
  CString list;
  GetFliesswegBilanz(list, &path, r, -1);
  vxUnitSetting* loss = usDruckVerlust_Pa();
  // Writes one value under the key firstKey + offset. Offsets run from 0 to 16, so the cold path
  // fills 11 to 27 and the hot path 28 to 44; an offset of 17 would make the cold path write into
  // the hot path's first key. Offset 2 is not used, which leaves 13 and 30 unset.
  auto line = [n, firstKey](int offset, const CString& value) {
    CString key;
    key.Format(L"%d", firstKey + offset);
    n->AddValue(key.GetString(), value.GetString());
  };
  line(0, Pressure(r.verfuegbarerDruck, loss));
  line(1, Pressure(r.geodaetischerDruck, loss));
  line(3, Pressure(r.hauptzaehler, loss));
  line(4, Pressure(r.filter, loss));
  line(5, Pressure(r.enthaertung, loss));
  line(6, Pressure(r.dosierung, loss));
  line(7, Pressure(r.wassererwaermer, loss));
  line(8, Pressure(r.apparate, loss));
  line(9, Pressure(r.endDruck, usFliessDruck_Pa()));
  line(10, Pressure(r.pumpe, loss));
  line(11, Pressure(r.getSummeVerluste(), loss));
  line(12, Pressure(r.getVerfuegbarNachVerlusten(), loss));
  line(13, Pressure(r.einzelwiderstaende, loss));
  float friction = r.getVerfuegbarFuerRohrreibung();
  if (standard == kStdSvgwW3) friction /= kSvgwFrictionShare;
  line(14, Pressure(friction, loss));
  // Both media in the display length unit; no gradient without length.
  line(15, vxUnits::base2TargetString(r.laenge, usLeitungslaenge_m()));
  const double length = vxUnits::base2TargetVal(r.laenge, usLeitungslaenge_m());
  // Friction is still in Pa at this point, so the quotient is converted like any other loss: 5000
  // Pa over a length of 25 gives 200 Pa, shown in the loss unit. A zero length prints a dash
  // instead of dividing.
  line(16, length > 0.0 ? Pressure(friction / length, loss) : CString(L"-"));
}

}  // namespace

bool IsFliesswegNameAvailable() {
  const C1988Config* settings = GetModuleSettings();
  const UmgebungOrtListe* strands = GetUmgebungOrtListe(kOrtStraenge);
  return IsNetReportAvailable() && settings && settings->networkState >= 2 && strands && !strands->empty();
}

void BuildStrandBalanceReport(vxNetAnlage* installation, CDataTree* node, int) {
  if (!installation || !node) return;
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : kStdDin1988_300;
  // The installation node is added before strands and network are checked, so without them the
  // report still holds that node, with no strand below it.
  CDataTree* top = AddTwInstallationNode(node, installation, -1, L"STRAENGE");
  const UmgebungOrtListe* strands = GetUmgebungOrtListe(kOrtStraenge);
  vxNetContainer* net = GetNetContainer();
  if (!strands || !net) return;
  const int count = static_cast<int>(strands->size());
  const CString lossUnit = vxUnits::getUnitLabel(usDruckVerlust_Pa());
  for (int i = 0; i < count; ++i) {
    CDataTree* n = top->AddChild(L"STRANG");
    n->AddValue(L"UNIT_L", vxUnits::getUnitLabel(usLeitungslaenge_m()));
    n->AddValue(L"DEINHEIT", lossUnit);
    CString perMetre;
    perMetre.Format(L"%s/%s", lossUnit.GetString(), vxTranslation::TranslateUnits(L"m").GetString());
    n->AddValue(L"DEINHEITM", perMetre);
    CString name = GetStrangName(i);
    if (name.IsEmpty()) name = Translate(L"Unbenannt");
    n->AddValue(L"STRANGNAME", (Translate(L"Hydraulisch ungünstigster Fließweg im Strang:") + L" " + name).GetString(),
                L"%s");
    Winner cold, hot;
    vxNetFliesswegIterator paths(net, 0);
    for (vxNetFliessweg* path = paths.first(); path; path = paths.next()) {
      vxNetTeilstrecke* first = path->getTeilstreckenCount() > 0 ? path->getTeilstreckeAt(0) : nullptr;
      vxNetTeilstrecke* last = path->lastTeilstrecke();
      if (!first || first->getTeilnetzTiefe() != 0 || !path->hasEndBauteil() || !last) continue;
      // pipeRunIndex counts strands from 1 while i counts from 0: the strand with i = 2 takes the
      // paths whose last section carries 3.
      if (last->getSectionValues().pipeRunIndex != i + 1) continue;
      const float rest = path->getDruckbilanz().getRestdruck();
      if (path->getMedium() == kColdPath)
        cold.offer(path, rest);
      else if (path->getMedium() == 2 || path->getMedium() == 3)
        hot.offer(path, rest);
    }
    // A strand without a fitting path keeps its name and units but gets neither heading nor form
    // lines for that medium.
    if (cold.path) {
      n->AddValue(L"TW", Heading(*cold.path, true).GetString(), L"%s");
      FormLines(n, *cold.path, 11, standard);
    }
    if (hot.path) {
      n->AddValue(L"TWW", Heading(*hot.path, false).GetString(), L"%s");
      FormLines(n, *hot.path, 28, standard);
    }
  }
}
