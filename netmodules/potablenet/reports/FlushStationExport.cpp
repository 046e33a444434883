// The flushing-station settings document.
#include "reports/FlushStationExport.h"

#include <afx/encoding.h>
#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/PrintThemes.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "ModuleText.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetLookups.h"
#include "reports/ReportFrame.h"

namespace {

constexpr int16_t kFlushStationKind = 2;
constexpr double kLitresPerM3 = 1000.0;

std::string Utf8Of(const CString& text) { return std::string(text.ToUtf8()); }

// Two decimals with a decimal comma.
std::string VolumeText(double litres) {
  char buffer[64];
  // A flush volume of 12.5 l becomes "12,50". If the C locale already writes a comma, the
  // replacement finds nothing and the text is the same.
  std::snprintf(buffer, sizeof buffer, "%.2f", litres);
  std::string text = buffer;
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// The water volume (l) of the pipe run the station flushes: the flow path ending at it (cold: the
// first cold path with a cold connection, else the second warm one with two warm connections; warm
// the other way round), its first section with a length, walked from the station back.
double FlushStationFunctionalVolume(const TwVerbraucher& station, bool warm) {
  // Own is the water kind asked for, other the opposite one. A station with two warm connections
  // and no cold one still gets a cold volume, from its second warm path; with a single warm
  // connection and no cold one, no path is searched and the cold volume is 0.
  const int own = warm ? station.anschluesseWarm : station.anschluesseKalt;
  const int other = warm ? station.anschluesseKalt : station.anschluesseWarm;
  vxNetFliessweg* path = nullptr;
  if (own >= 1)
    path = FindFliesswegEndingAt(!warm, true, &station);
  else if (other >= 2)
    path = FindFliesswegEndingAt(warm, false, &station);
  if (!path) return 0.0;
  const vxNetFliesswegSections sections = path->getTeilstrecken();
  // Sections of zero length at the station's end are passed over. Only the first one with a length
  // counts, not the sum of the run: 2 m with a flow area of 0.0002 m² give 0.4 l.
  for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
    const vxNetTeilstrecke* section = sections[i];
    const double length = section ? section->getLength() : 0.0;
    if (length > 0.0) return length * section->getDimension().getFlowArea() * kLitresPerM3;
  }
  return 0.0;
}

// The flush volume is written even when it is zero, while a functional volume of zero leaves its
// element out.
void AddSide(pugi::xml_node station, const char* name, double flush, double functional) {
  pugi::xml_node side = station.append_child(name);
  side.append_child("Spuelmenge").text().set(VolumeText(flush).c_str());
  if (functional > 0.0) side.append_child("Funktionsspuelmenge").text().set(VolumeText(functional).c_str());
}

// An empty file name counts as own too, so a station without a maker's data does not change the
// document's root element.
bool IsOwnMaker(const vxNetBauteil* station) {
  const CString code = station->getMmdFileName();
  return code.IsEmpty() || code == L"HRNK";
}

// Joins number and location with an underscore, as in "Bauteil Nr. 12_" followed by the location;
// without a section or location text the number stands alone.
std::string LocationOf(const vxNetBauteil* station) {
  CString text;
  text.Format(L"%s %d", Translate(L"Bauteil Nr.").GetString(), static_cast<int>(station->getNumber()));
  CString location;
  if (const vxNetTeilstrecke* section = station->getTeilstrecke()) section->appendLocationText(false, location);
  if (!location.IsEmpty()) text += L"_" + location;
  return Utf8Of(text);
}

CDataTree& ExportTree() { return ModuleReportData(L"SpuelstationExport"); }

vxNetAnlage* ChosenInstallation() {
  vxNetContainer* net = GetNetContainer();
  return net ? net->getCurrentAnlage() : nullptr;
}

}  // namespace

// Collects the stations, picks the root element and then writes one Station element for each
// tapping point. The root name covers the whole document: a single station of another maker
// switches it for all of them, and an empty list keeps the own name and yields a root without
// children.
std::string BuildSpuelstationenDocument(vxNetAnlage* installation) {
  vxNetBauteilArray stations;
  CollectVerbraucherBySpuelart(installation, stations, true, kFlushStationKind);
  bool own = true;
  for (INT_PTR i = 0; i < stations.GetSize(); ++i) own = own && IsOwnMaker(stations[i]);
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(own ? "Aqualoop" : "Hygiene");
  for (INT_PTR i = 0; i < stations.GetSize(); ++i) {
    const auto* station = dynamic_cast<const TwVerbraucher*>(stations[i]);
    if (!station) continue;
    double flushCold = RoundToDecimals(station->getSpuelmengeKalt(), 2);
    double flushWarm = RoundToDecimals(station->getSpuelmengeWarm(), 2);
    double functionalCold = RoundToDecimals(FlushStationFunctionalVolume(*station, false), 2);
    double functionalWarm = RoundToDecimals(FlushStationFunctionalVolume(*station, true), 2);
    const int cold = station->anschluesseKalt, warm = station->anschluesseWarm;
    // Several outlets of one kind are set up alike: the larger volumes on each.
    if (cold > 1 || warm > 1) {
      // With volumes of 3 l cold and 5 l warm, both become 5 l, so it no longer matters which of
      // the two a side below receives.
      flushCold = flushWarm = std::max(flushCold, flushWarm);
      functionalCold = functionalWarm = std::max(functionalCold, functionalWarm);
    }
    pugi::xml_node element = root.append_child("Station");
    element.append_child("Allgemein").append_child("Standort").text().set(LocationOf(station).c_str());
    // One element per connection, at most two of each kind, cold before warm. A station with two
    // cold connections and no warm one gets two Kaltwasser elements with equal volumes; one with a
    // single connection of each kind keeps its separate values.
    if (cold >= 1) AddSide(element, "Kaltwasser", flushCold, functionalCold);
    if (cold >= 2) AddSide(element, "Kaltwasser", flushWarm, functionalWarm);
    if (warm >= 1) AddSide(element, "Warmwasser", flushWarm, functionalWarm);
    if (warm >= 2) AddSide(element, "Warmwasser", flushCold, functionalCold);
  }
  std::ostringstream out;
  // The declaration is suppressed here because the return statement writes its own, which names
  // the encoding.
  doc.save(out, "    ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  std::string body = out.str();
  while (!body.empty() && (body.back() == '\n' || body.back() == ' ')) body.pop_back();
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body + "\n";
}

// Puts the whole document into the tree as one text value, decoded from UTF-8 to wide characters,
// so the print shows the same content as the exported file.
void BuildSpuelstationenReport(vxNetAnlage* installation, CDataTree* node) {
  if (!node) return;
  CDataTree* top = node->AddChild(L"");
  const std::string document = BuildSpuelstationenDocument(installation);
  std::wstring text;
  afx::DecodeUtf8(document, text);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  top->AddChild(L"")->AddValue(L"TEXTBAUSTEIN", text.c_str());
}

CPrintEngine* GetTwExportXMLEngine() { return ModuleReportEngine(L"SpuelstationExport"); }

CDataTree& GetTwExportXMLData() { return ExportTree(); }

// Without both a device context and a job record, the text layout is used and the engine gets no
// device context. The tree must be filled before WriteTempFile, which produces the pages counted
// afterwards.
void PrintTwExportXML(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  CPrintEngine* engine = GetTwExportXMLEngine();
  CDataTree& data = ExportTree();
  data.cleanUp();
  const bool printing = pDC && pInfo;
  // A missing or malformed layout is named in the batch log; no page then.
  if (!engine || !UseModulePrintLayout(engine, printing ? L"TW_ExportXML.prx" : L"TXT_TW_ExportXML.prx")) return;
  CDataTree* child = data.AddChild(L"");
  engine->SetDataPtr(child);
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*child, GetModuleTitle());
  BuildSpuelstationenReport(ChosenInstallation(), child);
  if (printing) {
    engine->SetCurPage(0);
    engine->SetEngineDC(pDC);
  }
  engine->WriteTempFile(-1);
  // Adds to the caller's count instead of replacing it.
  pageCount += engine->GetPageCount();
}

// Writes the document straight to disk, without layout or data tree. The page counter rises only
// once the finished file is in place; other output kinds or an empty path do nothing.
void ExportTwExportXMLText(const CString& outputValue, const CString& path, const CStringArray&, int& pageCounter) {
  if (outputValue != L"TXT" || path.IsEmpty()) return;
  const std::string document = BuildSpuelstationenDocument(ChosenInstallation());
  const std::filesystem::path target = AfxNativePath(path);
  // The text goes to a neighbouring file first and replaces the target by renaming, so a failed
  // write leaves an existing target as it was.
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(document.data(), static_cast<std::streamsize>(document.size()));
    // Closing flushes the buffer, so the check below also catches errors that only appear then,
    // such as a full disk.
    file.close();
    if (!file) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      AfxBatchLog(Translate(L"Datei konnte nicht geschrieben werden:") + L" " + path);
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    AfxBatchLog(Translate(L"Datei konnte nicht geschrieben werden:") + L" " + path);
    return;
  }
  ++pageCounter;
}

void RenderTwExportXMLPage(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
  RenderReportPage(GetTwExportXMLEngine(), pDC, pageInTheme, absolutePage);
}

void ClearTwExportXML(CDC*, CPrintInfo*) { ExportTree().cleanUp(); }

// Checks the cheap conditions first and collects stations last. Circulation installations are
// ruled out; otherwise at least one station of the kind the document collects must be found.
bool IsTwExportXMLAvailable() {
  if (GetModuleProfile().firmKey == L"HARNEK" || IsDiagramMode()) return false;
  vxNetContainer* net = GetNetContainer();
  const C1988Config* settings = GetModuleSettings();
  if (!net || net->getAnlagen().GetSize() == 0 || !settings || settings->networkState < 2) return false;
  vxNetAnlage* current = net->getCurrentAnlage();
  if (dynamic_cast<vxZirkAnlage*>(current)) return false;
  vxNetBauteilArray stations;
  return CollectVerbraucherBySpuelart(current, stations, false, kFlushStationKind) > 0;
}
