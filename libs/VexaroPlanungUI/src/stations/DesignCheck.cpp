// The station's design check: characteristic choice by temperatures, the
// operating point on the curve, the booster heater, the summary's pressure
// losses and the floor-heating findings.
#include "VexaroPlanungUI/stations/DesignCheck.h"

#include <afxwin.h>

#include <algorithm>
#include <cmath>

#include "VexaroPlanungUI/App.h"
#include "corebase/Translation.h"
#include "MatCells.h"
#include "matdb/matdb.h"
#include "netcommon/Wasser.h"

namespace WoSt {

using namespace cells;

namespace {

constexpr double kEps = 1e-10;
constexpr double kMinPerHourPerLitresPerM3 = 60.0 / 1000.0;  // l/min -> m³/h

bool Ge(double a, double b) { return a > b || std::fabs(a - b) <= kEps; }
bool Lt(double a, double b) { return b > a && std::fabs(a - b) > kEps; }

CString Unit(const wchar_t* unit) { return vxTranslation::TranslateUnits(unit); }

CString Fmt(const CString& format, double a) {
  CString s;
  s.Format(format.GetString(), a);
  return s;
}

// Index of the chosen entry, or -1.
int ChooseEntry(const std::vector<tAnsatzKennlinieItem>& list, int V, int K, int W, int heater) {
  const int n = static_cast<int>(list.size());
  int i = -1;
  for (int x = 0; x < n; ++x)
    if (list[x].tVL == V || (V < list[x].tVL && list[x].tVL - V < 5.0)) {
      i = x;
      break;
    }
  int j = -1;
  if (i >= 0)
    for (int x = i; x < n; ++x)
      if (Ge(list[x].tK, K)) {
        j = x;
        break;
      }
  int k = -1;
  if (j >= 0)
    for (int x = j; x < n; ++x)
      if (Ge(list[x].tW, W)) {
        k = x;
        break;
      }
  if (k >= 0 && list[k].curve != 0) return k;
  if (heater > 0 && i >= 0 && j >= 0 && list[j].tVL == list[i].tVL) {
    int last = -1;
    for (int x = j; x < n; ++x)
      if (list[x].tVL == list[i].tVL) last = x;
    if (last >= 0 && list[last].curve != 0) return last;
  }
  return -1;
}

}  // namespace

bool ReadCharacteristics(const tCatalog& cat, const tStation& st, std::vector<tAnsatzKennlinieItem>& list,
                         TableHandle& curves, CString& missingTable) {
  list.clear();
  curves = 0;
  CString key;
  matdbGetKeyText(static_cast<MATHANDLE>(st.exchangerRef), key);
  CString name;
  name.Format(L"Ansatz_Kennlinien.%s", key.GetString());
  MATHANDLE table = 0;
  if (!cat.exchangers || key.IsEmpty() || matdbFindNode(cat.exchangers, name, table) != MATDB_OK) {
    missingTable.Format(L"Tabelle %s fehlt!", name.GetString());
    return false;
  }
  MATHANDLE c = 0;
  if (matdbFindNode(table, L"Kennlinien", c) != MATDB_OK) {
    missingTable.Format(L"Tabelle %s.%s fehlt!", name.GetString(), L"Kennlinien");
    return false;
  }
  curves = c;
  MATHANDLE row = 0;
  if (matdbGetFirstRow(table, row) == MATDB_OK) {
    while (row) {
      tAnsatzKennlinieItem item;
      item.curve = row;
      item.tVL = Num(table, row, 0);
      item.tK = Num(table, row, 1);
      item.tW = Num(table, row, 2);
      list.push_back(item);
      MATHANDLE next = 0;
      if (matdbGetNextRow(table, row, next) != MATDB_OK) break;
      row = next;
    }
  }
  std::stable_sort(list.begin(), list.end(), [](const tAnsatzKennlinieItem& a, const tAnsatzKennlinieItem& b) {
    if (a.tVL != b.tVL) return a.tVL < b.tVL;
    if (a.tK != b.tK) return a.tK < b.tK;
    return a.tW < b.tW;
  });
  return true;
}

std::vector<tKennlinieItem> ReadCurve(TableHandle curves, TableHandle curve) {
  std::vector<tKennlinieItem> points;
  for (int sub = 0;; ++sub) {
    float flow = 0;
    if (matdbReadCellFloat(flow, curves, curve, sub, 0) != MATDB_OK) break;
    tKennlinieItem p;
    p.flow = flow;
    p.primaryFlow = Num(curves, curve, 1, sub);
    p.tRL = Num(curves, curve, 2, sub);
    points.push_back(p);
  }
  return points;
}

// Checks a flat station of the catalogue against the hot-water and heating demand: its characteristic
// curves read, the operating point and mode found, the floor heating's range and the meters shown.
tDesignResult CheckStation(const tCatalog* cat, const tStation& st, const tReqTw& req, tReqHz& hz,
                           const tMeter& /*heatMeter*/, const tMeter& waterMeter) {
  tDesignResult r;
  r.design = req;
  if (!cat || !st.valid) return r;
  r.checked = true;
  r.showHeatMeter = st.heatMeter == 1;
  r.showWaterMeter = st.waterMeter == 1;

  std::vector<tAnsatzKennlinieItem> list;
  TableHandle curves = 0;
  CString missing;
  if (!ReadCharacteristics(*cat, st, list, curves, missing)) {
    AfxMessageBox(missing, MB_ICONERROR);
    return r;
  }
  const TableHandle row = static_cast<TableHandle>(st.dataRow);
  if (cat->data) {
    hz.tempMin = Int(cat->data, row, 21);
    hz.tempMax = Int(cat->data, row, 22);
    hz.enabled = hz.tempMin >= 1 && hz.tempMax >= 1;
    r.fbhEnabled = hz.enabled != 0;
  }
  const int V = static_cast<int>(req.tVL), K = static_cast<int>(req.tK), W = static_cast<int>(req.tW);
  const int heater = cat->data ? Int(cat->data, row, 25) : 0;
  const float F = static_cast<float>(req.GetDrawOffRate());
  double P = 0;
  bool toDisplay = false;  // an error that skips the summary and floor heating

  if (list.empty()) {
    // Nothing to choose from: the data set is unusable.
    r.error = L"Heat exchanger dataset is not available!";
    toDisplay = true;
  }
  int chosen = toDisplay ? -1 : ChooseEntry(list, V, K, W, heater);
  if (!toDisplay && chosen < 0) {
    if (list.back().tVL < V)
      r.error = Fmt(planung::Tr("Die Vorlauftemperatur reicht nicht aus. Der größtmögliche Wert beträgt %.0f °C."),
                    list.back().tVL);
    else
      r.error = planung::Tr("Das gewählte Gerät kann für die angegebenen Temperaturen nicht ausgelegt werden.");
    toDisplay = true;
  }
  bool summary = false;
  if (!toDisplay) {
    const tAnsatzKennlinieItem& e = list[chosen];
    const std::vector<tKennlinieItem> pts = ReadCurve(curves, e.curve);
    const int n = static_cast<int>(pts.size());
    int seg = -1;
    for (int i = 0; i + 1 < n; ++i) {
      const bool last = i == n - 2;
      if (Ge(F, pts[i].flow) &&
          (last ? (F < pts[i + 1].flow || std::fabs(F - pts[i + 1].flow) <= kEps) : Lt(F, pts[i + 1].flow))) {
        seg = i;
        break;
      }
    }
    r.design.tK = e.tK;
    r.design.tW = e.tW;
    r.design.tVL = e.tVL;
    if (n == 1) {
      r.design.tRL = pts[0].tRL;
      r.design.primaryFlow = pts[0].primaryFlow;
      r.design.curveFlow = pts[0].flow;
      if (F > pts[0].flow) {
        CString s;
        s.Format(
            planung::Tr(
                "Die Zapfrate von %.2f %s ist zu groß. Der größtmögliche Wert des gewählten Geräts beträgt %.2f %s "
                "bei %.1f %s. Verringern Sie die Zapfrate oder wählen Sie ein größeres Gerät.")
                .GetString(),
            double(F), Unit(L"l/min").GetString(), pts[0].flow, Unit(L"l/min").GetString(), req.tW,
            Unit(L"°C").GetString());
        r.error = s;
        toDisplay = true;
      }
    } else if (seg < 0) {
      r.design = req;
      if (n == 0) {
        r.error = L"Heat exchanger dataset is not available!";
      } else if (F < pts[0].flow) {
        CString s;
        s.Format(planung::Tr("Der Volumenstrom ist zu klein. Der kleinstmögliche Wert beträgt %.2f %s.").GetString(),
                 pts[0].flow, Unit(L"l/min").GetString());
        r.error = s;
      } else {
        CString s;
        s.Format(
            planung::Tr(
                "Die Zapfrate von %.2f %s ist zu groß. Der größtmögliche Wert des gewählten Wärmetauschers beträgt "
                "%.2f %s. Verringern Sie die Zapfrate oder wählen Sie einen größeren Wärmetauscher.")
                .GetString(),
            double(F), Unit(L"l/min").GetString(), pts[n - 1].flow, Unit(L"l/min").GetString());
        r.error = s;
      }
    } else {
      const tKennlinieItem& a = pts[seg];
      const tKennlinieItem& b = pts[seg + 1];
      const double t = (F - a.flow) / (b.flow - a.flow);
      r.design.tRL = a.tRL + (b.tRL - a.tRL) * t;
      r.design.primaryFlow = a.primaryFlow + (b.primaryFlow - a.primaryFlow) * t;
      r.design.curveFlow = pts[n - 1].flow;
      if (e.tW < req.tW && heater > 0) {
        P = (req.tW - e.tW) * planung::Water().SpezWaermeKapazitaet(req.tW) * (r.design.GetDrawOffRate() / 60000.0);
        if (heater < P * 1000) {
          CString s;
          s.Format(
              planung::Tr(
                  "Die maximale elektrische Leistung des Zusatzheizstabs reicht nicht aus. Erforderlich ist %.1f%s.")
                  .GetString(),
              P, Unit(L"kW").GetString());
          r.error = s;
          toDisplay = true;
        }
      } else {
        P = 0;
      }
      summary = !toDisplay;
    }
    // One point within range goes to the floor heating without a summary.
    if (n == 1 && !toDisplay) summary = false;
  }
  r.heaterPower = P;

  if (summary && cat->data) {
    const double Vm = F * kMinPerHourPerLitresPerM3;  // m³/h
    const double kv7 = Num(cat->data, row, 7), kv9 = Num(cat->data, row, 9), kv3 = Num(cat->data, row, 3);
    double tw = Int(cat->data, row, 8) + Int(cat->data, row, 10);
    if (kv7 > 0) tw += (Vm / kv7) * (Vm / kv7) * 1000;
    if (kv9 > 0) tw += (Vm / kv9) * (Vm / kv9) * 1000;
    if (st.waterMeter == 1 && waterMeter.nominalFlow > 0)
      tw += (Vm / waterMeter.nominalFlow) * (Vm / waterMeter.nominalFlow) * waterMeter.pressureLoss;
    double hzLoss = 0;
    const double dpMin = Num(cat->data, row, 18);
    if (dpMin > 0) hzLoss = dpMin;
    if (kv3 > 0) hzLoss = std::max(hzLoss, (Vm / kv3) * (Vm / kv3) * 1000);
    r.pressureLossTw = tw;
    r.pressureLossHz = hzLoss;
    const tAnsatzKennlinieItem& e = list[chosen];
    CString line;
    line.Format(L"%s\t%.0f/%.0f °C", planung::Tr("VL/RL-Temp.").GetString(), e.tVL, r.design.tRL);
    if (P > 0 && (e.tW != W || e.tVL != V)) {
      CString h;
      h.Format(L", %s %.0f %s", planung::Tr("Heizstab").GetString(), P, Unit(L"kW").GetString());
      line += h;
    }
    CString l2, l3, l4;
    l2.Format(L"%s\t%0.f %s", planung::Tr("Druckverlust-TW").GetString(), tw, Unit(L"mbar").GetString());
    l3.Format(L"%s\t%0.f %s", planung::Tr("Druckverlust-HZ").GetString(), hzLoss, Unit(L"mbar").GetString());
    CString mode;
    switch (Int(cat->data, row, 24, -1)) {
      case 0: mode = planung::Tr("@Betriebsart Wohnungsstation@Vorrang"); break;
      case 1: mode = planung::Tr("@Betriebsart Wohnungsstation@Parallel"); break;
      case 2: mode = planung::Tr("@Betriebsart Wohnungsstation@Vorrang/Parallel"); break;
      default: break;
    }
    l4.Format(L"%s\t\t%s", planung::Tr("Schaltung").GetString(), mode.GetString());
    r.summary = line + L"\r\n" + l2 + L"\r\n" + l3 + L"\r\n" + l4;
  }

  if (!toDisplay && hz.enabled) {
    const int M = MaxCircuits(*cat, st);
    const int N = hz.nFBH;
    CString temps;
    temps.Format(L"%s %.0f/%.0f °C", planung::Tr("VL/RL-Temp.").GetString(), hz.tVL, hz.tRL);
    if (N <= 0 && M > 0)
      r.error = planung::Tr(
          "Die gewählte Station enthält einen Fußbodenheizungs-Verteiler. Bei Bedarf bitte Anzahl der FBH-Kreise "
          "festlegen.");
    else if (N > 0 && M <= 0)
      r.error =
          planung::Tr("Die gewählte Station enthält keinen FBH-Verteiler. Bitte Anzahl der FBH-Kreise auf 0 setzen.");
    bool skipTemps = false;
    if (N > M && M > 0) {
      CString s;
      s.Format(planung::Tr("Die gewählte Station kann maximal %d Heizkreise am Verteiler aufnehmen.").GetString(), M);
      r.error = s;
      skipTemps = true;
    }
    if (M > 0) {
      r.fbhText = temps;
      if (N > 0) {
        CString c;
        c.Format(planung::Tr("FBH-Kreise: %d Stück").GetString(), N);
        r.fbhText += L"\r\n" + c;
      }
      if (!skipTemps && (hz.tVL > 50.0 || hz.tRL < 20.0)) r.error = temps;
    } else {
      r.fbhText = temps;
      r.note = planung::Tr(
          "An diese Wohnungsstation kann ein externer FBH-Verteiler angeschlossen werden. Einstellungen können bei "
          "Bedarf an dem externen FBH-Verteiler vorgenommen werden.");
    }
  }

  if (!r.error.IsEmpty()) {
    r.status.Format(L"%s: %s", planung::Tr("Fehler").GetString(), r.error.GetString());
    r.canDraw = false;
  } else {
    r.status = r.note.IsEmpty() ? r.summary : r.note;
    r.canDraw = true;
  }
  return r;
}

}  // namespace WoSt
