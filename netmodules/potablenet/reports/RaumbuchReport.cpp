// The room-book report.
#include "reports/RaumbuchReport.h"

#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <netframework/NetModule.h>
#include <netframework/PrintThemes.h>

#include <cmath>
#include <map>
#include <memory>
#include <netframework/FormattedText.h>

#include "ModuleText.h"
#include "demand/Ausstosszeit.h"
#include "demand/Nutzungseinheit.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetLookups.h"
#include "potablenet/Standards.h"
#include "reports/ReportFrame.h"
#include "sizing/PartialFlux.h"

namespace {

// Builds the room book as a data tree and has the print engine lay it out. PrintTwRaumbuch empties
// the module's tree, loads the layout, picks the installations and lets BuildRaumbuchReport fill
// one child for each. That function walks the rooms, adds a row per consumer with a flow path and
// hangs the room's notes below the last row. The small helpers turn values into text; a missing
// value becomes an empty cell, "-.-" or the infinity sign, depending on the column. Tree and
// engine are fetched under one name, so pages are rendered from the last build.
constexpr int kRaumbuchWrap = 60;
constexpr const wchar_t* kRaumbuchNone = L"-.-";

CDataTree& RaumbuchTree() { return ModuleReportData(L"Raumbuch"); }

CString RaumbuchInfinity() { return CString(static_cast<wchar_t>(8734)); }

CString RaumbuchOrNone(const CString& text) { return text.IsEmpty() ? CString(kRaumbuchNone) : text; }

// "D " before a flow that runs continuously; the design flow in l/s; empty without one.
CString RaumbuchFlow(double design, double continuous) {
  // Negated so that a NaN gives an empty cell too. The factor turns m³/s into l/s: 0.00015 reads
  // 0.15, with "D " ahead if the continuous flow is above 0.
  if (!(design > 0.0)) return CString();
  return CString(continuous > 0.0 ? L"D " : L"") + FormattedNumber(L"%.2f", design * 1000.0);
}

// Hours between two uses; the infinity sign for a frequency of 0.
CString RaumbuchExchange(double frequency) {
  if (!(frequency > 0.0)) return RaumbuchInfinity();
  // The frequency counts uses per day: 3 gives 8 hours, 0.5 gives 48, and 5 gives 4.8, shown as 5.
  return FormattedNumber(L"%.0f", std::round(24.0 / frequency));
}

// The flow paths of a consumer in the room: the last warm and the last cold record; a consumer
// with several outlets of one medium lends the other place to its other record of that medium.
struct RaumbuchPaths {
  const vxNetAnlage::RaumEintrag::FliesswegEintrag* cold = nullptr;
  const vxNetAnlage::RaumEintrag::FliesswegEintrag* warm = nullptr;
};
RaumbuchPaths RaumbuchPathsOf(const vxNetAnlage::RaumEintrag& room, const TwVerbraucher& consumer) {
  RaumbuchPaths p;
  for (INT_PTR i = 0; i < room.fliesswege.GetSize(); ++i) {
    const auto& r = room.fliesswege[i];
    if (r.verbraucher != &consumer) continue;
    (r.art == 1 ? p.cold : p.warm) = &r;
  }
  // Leaves out the record already placed, so a consumer with a single record of the medium gets
  // null and the free place stays empty.
  const auto lastOther = [&](int kindCold, const vxNetAnlage::RaumEintrag::FliesswegEintrag* taken) {
    const vxNetAnlage::RaumEintrag::FliesswegEintrag* found = nullptr;
    for (INT_PTR i = 0; i < room.fliesswege.GetSize(); ++i) {
      const auto& r = room.fliesswege[i];
      if (r.verbraucher == &consumer && (r.art == 1) == (kindCold == 1) && &r != taken) found = &r;
    }
    return found;
  };
  // Two cold records numbered 3 and 7 and no warm one give cold 7 and, with more than one cold
  // connection, warm 3. The row then shows "3, 7", the warm place first.
  if (!p.warm && p.cold && consumer.anschluesseKalt > 1) p.warm = lastOther(1, p.cold);
  if (!p.cold && p.warm && consumer.anschluesseWarm > 1) p.cold = lastOther(2, p.warm);
  return p;
}

// The usage unit of the section (1-based in the module's list), 0 when it belongs to none.
int RaumbuchUsageUnit(const vxNetTeilstrecke* section) {
  const CNutzungseinheitListe* units = GetNutzungseinheiten();
  if (!section || !units) return 0;
  const int index = section->getNutzungseinheitIndex();
  return index > 0 && index <= units->GetSize() ? index : 0;
}

// The building types of the section's partial flows by number, each once, "/ "-joined.
CString RaumbuchBuildingTypes(const vxNetTeilstrecke* section) {
  if (!section || section->getPartialFlows().isEmpty()) return kRaumbuchNone;
  // The map sorts by number, and the first partial flow of a type supplies its name: types 4, 2, 4
  // are listed as 2 and 4, each once.
  std::map<int32_t, CString> types;
  const FluxContainer& flows = section->getPartialFlows();
  for (int i = 0; i < flows.getCount(); ++i)
    if (const PartialFlux* f = flows.getAt(i); f && !types.count(f->buildType)) {
      CString name;
      GetBuildTypeName(name, f->buildType, false);
      types[f->buildType] = name;
    }
  CString text;
  for (const auto& [type, name] : types) text += (text.IsEmpty() ? L"" : L"/ ") + name;
  if (RaumbuchUsageUnit(section) > 0) text += L" (NE)";
  return text;
}

// The materials of the cold and the warm path: one, both " / "-joined when they differ, "-.-".
CString RaumbuchMaterials(const vxNetFliessweg* cold, const vxNetFliessweg* warm) {
  const CString c = GetFliesswegMaterialText(cold), w = GetFliesswegMaterialText(warm);
  if (c.IsEmpty() && w.IsEmpty()) return kRaumbuchNone;
  if (c.IsEmpty()) return w;
  if (w.IsEmpty() || c == w) return c;
  return c + L" / " + w;
}

// Translates the entry label itself but takes the text as it is, so callers pass the untranslated
// label and a finished text. AddRaumbuchTextRows, by contrast, expects a label already translated.
void RaumbuchEntryRow(CDataTree* parent, const wchar_t* entry, const CString& text) {
  CDataTree* row = parent->AddChild(L"EINTRAG");
  row->AddValue(L"NHF_EINTR", Translate(entry));
  row->AddValue(L"NHF_TEMP", text);
}

// One consumer row; false when the consumer has no flow path in the room.
bool RaumbuchConsumerRow(CDataTree* table, const vxNetAnlage::RaumEintrag& room, const TwVerbraucher& consumer,
                         const C1988Config& settings, bool& flushCold, bool& flushWarm) {
  const RaumbuchPaths paths = RaumbuchPathsOf(room, consumer);
  // Returns before the row is added, so a consumer without a path leaves no empty row and the
  // caller can judge the table by its child count.
  if (!paths.cold && !paths.warm) return false;
  const vxNetFliessweg* coldPath = paths.cold ? paths.cold->fliessweg : nullptr;
  const vxNetFliessweg* warmPath = paths.warm ? paths.warm->fliessweg : nullptr;
  CDataTree* row = table->AddChild(L"ZEILE");
  row->AddValue(L"VR", consumer.getDisplayName());
  row->AddValue(L"BT_NR", static_cast<int>(consumer.getNumber()));
  CString numbers;
  if (paths.warm && paths.cold)
    numbers.Format(L"%d, %d", static_cast<int>(paths.warm->nummer), static_cast<int>(paths.cold->nummer));
  else if (paths.warm || paths.cold)
    numbers.Format(L"%d", static_cast<int>((paths.warm ? paths.warm : paths.cold)->nummer));
  row->AddValue(L"FW_NR", numbers);
  row->AddValue(L"BD_PWC", RaumbuchFlow(consumer.getDurchflussKalt(), consumer.getDauerdurchflussKalt()));
  row->AddValue(L"BD_PWH",
                (paths.warm ? RaumbuchFlow(consumer.getDurchflussWarm(), consumer.getDauerdurchflussWarm()) : CString())
                    .GetString());
  row->AddValue(L"BR_SD", consumer.getPeakFlowMode() >= 1 ? L"X" : L"");
  const double pressure = consumer.getFlowPressure();
  // Scaled by 0.01 and padded to four characters: 100000 reads "1000" and 50000 reads " 500".
  row->AddValue(L"MFD", (pressure > 0.0 ? FormattedNumber(L"%4.0f", pressure * 0.01) : CString()).GetString());
  const int kind = consumer.spuelart;
  const auto volume = [](double v) {
    return v > 0.0 ? FormattedNumber(L"%.2f", std::round(v * 100.0) / 100.0) : CString();
  };
  // These kinds have separate cold and warm volumes; the others have the single spuelmenge, which
  // goes into the cold column.
  if (kind == 1 || kind == 2 || kind == 4) {
    row->AddValue(L"SN_PWC", volume(consumer.getSpuelmengeKalt()));
    row->AddValue(L"SN_PWH", volume(consumer.getSpuelmengeWarm()));
  } else {
    row->AddValue(L"SN_PWC", volume(consumer.spuelmenge));
    row->AddValue(L"SN_PWH", L"");
  }
  const double frequency = consumer.nutzungshaeufigkeit;
  row->AddValue(L"NH", (frequency > 0.0 ? FormattedNumber(L"%.2f", frequency) : CString()).GetString());
  const vxNetTeilstrecke* section = consumer.getTeilstrecke();
  const int unit = RaumbuchUsageUnit(section);
  row->AddValue(L"AN", (unit > 0 ? FormattedNumber(L"%.0f", unit) : CString()).GetString());
  CString coldRun, warmRun;
  const int coldKind = GetFliesswegVerlegungsart(coldPath, coldRun);
  const int warmKind = GetFliesswegVerlegungsart(warmPath, warmRun);
  if (coldPath) row->AddValue(L"RF_PWC", RaumbuchOrNone(coldRun));
  if (warmPath) row->AddValue(L"RF_PWH", RaumbuchOrNone(warmRun));
  // Only a path laid in series (kind 3) shows its functional volume. The number is tested because
  // the text beside it is translated.
  const double functionalWarm = warmPath && warmKind == 3 ? consumer.getFunktionsspuelmengeWarm() : 0.0;
  const double functionalCold = coldPath && coldKind == 3 ? consumer.getFunktionsspuelmengeKalt() : 0.0;
  row->AddValue(L"WISL_PWH", (functionalWarm > 0.0 ? FormattedNumber(L"%.2f", functionalWarm) : CString()).GetString());
  row->AddValue(L"WISL_PWC", (functionalCold > 0.0 ? FormattedNumber(L"%.2f", functionalCold) : CString()).GetString());
  row->AddValue(L"WA_PWC", RaumbuchExchange(frequency));
  row->AddValue(L"WA_PWH", (warmPath ? RaumbuchExchange(frequency) : RaumbuchInfinity()).GetString());
  row->AddValue(L"AMAT", RaumbuchMaterials(coldPath, warmPath));
  row->AddValue(L"GLZTK", RaumbuchBuildingTypes(section));
  // The check needs kind 0, a warm path and a standard that has it. If one of these or a stored
  // result is missing, the row says that no check was made.
  const AusstosszeitBerechnung* ejection = kind == 0 && warmPath && IsAusstosszeitAktiv(settings.calculationStandard)
                                               ? GetAusstosszeitErgebnis(warmPath)
                                               : nullptr;
  if (ejection) {
    const double t = ejection->getAusstosszeit();
    const CString time = t >= AusstosszeitBerechnung::kNie ? RaumbuchInfinity() : FormattedNumber(L"%.1f", t);
    row->AddValue(L"NHF_TEMPCHECK", (Translate(L"Ausstoßzeit PWH:") + L" " + time + L" s"));
    // The limit must be strictly greater than the time: with a limit of 30 s, 29.9 s passes and 30
    // s does not.
    row->AddValue(
        L"TEMPSUCSS",
        Translate(settings.ejection.getPruefzeit(false) > t ? L"eingehalten" : L"nicht eingehalten").GetString());
  } else {
    row->AddValue(L"NHF_TEMPCHECK", Translate(L"nicht vorgenommen"));
  }
  // The flags gather over all consumers of a room, so they are only raised here and the caller
  // clears them per room. Kind 1 can raise the cold one alone, kinds 2 and 4 both.
  flushCold = flushCold || ((kind == 1 || kind == 2 || kind == 4) && coldPath);
  flushWarm = flushWarm || ((kind == 2 || kind == 4) && warmPath);
  return true;
}

// Collects the installation's valves anew on each call, and the report calls it once per room that
// has consumer rows. Valves without a section cannot be matched to a room and are skipped.
bool RaumbuchHasSampling(vxNetAnlage* installation, int32_t room) {
  vxNetBauteilArray valves;
  CollectProbenahmeBauteile(installation, valves, false);
  for (INT_PTR i = 0; i < valves.GetSize(); ++i) {
    const vxNetTeilstrecke* section = valves[i] ? valves[i]->getTeilstrecke() : nullptr;
    if (section && section->getSectionValues().roomIndex == room) return true;
  }
  return false;
}

}  // namespace

int GetFliesswegVerlegungsart(const vxNetFliessweg* path, CString& text) {
  text.Empty();
  if (!path || path->getTeilstreckenCount() == 0) return 0;
  const INT_PTR n = path->getTeilstreckenCount();
  // A ring section decides at once. A consumer on the way only sets 3 and the search goes on,
  // since a ring section further along still wins.
  int kind = 2;
  for (INT_PTR i = 0; i < n && kind != 1; ++i) {
    const vxNetTeilstrecke* section = path->getTeilstreckeAt(i);
    if (section->getRingFlag() != 0) {
      kind = 1;
      break;
    }
    for (INT_PTR c = 0; c < section->getBauteilCount(); ++c) {
      const vxNetBauteil* component = section->getBauteilAt(c);
      // The path's own end component does not count; only another consumer on the way makes it a
      // series.
      if (component && component != path->getEndBauteil() && dynamic_cast<const TwVerbraucher*>(component)) kind = 3;
    }
  }
  // Looked at only when nothing was found on the way: successors of the last section mean that the
  // line runs on. The index is valid because a path without sections has returned above.
  if (kind == 2 && path->getTeilstreckeAt(n - 1)->getNachfolger().GetSize() > 0) kind = 3;
  text = Translate(kind == 1 ? L"Ring" : kind == 3 ? L"Reihe" : L"T-Stück");
  return kind;
}

CString GetFliesswegMaterialText(const vxNetFliessweg* path) {
  if (!path) return CString();
  // Sections are searched in path order and the first pipe ends the search, even if its system
  // name is empty. Further materials of a mixed path are not shown.
  for (INT_PTR i = 0; i < path->getTeilstreckenCount(); ++i) {
    const vxNetTeilstrecke* section = path->getTeilstreckeAt(i);
    for (INT_PTR c = 0; c < section->getBauteilCount(); ++c)
      if (const auto* pipe = dynamic_cast<const TwRohr*>(section->getBauteilAt(c))) return pipe->getRohrsystemName();
  }
  return CString();
}

void AddRaumbuchTextRows(CDataTree* parent, const CString& entry, const CString& text) {
  CString rest = text;
  bool first = true;
  // A text of 130 characters without blanks gives pieces of 60, 60 and 10; the first two gain "
  // -", which comes on top of the 60. An empty text adds no row.
  while (!rest.IsEmpty()) {
    CString piece = rest.Left(kRaumbuchWrap);
    // Tests the character after the cut: a blank there means that the word ended with the piece.
    // The length test comes first to keep the index inside the text.
    if (rest.GetLength() > kRaumbuchWrap && rest[kRaumbuchWrap] != L' ') piece += L" -";
    CDataTree* row = parent->AddChild(L"EINTRAG");
    if (first) row->AddValue(L"NHF_EINTR", entry);
    row->AddValue(L"NHF_TEMP", piece);
    first = false;
    rest = rest.Mid(kRaumbuchWrap);
    // Drops the blanks at the cut, so that no row starts with one and a rest of blanks ends the
    // loop.
    rest.TrimLeft();
  }
}

void BuildRaumbuchReport(vxNetAnlage* installation, CDataTree* node) {
  if (!node) return;
  CDataTree* top = AddTwInstallationNode(node, installation, -1, L"ANLAGE");
  const C1988Config* settings = GetModuleSettings();
  if (!installation || !settings) return;
  for (const vxNetAnlage::RaumEintrag& room : installation->getRaumEintraege()) {
    if (room.bauteile.GetSize() == 0) continue;
    CDataTree* roomNode = top->AddChild(L"RAUM");
    roomNode->AddValue(L"NH_RAUMBEZ", RaumbuchOrNone(room.name));
    CString temperature;
    // A minimum above the maximum shows "-.-". Otherwise the rounded values decide: 19.6 and 20.4
    // both give 20 and read "20 °C", while 20.4 and 20.6 are shown as a range from 20 to 21.
    if (room.minTemperatur > room.maxTemperatur)
      temperature = kRaumbuchNone;
    else if (std::round(room.minTemperatur) == std::round(room.maxTemperatur))
      temperature.Format(L"%.0f °C", room.minTemperatur);
    else
      temperature.Format(Translate(L"zwischen %.0f und %.0f °C").GetString(), room.minTemperatur, room.maxTemperatur);
    roomNode->AddValue(L"NH_INNENTEMP", temperature);
    roomNode->AddValue(L"NH_GESCHOSS", RaumbuchOrNone(room.geschosse));
    roomNode->AddValue(L"NH_STRANG", RaumbuchOrNone(room.straenge));
    CDataTree* table = roomNode->AddChild(L"TABELLE");
    bool flushCold = false, flushWarm = false;
    for (INT_PTR i = 0; i < room.bauteile.GetSize(); ++i)
      if (const auto* consumer = dynamic_cast<const TwVerbraucher*>(room.bauteile[i]))
        RaumbuchConsumerRow(table, room, *consumer, *settings, flushCold, flushWarm);
    // Without a consumer row there is nothing to hang the notes on; the room keeps its heading
    // values and an empty table.
    if (table->GetChildCount() == 0) continue;
    // The notes become children of the last consumer row, so all consumers must be added before
    // this point.
    CDataTree* last = table->GetChild(table->GetChildCount() - 1);
    if (IsAusstosszeitAktiv(settings->calculationStandard)) {
      CString time;
      settings->ejection.getPruefzeitText(time, true);
      CString check;
      check.Format(L"%s / %s: %.0f °C / %s: %s", settings->ejection.getMethodText().GetString(),
                   Translate(L"Prüftemperatur").GetString(), settings->ejection.getPruefTemperatur(),
                   Translate(L"Prüfzeit").GetString(), time.GetString());
      RaumbuchEntryRow(last, L"Temperaturüberprüfung gemäß", check);
    }
    if (!room.texte[0].IsEmpty()) RaumbuchEntryRow(last, L"Art der Nutzung / Häufigkeit", room.texte[0]);
    if (flushCold || flushWarm)
      RaumbuchEntryRow(last, GetModuleProfile().catalogueKey == L"HARNEK" ? L"Aqualoop+" : L"Spüleinrichtungen",
                       Translate(flushCold && flushWarm ? L"vorhanden für PWH und PWC"
                                 : flushCold            ? L"vorhanden für PWC"
                                                        : L"vorhanden für PWH"));
    if (RaumbuchHasSampling(installation, room.raumIndex))
      RaumbuchEntryRow(last, L"Probenahmestellen", Translate(L"vorhanden"));
    if (room.loeschwasser) RaumbuchEntryRow(last, L"Löschwasserübergabestellen", Translate(L"vorhanden"));
    // Label t belongs to room.texte[t + 1], since text 0 has its own single row above; the labels
    // must keep the order of the texts.
    const wchar_t* const wrapped[4] = {L"Schutz des TW DIN EN 1717 / DIN 1988-100", L"Instandhaltung",
                                       L"Qualifikation Betreiber", L"Bemerkungen"};
    for (int t = 0; t < 4; ++t)
      if (!room.texte[t + 1].IsEmpty()) AddRaumbuchTextRows(last, Translate(wrapped[t]), room.texte[t + 1]);
  }
}

CPrintEngine* GetTwRaumbuchEngine() { return ModuleReportEngine(L"Raumbuch"); }

CDataTree& GetTwRaumbuchData() { return RaumbuchTree(); }

void PrintTwRaumbuch(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  CPrintEngine* engine = GetTwRaumbuchEngine();
  CDataTree& data = RaumbuchTree();
  // Emptied before the layout check, so a failed build leaves no rows of an earlier one; pageCount
  // then stays as it was.
  data.cleanUp();
  // One layout for the print and the text; a missing one is named in the batch log.
  if (!engine || !UseModulePrintLayout(engine, L"TW_Raumbuch.prx")) return;
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  vxNetAnlageArray chosen;
  if (vxNetAnlage* current = net->getCurrentAnlage())
    chosen.Add(current);
  else
    chosen.Copy(net->getAnlagen());
  for (INT_PTR i = 0; i < chosen.GetSize(); ++i) {
    if (!chosen[i]) continue;
    CDataTree* child = data.AddChild(L"");
    engine->SetDataPtr(child);
    BuildRaumbuchReport(chosen[i], child);
  }
  if (pDC && pInfo) {
    engine->SetCurPage(0);
    engine->SetEngineDC(pDC);
  }
  engine->WriteTempFile(-1);
  pageCount += engine->GetPageCount();
}

void RenderTwRaumbuchPage(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
  RenderReportPage(GetTwRaumbuchEngine(), pDC, pageInTheme, absolutePage);
}

void ClearTwRaumbuch(CDC*, CPrintInfo*) { RaumbuchTree().cleanUp(); }

bool IsTwRaumbuchAvailable() {
  if (IsDiagramMode()) return false;
  vxNetContainer* net = GetNetContainer();
  const C1988Config* settings = GetModuleSettings();
  if (!net || net->getAnlagen().GetSize() == 0 || !settings || settings->networkState < 2) return false;
  vxNetAnlage* current = net->getCurrentAnlage();
  // The cast of a null pointer gives null, so a network without a chosen installation goes on to
  // the checks below.
  if (dynamic_cast<vxZirkAnlage*>(current)) return false;
  if (!GetModuleProfile().roomBook || !settings->collectRoomBook || settings->calculationStandard == kStdSnip)
    return false;
  if (current) return !current->getRaumEintraege().empty();
  for (INT_PTR i = 0; i < net->getAnlagen().GetSize(); ++i)
    if (net->getAnlagen()[i] && !net->getAnlagen()[i]->getRaumEintraege().empty()) return true;
  return false;
}
