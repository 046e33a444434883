// The flow-divider report.
#include "reports/VenturiReport.h"

#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/NumericHelpers.h>
#include <netframework/PrintThemes.h>

#include <memory>

#include "ModuleText.h"
#include "netmodel/TwVenturiDuese.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetLookups.h"
#include "potablenet/NetTexts.h"
#include "reports/ReportFrame.h"
#include "sizing/RingLines.h"

namespace {

constexpr int kVenturiRingSection = 2;

CDataTree& VenturiTree() { return ModuleReportData(L"Venturi"); }

bool HasHygieneDivider(vxNetAnlage* installation) {
  vxNetBauteilArray dividers;
  return CollectRingStroemungsteiler(installation, dividers) > 0;
}

CString VenturiRowText(const TwVenturiDuese& divider, int condition) {
  const vxNetTeilstrecke* section = divider.getTeilstrecke();
  CString text;
  text.Format(L"%s %s %d, %s %d", divider.getDisplayName().GetString(), Translate(L"Nr.").GetString(),
              static_cast<int>(divider.getNumber()), Translate(L"Teilstrecke Nr.").GetString(),
              section ? static_cast<int>(section->getNumber()) : 0);
  CString location;
  if (!section || !section->appendLocationText(false, location)) location = Translate(L"Unbenannt");
  text += L"\n" + Translate(L"Position") + L": " + location;
  if (condition >= 0)
    text += L"\n" + Translate(condition ? L"Bedingungen für hygienischen Betrieb sind eingehalten *"
                                        : L"Bedingungen für hygienischen Betrieb sind nicht eingehalten *");
  return text;
}

}  // namespace

int EvaluateVenturiCondition(int kind, const RingKennwerte& ring) {
  if (kind == 1) {
    if (RoundToDecimals(ring.volume, 1) > 4.0 || ring.maxDn > 12) return 0;
    if (RoundToDecimals(ring.vMin, 2) < 0.1 || ring.branches > 2) return 0;
    return 1;
  }
  if (kind == 3) {
    const double length = RoundToDecimals(ring.length, 1);
    if ((length > 15.0 && ring.maxDn == 12) || (length > 20.0 && ring.maxDn == 15)) return 0;
    if (ring.maxDn < 12 || ring.maxDn > 15 || ring.branches > 2) return 0;
    return 1;
  }
  return -1;
}

void BuildVenturiReport(vxNetAnlage* installation, CDataTree* node) {
  if (!node) return;
  CDataTree* top = AddTwInstallationNode(node, installation, -1, L"ANLAGE");
  top->AddValue(L"TW_VENTURI", GetStroemungsteilerName());
  CDataTree* table = top->AddChild(L"LISTE");
  if (!installation) return;
  bool kind1 = false, kind3 = false;
  int number = 0;
  vxNetFliesswegIterator paths(installation, 1);
  for (vxNetFliessweg* path = paths.first(); path; path = paths.next()) {
    const vxNetTeilstrecke* first = path->getTeilstreckeAt(0);
    if (!first || first->getRingFlag() != kVenturiRingSection) continue;
    auto* divider = dynamic_cast<TwVenturiDuese*>(GetFliesswegVenturiDuese(path));
    if (!divider) continue;
    const int kind = divider->isBauart(1) ? 1 : divider->isBauart(3) ? 3 : 0;
    int condition = -1;
    if (kind != 0) {
      RingKennwerte ring;
      GetRingKennwerte(path, ring);
      condition = EvaluateVenturiCondition(kind, ring);
      (kind == 1 ? kind1 : kind3) = true;
    }
    CDataTree* row = table->AddChild(L"ZEILE");
    row->AddValue(L"NR", ++number);
    row->AddValue(L"BEZ", VenturiRowText(*divider, condition));
  }
  if (kind1)
    table->AddValue(L"TEXT", Translate(L"* Bedingungen für hygienischen Betrieb:\nFließgeschwindigkeit mind. 0,3 m/s "
                                       L"für 5 min/Tag in der angeschlossenen Steige bzw. Verteilleitung")
                                 .GetString());
  else if (kind3)
    table->AddValue(L"TEXT", Translate(L"* Bedingungen für hygienischen Betrieb:\nFließgeschwindigkeit mind. 1 m/s "
                                       L"für 1,5 min/Tag in der angeschlossenen Steige bzw. Verteilleitung")
                                 .GetString());
}

CPrintEngine* GetTwVenturiEngine() { return ModuleReportEngine(L"Venturi"); }

CDataTree& GetTwVenturiData() { return VenturiTree(); }

void PrintTwVenturi(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  CPrintEngine* engine = GetTwVenturiEngine();
  CDataTree& data = VenturiTree();
  data.cleanUp();
  const bool printing = pDC && pInfo;
  // A missing or malformed layout is named in the batch log; no page then.
  if (!engine || !UseModulePrintLayout(engine, printing ? L"TW_Venturi.prx" : L"TXT_TW_Venturi.prx")) return;
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  vxNetAnlageArray chosen;
  if (vxNetAnlage* current = net->getCurrentAnlage()) {
    chosen.Add(current);
  } else {
    vxNetAnlageArray all;
    net->collectAnlagen(all, CNetPrintDialog::s_sortInstallations != 0);
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
      if (all[i] && HasHygieneDivider(all[i])) chosen.Add(all[i]);
  }
  for (INT_PTR i = 0; i < chosen.GetSize(); ++i) {
    CDataTree* child = data.AddChild(L"");
    engine->SetDataPtr(child);
    BuildVenturiReport(chosen[i], child);
  }
  if (printing) {
    engine->SetCurPage(0);
    engine->SetEngineDC(pDC);
  }
  engine->WriteTempFile(-1);
  pageCount += engine->GetPageCount();
}

void ExportTwVenturiText(const CString& outputValue, const CString& path, const CStringArray& items, int& pageCounter) {
  if (outputValue != L"TXT") return;
  int pages = 0;
  PrintTwVenturi(nullptr, nullptr, items, pages);
  // Nothing laid out: no file.
  if (pages > 0 && GetTwVenturiEngine()->OutputToTextFile(path, 1)) pageCounter += pages;
}

void RenderTwVenturiPage(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
  RenderReportPage(GetTwVenturiEngine(), pDC, pageInTheme, absolutePage);
}

void ClearTwVenturi(CDC*, CPrintInfo*) { VenturiTree().cleanUp(); }

bool IsTwVenturiAvailable() {
  if (IsDiagramMode()) return false;
  vxNetContainer* net = GetNetContainer();
  const C1988Config* settings = GetModuleSettings();
  if (!net || net->getAnlagen().GetSize() == 0 || !settings || settings->networkState < 2) return false;
  vxNetAnlage* current = net->getCurrentAnlage();
  if (dynamic_cast<vxZirkAnlage*>(current)) return false;
  return HasHygieneDivider(current);
}
