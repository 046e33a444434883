// The drinking-water module's print and export themes in the module's
// print-theme registry. A theme whose report is not part of this build is
// registered without functions and is not offered.
#include <corebase/Localizer.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/PrintThemes.h>

#include "ModuleText.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/PrintThemeRegistration.h"
#include "potablenet/Stueckliste.h"
#include "reports/BoosterReport.h"
#include "reports/CirculationReports.h"
#include "reports/DischargeTimeReport.h"
#include "reports/FlushStationExport.h"
#include "reports/PeakFlowReport.h"
#include "reports/RaumbuchReport.h"
#include "reports/ProtocolForms.h"
#include "reports/SamplingValveList.h"
#include "reports/StrandBalanceReport.h"
#include "reports/UsageUnitReport.h"
#include "reports/VenturiReport.h"
#include "reports/WaterHeaterReport.h"
#include "reports/ReportFrame.h"

namespace {

enum class Formats { kStandard, kNone, kBill };

struct ThemeRow {
  const wchar_t* mainKey;
  const wchar_t* mainCaption;
  const wchar_t* caption;
  int ticked;
  Formats formats;
  bool material;  // the main theme "Material": not in the editorless host
  bool firmOnly;  // only for the firm key "HARNEK"
};

// The registry's operations of a report of the frame.
template <TwReport R>
void BeginReport(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  BuildTwReport(R, pDC, pInfo, pageCount);
}
template <TwReport R>
void PageOfReport(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
  RenderTwReport(R, pDC, pageInTheme, absolutePage);
}
template <TwReport R>
void EndReport(CDC*, CPrintInfo*) {
  CleanUpTwReport(R);
}
template <TwReport R>
void ExportReport(const CString& outputValue, const CString& path, const CStringArray&, int& pageCounter) {
  ExportTwReport(R, outputValue, path, pageCounter);
}

// The operations of the reports this build holds, by main theme and caption.
struct ReportOperations {
  const wchar_t* mainKey;
  const wchar_t* caption;
  PrintBeginFunc begin;
  PrintPageFunc page;
  PrintEndFunc end;
  PrintExportFunc exportFn;
  PrintTestFunc test;
  PrintEngineFactory engine;
};
template <TwReport R>
constexpr ReportOperations OperationsOf(const wchar_t* mainKey, const wchar_t* caption, PrintTestFunc test) {
  return {mainKey, caption, BeginReport<R>, PageOfReport<R>, EndReport<R>, ExportReport<R>, test, TwReportEngine<R>};
}
// A site form under "Protokolle".
template <TwProtocolForm F>
constexpr ReportOperations FormOperations(const wchar_t* caption, PrintBeginFunc begin, PrintTestFunc test,
                                          PrintEngineFactory engine) {
  return {L"Protokolle", caption, begin, RenderProtocolFormPage<F>, ClearProtocolForm<F>, ExportProtocolFormText<F>,
          test,          engine};
}
// A circulation report under "Zirkulation".
template <ZirkReport R>
void PageOfZirkReport(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
  RenderZirkReport(R, pDC, pageInTheme, absolutePage);
}
template <ZirkReport R>
void EndZirkReport(CDC*, CPrintInfo*) {
  CleanUpZirkReport(R);
}
template <ZirkReport R>
constexpr ReportOperations ZirkOperations(const wchar_t* caption, PrintBeginFunc begin, PrintExportFunc exportFn,
                                          PrintTestFunc test, PrintEngineFactory engine) {
  return {L"Zirkulation", caption, begin, PageOfZirkReport<R>, EndZirkReport<R>, exportFn, test, engine};
}
// The bill of materials: built once for the whole selection.
void BeginBill(CDC* pDC, CPrintInfo* pInfo, const CStringArray& handles, int& pageCount) {
  CStringArray items;
  items.Copy(handles);
  PrintStueckliste(pDC, pInfo, &items, &pageCount);
}
void PageOfBill(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
  RenderReportPage(GetStuecklisteEngine(), pDC, pageInTheme, absolutePage);
}
void EndBill(CDC*, CPrintInfo*) { GetStuecklisteData().cleanUp(); }
void ExportBill(const CString& outputValue, const CString& path, const CStringArray& handles, int& pageCounter) {
  CStringArray items;
  items.Copy(handles);
  ExportStueckliste(outputValue, path, &items, &pageCounter);
}

const ReportOperations kBuilt[] = {
    OperationsOf<TwReport::kBerechnung>(L"Trinkwasser", L"Allgemein", IsNetReportAvailable),
    {L"Material", L"Stückliste", BeginBill, PageOfBill, EndBill, ExportBill, IsStuecklisteAvailable,
     GetStuecklisteEngine},
    OperationsOf<TwReport::kFliesswegName>(L"Trinkwasser", L"Fließwegdruckbilanz nach benannten Strängen",
                                           IsFliesswegNameAvailable),
    OperationsOf<TwReport::kTeilstrecken>(L"Trinkwasser", L"Teilstrecken", IsNetReportAvailable),
    OperationsOf<TwReport::kEntnahmearmaturen>(L"Trinkwasser", L"Entnahmearmaturen", IsNetReportAvailable),
    OperationsOf<TwReport::kFliesswegTs>(L"Trinkwasser", L"Teilstrecken je Fließweg", IsNetReportAvailable),
    OperationsOf<TwReport::kEntnahmeZusammen>(L"Trinkwasser", L"Entnahmearmaturen zusammengefasst",
                                              IsNetReportAvailable),
    OperationsOf<TwReport::kPumpen>(L"Trinkwasser", L"Druckerhöhungsanlagen", IsPumpenAvailable),
    OperationsOf<TwReport::kProbenahmeventile>(L"Protokolle", L"Positionsliste Probenahmeventile",
                                               IsProbenahmeventileAvailable),
    OperationsOf<TwReport::kSpuelkasten>(L"Protokolle", L"Positionsliste Hygiene-Spüleinrichtungen",
                                         IsSpuelkastenAvailable),
    {L"Trinkwasser", L"Spitzendurchfluss", PrintTwSpitzendurchfluss, PageOfReport<TwReport::kSpitzendurchfluss>,
     EndReport<TwReport::kSpitzendurchfluss>, ExportTwSpitzendurchflussText, IsSpitzendurchflussAvailable,
     TwReportEngine<TwReport::kSpitzendurchfluss>},
    OperationsOf<TwReport::kAusstosszeit>(L"Trinkwasser", L"Ausstoßzeit", IsAusstosszeitAvailable),
    OperationsOf<TwReport::kSpeicher>(L"Trinkwasser", L"Trinkwassererwärmer", IsSpeicherAvailable),
    OperationsOf<TwReport::kNutzungseinheiten>(L"Trinkwasser", L"Nutzungseinheiten", IsNutzungseinheitAvailable),
    FormOperations<TwProtocolForm::kDruckprobeWasser>(L"Druckprobenprotokoll (Wasser)", PrintDruckprobeWasser,
                                                      IsProtokollAvailable, GetDruckprobeWasserEngine),
    FormOperations<TwProtocolForm::kDruckprobeLuft>(L"Druckprobenprotokoll (Druckluft)", PrintDruckprobeLuft,
                                                    IsProtokollAvailable, GetDruckprobeLuftEngine),
    FormOperations<TwProtocolForm::kSpuelprotokoll>(L"Spülprotokoll", PrintSpuelprotokoll, IsProtokollAvailable,
                                                    GetSpuelprotokollEngine),
    FormOperations<TwProtocolForm::kProbenahme>(L"Probenahme", PrintProbenahmeProtokoll, IsProbenahmeProtokollAvailable,
                                                GetProbenahmeProtokollEngine),
    FormOperations<TwProtocolForm::kInbetriebnahme>(L"Inbetriebnahme und Einweisungsprotokoll",
                                                    PrintInbetriebnahmeProtokoll, IsProtokollAvailable,
                                                    GetInbetriebnahmeProtokollEngine),
    FormOperations<TwProtocolForm::kWerkstoffanfrage>(L"Werkstoffanfrage", PrintWerkstoffanfrage,
                                                      IsWerkstoffanfrageAvailable, GetWerkstoffanfrageEngine),
    {L"Material", L"XML-Export: Einstellungen der Spülstationen", PrintTwExportXML, RenderTwExportXMLPage,
     ClearTwExportXML, ExportTwExportXMLText, IsTwExportXMLAvailable, GetTwExportXMLEngine},
    ZirkOperations<ZirkReport::kAllgemein>(L"Allgemein", PrintZirkulation, ExportZirkulationText,
                                           IsZirkulationReportAvailable, GetZirkulationEngine),
    ZirkOperations<ZirkReport::kFliesswege>(L"Fließweg-Druckverluste", PrintZDruckverlustFl, ExportZDruckverlustFlText,
                                            IsZirkulationReportAvailable, GetZDruckverlustFlEngine),
    ZirkOperations<ZirkReport::kTeilstrecken>(L"Teilstrecken-Druckverluste", PrintZDruckverlustTs,
                                              ExportZDruckverlustTsText, IsZirkulationReportAvailable,
                                              GetZDruckverlustTsEngine),
    ZirkOperations<ZirkReport::kWaermebilanz>(L"Wärmebilanz", PrintZWaermebilanz, ExportZWaermebilanzText,
                                              IsZirkulationReportAvailable, GetZWaermebilanzEngine),
    ZirkOperations<ZirkReport::kStrangventile>(L"Armaturen", PrintZStrangventile, ExportZStrangventileText,
                                               IsZStrangventileAvailable, GetZStrangventileEngine),
    ZirkOperations<ZirkReport::kPumpen>(L"Pumpen", PrintZPumpen, ExportZPumpenText, IsZPumpenAvailable,
                                        GetZPumpenEngine),
    {L"Protokolle", L"Einpressdüse", PrintTwVenturi, RenderTwVenturiPage, ClearTwVenturi, ExportTwVenturiText,
     IsTwVenturiAvailable, GetTwVenturiEngine},
    {L"Protokolle", L"Raumbuch", PrintTwRaumbuch, RenderTwRaumbuchPage, ClearTwRaumbuch, nullptr, IsTwRaumbuchAvailable,
     GetTwRaumbuchEngine},
};

// In the order of registration; "Base" is the framework's.
constexpr ThemeRow kThemes[] = {
    {L"Trinkwasser", L"Trinkwasser", L"Allgemein", 1, Formats::kStandard, false, false},
    {L"Trinkwasser", L"Trinkwasser", L"Fließwegdruckbilanz nach benannten Strängen", 0, Formats::kStandard, false,
     false},
    {L"Trinkwasser", L"Trinkwasser", L"Entnahmearmaturen", 1, Formats::kStandard, false, false},
    {L"Trinkwasser", L"Trinkwasser", L"Entnahmearmaturen zusammengefasst", 1, Formats::kStandard, false, false},
    {L"Trinkwasser", L"Trinkwasser", L"Nutzungseinheiten", 1, Formats::kStandard, false, false},
    {L"Trinkwasser", L"Trinkwasser", L"Teilstrecken", 1, Formats::kStandard, false, false},
    {L"Trinkwasser", L"Trinkwasser", L"Spitzendurchfluss", 1, Formats::kStandard, false, false},
    {L"Trinkwasser", L"Trinkwasser", L"Trinkwassererwärmer", 1, Formats::kStandard, false, false},
    {L"Trinkwasser", L"Trinkwasser", L"Teilstrecken je Fließweg", 0, Formats::kStandard, false, false},
    {L"Trinkwasser", L"Trinkwasser", L"Ausstoßzeit", 1, Formats::kStandard, false, false},
    {L"Trinkwasser", L"Trinkwasser", L"Druckerhöhungsanlagen", 1, Formats::kStandard, false, false},
    {L"Zirkulation", L"Zirkulation", L"Allgemein", 1, Formats::kStandard, false, false},
    {L"Zirkulation", L"Zirkulation", L"Fließweg-Druckverluste", 1, Formats::kStandard, false, false},
    {L"Zirkulation", L"Zirkulation", L"Teilstrecken-Druckverluste", 1, Formats::kStandard, false, false},
    {L"Zirkulation", L"Zirkulation", L"Wärmebilanz", 1, Formats::kStandard, false, false},
    {L"Zirkulation", L"Zirkulation", L"Armaturen", 1, Formats::kStandard, false, false},
    {L"Zirkulation", L"Zirkulation", L"Pumpen", 1, Formats::kStandard, false, false},
    {L"Protokolle", L"Aqualoop+", L"Einpressdüse", 1, Formats::kStandard, false, false},
    {L"Protokolle", L"Aqualoop+", L"Positionsliste Probenahmeventile", 1, Formats::kStandard, false, false},
    {L"Protokolle", L"Aqualoop+", L"Positionsliste Hygiene-Spüleinrichtungen", 1, Formats::kStandard, false, false},
    {L"Protokolle", L"Aqualoop+", L"Druckprobenprotokoll (Wasser)", 1, Formats::kNone, false, false},
    {L"Protokolle", L"Aqualoop+", L"Druckprobenprotokoll (Druckluft)", 1, Formats::kNone, false, false},
    {L"Protokolle", L"Aqualoop+", L"Spülprotokoll", 1, Formats::kNone, false, false},
    {L"Protokolle", L"Aqualoop+", L"Probenahme", 1, Formats::kNone, false, false},
    {L"Protokolle", L"Aqualoop+", L"Inbetriebnahme und Einweisungsprotokoll", 1, Formats::kNone, false, false},
    {L"Protokolle", L"Aqualoop+", L"Werkstoffanfrage", 1, Formats::kNone, false, true},
    {L"Protokolle", L"Aqualoop+", L"Raumbuch", 1, Formats::kNone, false, false},
    {L"Material", L"Material", L"Stückliste", 0, Formats::kBill, true, false},
    {L"Material", L"Material", L"XML-Export: Einstellungen der Spülstationen", 0, Formats::kStandard, true, false},
};

// The report of a theme without functions is not part of this build.
bool NotInThisBuild() { return false; }

CString FormatItem(const wchar_t* key, const wchar_t* caption) {
  return CString(key) + L"|" + Translate(caption) + L";";
}

}  // namespace

CString BillOfMaterialFormats(bool gost) {
  CString formats = FormatItem(L"TXT", L"Textdatei-Export");
  formats += FormatItem(L"XLS", L"Excel-Export");
  formats += FormatItem(L"ASD", L"ASD-Export");
  formats += FormatItem(L"UGS", L"UGS-Export");
  formats += FormatItem(L"D81", L"GAEB-Export");
  if (gost) formats += FormatItem(L"gost", L"GOST-Stückliste");
  return formats;
}

// GOST bills are offered in the Russian and Ukrainian regions.
bool IsGostRegion() {
  const CString region = CLocalizer::instance()->GetMyRegionsToken();
  return region.CompareNoCase(L"RUS") == 0 || region.CompareNoCase(L"UKR") == 0;
}

void ApplyOperations(PRINTINFO_DATA& record, const ReportOperations& built) {
  record.begin = built.begin;
  record.page = built.page;
  record.end = built.end;
  record.exportFn = built.exportFn;
  record.test = built.test;
  record.engineFactory = built.engine;
}

bool AddBillOfMaterialTheme() {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  registry.AddMainTheme(L"Material");
  const ReportOperations& bill = kBuilt[1];
  PRINTINFO_DATA record;
  record.mainThemeKey = bill.mainKey;
  record.mainThemeTitle = Translate(L"Material");
  record.name = Translate(bill.caption);
  record.ticked = 1;
  record.outputFormats = BillOfMaterialFormats(IsGostRegion());
  ApplyOperations(record, bill);
  return registry.AddSubTheme(record);
}

int RegisterPrintThemes() {
  const bool gost = IsGostRegion();
  const CString standard = FormatItem(L"TXT", L"Textdatei-Export");
  CADWrapper* cad = CadInterface::Get();
  const bool editorless = cad && cad->getHostKind() == HostKind::Editorless;
  const bool firm = GetModuleProfile().firmKey == L"HARNEK";

  // The front page and the remarks: "Base", not in the editorless host.
  RegisterFrameworkPrintThemes();
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  int added = 0;
  for (const ThemeRow& row : kThemes) {
    if ((row.material && editorless) || (row.firmOnly && !firm)) continue;
    registry.AddMainTheme(row.mainKey);
    PRINTINFO_DATA record;
    record.mainThemeKey = row.mainKey;
    record.mainThemeTitle = Translate(row.mainCaption);
    record.name = Translate(row.caption);
    record.ticked = row.ticked;
    record.outputFormats = row.formats == Formats::kStandard ? standard
                           : row.formats == Formats::kBill   ? BillOfMaterialFormats(gost)
                                                             : CString();
    record.test = NotInThisBuild;
    for (const ReportOperations& built : kBuilt)
      if (CString(built.mainKey) == row.mainKey && CString(built.caption) == row.caption)
        ApplyOperations(record, built);
    if (registry.AddSubTheme(record)) ++added;
  }
  CString line;
  line.Format(L"Druckthemen: %d registriert;", added);
  for (const CString& key : registry.MainThemes()) {
    int count = 0;
    for (const auto& r : registry.Records())
      if (r->mainThemeKey == key) ++count;
    CString part;
    part.Format(L" %s %d", key.GetString(), count);
    line += part;
  }
  ModuleLog(line);
  return added;
}
