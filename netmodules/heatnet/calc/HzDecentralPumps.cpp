// Radiators with decentral pumps: the flow paths they supply checked for other pumps and for
// components that do not work with them, each pump designed for its flow path, the bus nodes of
// every heating circuit, the planning hint and the system's bill-of-material lines.
#include <cfloat>
#include <cmath>

#include <corebase/StringFormat.h>
#include <matdb/ArtikelSet.h>
#include <matdb/MatCatalogueScope.h>
#include <matdb/matdb.h>
#include <netframework/BomArticles.h>
#include <netframework/MatHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzTopologyParts.h"

namespace {

// The maker of the decentral pump system and where its planners are found.
const wchar_t* const kDecentralPumpMaker = L"PELMO";
const wchar_t* const kDecentralPumpMakerAddress = L"www.pelmo.example";

CString Tr(const wchar_t* text) { return TranslateModuleText(text); }

// Only the title is translated here, so the text must arrive already translated. Callers pass null
// for whichever of installation, path or component the message should not point at.
void AddPumpReport(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text,
                   vxNetAnlage* installation, vxNetFliessweg* path, vxNetBauteil* component) {
  ReportTo(kind, level, Tr(title), text, {.installation = installation, .flowPath = path, .component = component});
}

// Counts the end components alone. A result of 0 is what makes DesignDecentralPumpSection and
// IsBauteilInDezentralemFliessweg treat a path as one without decentral pumps.
int BusNodesOfPath(const vxNetFliessweg* path) { return CountBusknoten(path->getEndBauteile()); }

// Two-way and three-way valves both count. The answer only selects the wording of the second
// remedy in CheckDezentralePumpendruck.
bool HoldsControlValve(const vxNetFliessweg* path) {
  for (const vxNetTeilstrecke* s : path->getTeilstrecken())
    for (const vxNetBauteil* b : s->getBauteile())
      if (b->getTypeCode() == HZ_DREIWEGEARMATUR || b->getTypeCode() == HZ_ZWEIWEGEARMATUR) return true;
  return false;
}

// A pump of the flow path other than the radiators' own.
bool HoldsOwnPump(const vxNetFliessweg* path) {
  // The list can hold radiators, which are passed over by their type; the first entry of another
  // type settles the answer.
  for (const vxNetBauteil* p : path->getPumps())
    if (p->getTypeCode() != HZ_HEIZKOERPER) return true;
  return path->countPumps() > 0;
}

// The cast is needed because getOwnDruckverlustDaten is not callable on a const component. The
// density serves to express pressures in Pa as metres of head.
double DensityOf(const vxNetBauteil* c) { return const_cast<vxNetBauteil*>(c)->getOwnDruckverlustDaten().density; }

// Components that are not an HzHeizkoerper are left untouched, so callers can pass the end
// components of a path without testing their type.
void SetRequiredPumpPressure(vxNetBauteil* c, double pressure) {
  if (auto* radiator = dynamic_cast<HzHeizkoerper*>(c)) radiator->designPump(pressure);
}

}  // namespace

// Null and other component types give false. For a radiator either sign is enough: it acts as a
// pump for its own section, or the radiator object reports an active pump.
bool HasDezentralePumpe(const vxNetBauteil* c) {
  if (!c || c->getTypeCode() != HZ_HEIZKOERPER) return false;
  if (c->actsAsPumpFor(c->getTeilstrecke())) return true;
  const auto* radiator = dynamic_cast<const HzHeizkoerper*>(c);
  return radiator && radiator->hasActivePump();
}

// A null component gives false, because dynamic_cast of a null pointer yields null and the
// remaining conditions are then not evaluated.
bool HasRtModul(const vxNetBauteil* c) {
  const auto* radiator = dynamic_cast<const HzHeizkoerper*>(c);
  return radiator && HasDezentralePumpe(c) && radiator->hasRtPump();
}

// A radiator whose pump has the RT module takes two nodes, other radiators with a decentral pump
// take one. Two plain pumps and one with the module give 1 + 1 + 2 = 4.
int CountBusknoten(const vxNetBauteilArray& components) {
  int n = 0;
  for (const vxNetBauteil* c : components)
    if (HasDezentralePumpe(c)) n += HasRtModul(c) ? 2 : 1;
  return n;
}

// Counts pumps and not nodes, so a radiator with the RT module adds 1 here but 2 in
// CountBusknoten.
int CountDezentralePumpen(const vxNetBauteilArray& components) {
  int n = 0;
  for (const vxNetBauteil* c : components)
    if (HasDezentralePumpe(c)) ++n;
  return n;
}

// True means that a forbidden component was found, the reverse of the other checks here, where
// true means passed. The search ends at the first hit, so one call reports at most one component.
bool CheckDezentralePumpenBauteile(vxHzIndependSection* part, vxNetFliessweg* path) {
  for (const vxNetTeilstrecke* s : path->getTeilstrecken())
    for (vxNetBauteil* b : s->getBauteile()) {
      const int32_t type = b->getTypeCode();
      if (type != HZ_DIFFDRUCKREGLER && type != HZ_DURCHFLUSSREGLER && type != HZ_FLATSTATION) continue;
      AddPumpReport(kReportError, kLevelFifth, L"Unzulässiges Bauteil",
                    FormatText(Tr(L"Der Einbau der Armatur \"%s\" ist in Fließwegen mit dezentraler Pumpe nicht "
                                  L"zulässig."),
                               b->getDisplayName()),
                    part->getAnlage(), nullptr, b);
      return true;
    }
  return false;
}

// Works in two passes: the pumps are first driven to their limit to learn what they can deliver,
// then each is set to what its path needs. A pump that is too weak is reported, but the result
// stays true.
bool CheckDezentralePumpendruck(vxHzIndependSection* part, const vxNetFliesswegArray& paths) {
  // Requesting DBL_MAX makes the recalculation below show the pressure available at the limit.
  // Without it, the sums would still reflect whatever pressure the pumps were designed for before.
  for (vxNetFliessweg* path : paths)
    for (vxNetBauteil* end : path->getEndBauteile()) SetRequiredPumpPressure(end, DBL_MAX);
  part->recalculate();
  for (vxNetFliessweg* path : paths) {
    if (path->getEndBauteile().IsEmpty()) continue;
    // The first end component stands for the whole path: its pump is set and its density is used
    // for the head values in the message.
    vxNetBauteil* end = path->getEndBauteile()[0];
    double required = 0.0;
    // Places 1 to 7 add up to the pressure the pump has to overcome, while place 8 holds the
    // pressure it makes available.
    for (int place = 1; place <= 7; ++place) required += path->getSum(place);
    const double available = path->getSum(8);
    // Both sides are rounded to whole pascals, as in the message, so fractions do not raise an
    // error: 1000.0 Pa available against 1000.4 Pa required passes, 1000.0 against 1000.6 does
    // not.
    if (std::floor(available + 0.5) >= std::floor(required + 0.5)) {
      // Only a sufficient pump is brought down to the required pressure; one that falls short
      // keeps the DBL_MAX request through the final recalculation.
      SetRequiredPumpPressure(end, required);
      continue;
    }
    const double rho = DensityOf(end);
    CString text =
        FormatText(Tr(L"Pumpendruck von %.0f Pa (%.2f m) ist nicht ausreichend !\nErforderlicher "
                      L"Mindest-Pumpendruck : %.0f Pa (%.2f m).\n"),
                   available, CalcHeadFromPressure(available, rho), required, CalcHeadFromPressure(required, rho));
    text += L"\n" + Tr(L"Abhilfe 1: Reduzierung des Auslegungs-Rohrreibungsdruckgefälles der Fließwege mit "
                       L"dezentralen Pumpen.");
    text += L"\n" + (HoldsControlValve(path) ? Tr(L"Abhilfe 2: Verwendung einer hydraulischen Weiche nach dem "
                                                  L"Regelventil zur Reduzierung der Druckverluste")
                                             : Tr(L"Abhilfe 2: Verwendung einer hydraulischen Weiche nach dem "
                                                  L"Erzeuger/Verteiler zur Reduzierung der Druckverluste"));
    AddPumpReport(kReportError, kLevelThird, L"Unzureichender Pumpendruck", text, part->getAnlage(), nullptr, end);
  }
  // The pump requests have changed since the last calculation, so the results of the section must
  // be brought up to date before anyone reads them.
  part->recalculate();
  return true;
}

bool DesignDecentralPumpSection(vxHzIndependSection* part) {
  // Both the counted pumps and the section's counter must be zero to skip the design, so a section
  // where only one of them shows a pump is still examined.
  if (CountDezentralePumpen(part->getBauteile()) == 0 && part->getStatistik().get(2) == 0) return true;
  bool ok = true;
  // Each path lands in exactly one list: plain without bus nodes, pushed with bus nodes and
  // another pump, decentral with bus nodes alone. The checks below rely on this split.
  vxNetFliesswegArray plain, pushed, decentral;
  for (vxNetFliessweg* path : part->getFliesswege()) {
    if (BusNodesOfPath(path) == 0) {
      plain.Add(path);
      continue;
    }
    (HoldsOwnPump(path) ? pushed : decentral).Add(path);
    // The loop goes on after a failure, so forbidden components in further paths are reported in
    // the same run.
    if (CheckDezentralePumpenBauteile(part, path)) ok = false;
  }
  // One message covers the whole section and points at the first affected path, however many there
  // are.
  if (!pushed.IsEmpty()) {
    AddPumpReport(kReportError, kLevelFifth, L"Unzulässige Pumpenanordnung",
                  Tr(L"Es dürfen keine Vorschubpumpen direkt auf die dezentralen Pumpen einwirken.\nGrund: Bei "
                     L"heruntergefahrener dezentraler Pumpe wird über die\nVorschubpumpe weiterhin Wärme zu den "
                     L"Heizflächen transportiert.\nAbhilfe: Wenn die Vorschubpumpe zur Überwindung hydraulischer "
                     L"Widerstände\n(z.B. Mischventile) notwendig ist, muss eine hydraulische Weiche vorgesehen "
                     L"werden."),
                  part->getAnlage(), pushed[0], nullptr);
    ok = false;
  }
  for (vxNetFliessweg* path : plain) {
    // A path without bus nodes needs a pump only if it supplies a consumer; any entry in its pump
    // list, even a radiator, is enough to pass.
    if (!path->isConsumerPath() || HoldsOwnPump(path) || !path->getPumps().IsEmpty()) continue;
    AddPumpReport(kReportError, kLevelSixth, L"Fehlende Pumpe",
                  Tr(L"Dieser Fließweg benötigt zur Versorgung eine eigene Pumpe."), part->getAnlage(), path, nullptr);
    ok = false;
  }
  // Pump sizing recalculates the section twice and presumes a valid arrangement, so it runs only
  // if the checks above found nothing. Its result does not enter the return value.
  if (ok && !decentral.IsEmpty()) CheckDezentralePumpendruck(part, decentral);
  return ok;
}

// Adds up the bus nodes per heating circuit and refills the installation's circuit list on the
// way. AddZentrixStueckliste later reads the size of that list, so this has to run before the bill
// of material is made.
bool CheckBusknoten(vxNetAnlage* installation) {
  const CHzBauteilStatistik& counters = installation->getStatistik();
  if (counters.get(4) + counters.get(9) <= 0 || counters.get(2) <= 0) return true;
  vxNetBauteilArray& circuits = installation->getHeatingCircuits();
  // Emptied first, since repeated design runs would otherwise add the same circuits again. The
  // early return above leaves the list as it was.
  circuits.RemoveAll();
  std::vector<std::pair<vxNetBauteil*, int>> nodes;
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    auto& bypasses = path->getBypasses();
    const int n = BusNodesOfPath(path);
    if (bypasses.IsEmpty() || n == 0) continue;
    // The supply end of the last bypass on the path identifies the circuit. Paths with the same
    // supply end share one entry, so paths with 3 and 2 nodes give that circuit 5.
    vxNetBauteil* circuit = bypasses[bypasses.GetSize() - 1]->supplyEnd;
    if (!circuit) continue;
    bool known = false;
    for (auto& [c, count] : nodes)
      if (c == circuit) {
        count += n;
        known = true;
      }
    if (!known) {
      nodes.emplace_back(circuit, n);
      circuits.Add(circuit);
    }
  }
  // Stops at the first circuit that fails, so later circuits are not checked in that run.
  for (auto& [circuit, n] : nodes)
    if (!CheckCircuitBusNodes(installation, circuit, n)) return false;
  return true;
}

// Sections are designed before the bus nodes are checked. The first failing section ends the run,
// which leaves later sections undesigned and the circuit list not refilled.
bool DesignDecentralPumps(vxNetAnlage* installation) {
  if (installation->getStatistik().get(2) <= 0) return true;
  for (vxHzIndependSection* part : installation->getIndependSections()) {
    if (part->getStatistik().get(2) <= 0 && CountDezentralePumpen(part->getBauteile()) == 0) continue;
    if (!DesignDecentralPumpSection(part)) return false;
  }
  return CheckBusknoten(installation);
}

bool HintDezentralePumpen(vxNetAnlage* installation) {
  // A missing hint is not an error, so the result is true both with and without the message.
  if (installation->getStatistik().get(2) <= 0 || !IsCatalogAvailable(kDecentralPumpMaker)) return true;
  CString text =
      Tr(L"Bezüglich der erforderlichen Anzahl der Zentrix-Server, Buskoppler und Buskabel\nwird die "
         L"Rücksprache mit der Pelmo Planungsabteilung empfohlen.\nInsbesondere die Buskabellänge hat "
         L"Einfluss auf die Anzahl der notwendigen Buskoppler.\n");
  text += FormatText(Tr(L"Informationen und Kontakt: %s"), kDecentralPumpMakerAddress);
  AddPumpReport(kReportNote, kLevelFirst, L"Hinweis dezentrale Pumpen", text, installation, nullptr, nullptr);
  return true;
}

// Follows the order of sections and components and asks only for an active pump, not whether the
// radiator acts as a pump for its section as HasDezentralePumpe does. Null if there is none.
HzHeizkoerper* GetFirstDezentralePumpe(vxNetAnlage* installation) {
  for (vxHzIndependSection* part : installation->getIndependSections())
    for (vxNetBauteil* c : part->getBauteile())
      if (auto* radiator = dynamic_cast<HzHeizkoerper*>(c); radiator && radiator->hasActivePump()) return radiator;
  return nullptr;
}

bool IsBauteilInDezentralemFliessweg(vxHzIndependSection* part, const vxNetBauteil* component) {
  for (const vxNetFliessweg* path : part->getFliesswege())
    if (BusNodesOfPath(path) > 0 && path->containsBauteil(component)) return true;
  return false;
}

// Returns 0 without touching the list when there is no pump, no maker, no catalogue or no article
// to add. The maker of the first pump found stands for the whole installation.
int AddZentrixStueckliste(vxNetAnlage* installation, StListeClass& list) {
  if (installation->getStatistik().get(2) <= 0) return 0;
  HzHeizkoerper* first = GetFirstDezentralePumpe(installation);
  const vxPumpe* pump = first ? first->pumpManager.getPumpe() : nullptr;
  if (!pump) return 0;
  // The manufacturer ID has priority for selecting the catalogue; the plain maker name is used
  // only if the ID is empty.
  const CString maker = pump->getManufacturerID().IsEmpty() ? pump->getHersteller() : pump->getManufacturerID();
  if (maker.IsEmpty() || !IsCatalogAvailable(maker)) return 0;
  int nodes = 0;
  for (vxHzIndependSection* part : installation->getIndependSections()) nodes += CountBusknoten(part->getBauteile());
  // This count comes from the list filled by CheckBusknoten, while the nodes are counted afresh
  // from the components of the sections.
  const int circuits = static_cast<int>(installation->getHeatingCircuits().GetSize());
  int quantity = 0, modules = 0;
  GetZentrixQuantities(nodes, circuits, quantity, modules);
  // Declared before the catalogue is switched, so that its lifetime spans the selection and the
  // article lookups below.
  MatCatalogueScope keep;
  if (matdbSelectCatalog(maker) != MATDB_OK) return 0;
  CArtikelSet set;
  const struct {
    const wchar_t* article;
    int quantity;
  } items[] = {{L"Zentrix_Server", quantity}, {L"Zentrix_BusKoppler", quantity}, {L"Zentrix_Heizkreis", modules}};
  for (const auto& item : items) {
    // The article by its key, else by its number.
    MATHANDLE article = matdbGetKeyHandle(item.article);
    if (!article && matdbFindArticle(item.article, article) != MATDB_OK) article = 0;
    // An article the catalogue does not know is left out and the others are still added.
    if (article) set.Add(static_cast<float>(item.quantity), article, 0);
  }
  if (set.IsEmpty()) return 0;
  return AddArtikelSetToStueckliste(maker, pump->getHersteller(), set, list, 1.0);
}
