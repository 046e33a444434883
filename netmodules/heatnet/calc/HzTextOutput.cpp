// The text-output test run of the module: capture, build and calculation of the drawing's network,
// then the framework's text export for the prefix, and the network discarded again.
#include <afx/ui/driver.h>
#include <corebase/Logger.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/PrintThemes.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"

namespace {

void DiscardNetworkAndPool() {
  SetHzNetwork(nullptr);
  DeleteModuleComponentPool();
}

}  // namespace

CString RunHzTextOutput(const wchar_t* prefix) {
  CHzKonfiguration* c = GetHzKonfiguration();
  CADWrapper* cad = CadInterface::Get();
  if (!c || !cad) return CString();
  DiscardNetworkAndPool();
  cad->eraseReportSymbols();
  cad->updateDisplay();
  c->netState = 0;
  if (!CaptureHzNetwork() || !GetHzNetwork()) {
    DiscardNetworkAndPool();
    return CString();
  }
  CString file;
  if (c->netState > 0) {
    const int always = c->alwaysRecalcMaterial;
    c->alwaysRecalcMaterial = 1;
    CalculateNetwork();
    c->alwaysRecalcMaterial = always;
    if (c->netState >= 2) {
      file = ExportAsTextFile(prefix);
      const CString line =
          file.IsEmpty() ? TranslateModuleText(L"Textdatei-Export: keine Ausgabe") : L"Textdatei-Export: " + file;
      CLogger::Log(line);
      AfxBatchLog(line);
      DiscardNetworkAndPool();
      c->netState = 0;
    }
  }
  return file;
}
