// The sized sections as a listing and the DNs read back from the saved
// drawing. The drawing is read with the drawing database alone: what the
// write-back put into the elements' extended data is what a CAD program
// reading the file gets.
#include "SizingJob.h"

#include <arx/arx.h>
#include <cadcommon/Handles.h>
#include <afx/formatappend.h>
#include <corebase/SubStr.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include "BatchLog.h"
#include "Files.h"
#include "SavedDnScan.h"
#include "demand/Ausstosszeit.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwStrangventil.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "potablenet/UmgebungOrte.h"
#include "potablenet/WaterProperties.h"
#include "sizing/RingLines.h"
#include "sizing/PartialFlux.h"
#include "sizing/WalkAhead.h"

namespace vxbatch {

namespace {

constexpr const wchar_t* kSizingListing = L"Bemessung_Trinkwasser.txt";
constexpr double kLitresPerCubicMetre = 1000.0;
constexpr double kMillimetresPerMetre = 1000.0;
constexpr double kCelsiusZero = 273.15;  // K
constexpr double kGravity = 9.81;        // m/s², as the pumps convert their heads
// The elements of the section whose records the write-back wrote: its
// components that are no virtual pieces of a split pipe.
template <class Visit>
void ForEachOwnElement(vxNetTeilstrecke& section, Visit&& visit) {
  for (INT_PTR k = 0; k < section.getBauteilCount(); ++k) {
    vxNetBauteil* c = section.getBauteilAt(k);
    if (c && !c->getVirtualOrigin() && c->isRohr()) visit(*c);
  }
}

// The designed circulation: each circulated section, each circulation flow path with its first
// balancing valve's kv and the temperature at its end, each circulation pump's head.
void AddCirculationLines(vxNetContainer& net, CStringArray& lines) {
  vxZirkAnlageArray& installations = net.getZirkAnlagen();
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    vxZirkAnlage* z = installations[a];
    if (!z) continue;
    const int number = static_cast<int>(a + 1);
    lines.Add(L"");
    lines.Add(L"Zirkulation");
    lines.Add(L"Zirkulationsanlage\tTeilstrecke\tMedium\tLänge m\tDN\tdi mm\tQ W\tṁ kg/s\tT ein °C\tT aus °C\tΔp Pa");
    for (vxNetTeilstreckeArray* list : {&z->getEntnahmeTeilstrecken(), &z->getZirkTeilstrecken()})
      for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        vxNetTeilstrecke* s = (*list)[i];
        const CZirkErgebnis* r = s ? s->getZirkErgebnis() : nullptr;
        if (!r) continue;
        CString line;
        line.Format(L"%d\t%d\t%s\t%.3f\t%d\t%.1f\t%.2f\t%.6f\t%.3f\t%.3f\t%.1f", number,
                    static_cast<int>(s->getNumber()), s->getMediumShortText().GetString(),
                    static_cast<double>(s->getLength()), static_cast<int>(s->getDimension().DN),
                    s->getDimension().innerDiameter * kMillimetresPerMetre, r->normal.heatLoss, r->normal.massFlow,
                    r->normal.inletTemperature - kCelsiusZero, r->normal.outletTemperature - kCelsiusZero,
                    r->normal.totalLoss);
        lines.Add(line);
      }
    // Per flow path its first valve's required kv, chosen setting, the setting's kv and loss, and
    // the path's residual below the installation's worst path.
    lines.Add(
        L"Zirkulationsanlage\tFließweg\tṁ kg/s\tΔp Pa\tkv soll m3/h\tEinstellung\tkv m3/h\tΔp Ventil Pa\tRest "
        L"Pa\tT Ende °C");
    vxNetFliesswegArray& paths = z->getZirkFliesswege();
    double worst = 0.0;
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
      if (const CZirkFliesswegErgebnis* r =
              paths[i] && paths[i]->getZirkPartner() ? paths[i]->getZirkErgebnis() : nullptr)
        worst = std::max(worst, r->normal.totalLoss);
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
      vxNetFliessweg* path = paths[i];
      const CZirkFliesswegErgebnis* r = path && path->getZirkPartner() ? path->getZirkErgebnis() : nullptr;
      if (!r) continue;
      CString valveText = L"-\t-\t-\t-";
      if (auto* valve = dynamic_cast<TwStrangventil*>(path->getStrangventil(1))) {
        const CZirkErgebnis* v = valve->getZirkErgebnis();
        // A thermostatic valve's setting is its set temperature, its kv the one of its curve there.
        valveText.Format(
            L"%.3f\t%g\t%.3f\t%.1f", valve->getKvSoll(-1),
            valve->isThermostatisch() ? valve->einstellung.getSollTemperatur() : valve->getEinstellungPosition(),
            v ? v->normal.kv : valve->getKvEinstellung(false), v ? v->normal.apparatusLoss : 0.0);
      }
      // The return's last section in flow order is the flow path's first.
      const vxNetTeilstrecke* end = path->getTeilstreckeAt(0);
      const CZirkErgebnis* e = end ? end->getZirkErgebnis() : nullptr;
      CString line;
      line.Format(L"%d\t%d\t%.6f\t%.1f\t%s\t%.1f\t%.3f", number, static_cast<int>(path->getNumber()),
                  r->normal.massFlow, r->normal.totalLoss, valveText.GetString(), worst - r->normal.totalLoss,
                  e ? e->normal.outletTemperature - kCelsiusZero : 0.0);
      lines.Add(line);
    }
    lines.Add(L"Zirkulationsanlage\tPumpe\tFörderhöhe m");
    vxNetBauteilArray& pumps = z->getZirkPumpen();
    for (INT_PTR i = 0; i < pumps.GetSize(); ++i) {
      vxNetBauteil* pump = pumps[i];
      if (!pump || !pump->isCirculationPump()) continue;
      vxPumpOperatingPoint point;
      if (const CZirkErgebnis* r = pump->getZirkErgebnis()) {
        point.massFlow = r->normal.massFlow;
        point.meanTemperature = (r->normal.inletTemperature + r->normal.outletTemperature) / 2.0;
      }
      // The head in metres of the water pumped, at its mean temperature.
      const double rho = GetWasserDichte(point.meanTemperature > 0.0 ? point.meanTemperature : kCelsiusZero + 60.0);
      CString line;
      line.Format(L"%d\t%d\t%.2f", number, static_cast<int>(pump->getNumber()),
                  pump->getPumpHead(point) / (rho * kGravity));
      lines.Add(line);
    }
  }
}

}  // namespace

// Lists the sized drinking-water sections (length, DN, flow, velocity, R, pressure loss, handles), the
// ring closures and splits, ejection times and room-book places into Bemessung_Trinkwasser.txt; the exit status.
int ListSizedSections(const CString& folder, CStringArray* kept) {
  const C1988Config* settings = GetModuleSettings();
  vxNetContainer* net = GetNetContainer();
  if (!settings || !net) return Fail(L"no calculated network for the sizing listing");
  CStringArray own;
  CStringArray& lines = kept ? *kept : own;
  lines.RemoveAll();
  lines.Add(L"Bemessung nach " + GetNormName(settings->calculationStandard));
  CString head;
  CString buildType;
  GetBuildTypeName(buildType, settings->buildingType, false);
  head.Format(L"Gebäudetyp: %s (GEBAEUDE %d)", buildType.GetString(), static_cast<int>(settings->buildingType));
  lines.Add(head);
  // Heights along z in a 3D drawing (drawing types 0 and 2), else along y.
  const bool alongZ = settings->drawingType == 0 || settings->drawingType == 2;
  head.Format(L"Höhenachse: %s (VX3D_ZEICHNUNGSTYP %d)", alongZ ? L"z" : L"y", settings->drawingType);
  lines.Add(head);
  head.Format(L"Wassertemperaturen: PWC %.1f °C, PWH %.1f °C", settings->coldWaterTemperature - kCelsiusZero,
              settings->hotWaterTemperature - kCelsiusZero);
  lines.Add(head);
  lines.Add(L"Anlage\tTeilstrecke\tMedium\tRohrsystem\tLänge m\tDN\tdi mm\tQ l/s\tv m/s\tR Pa/m\tΣζ\tΔp Pa\tRohre");
  CStringArray fixtures;  // sections of a fixture alone: no pipe, no DN
  vxNetAnlageArray& installations = net->getAnlagen();
  // Each section's line is made in one buffer; its texts end where a C string would.
  std::wstring line, pipes;
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    // The ring closures after the ordinary sections: each ring's split shows in both.
    vxNetTeilstreckeArray sections;
    sections.Append(installations[a]->getTeilstrecken());
    sections.Append(installations[a]->getRingTeilstrecken());
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      // The sections next in turn and their components are asked ahead: they lie far apart.
      PrefetchSectionsAhead(sections.GetData(), sections.GetSize(), i);
      vxNetTeilstrecke& s = *sections[i];
      const CDruckverlust& loss = s.getDruckverlust();
      const double length = s.getLength();
      const double r = length > 0.0 ? loss.frictionLoss / length : 0.0;
      const CString* system = nullptr;
      pipes.clear();
      ForEachOwnElement(s, [&](vxNetBauteil& c) {
        if (!pipes.empty()) pipes += L' ';
        pipes += c.getId().str();
        if (system && !system->IsEmpty()) return;
        // A pipe system's name, translated once per run of pipes of one table: most sections share a
        // few tables.
        if (const auto* pipe = dynamic_cast<const TwRohr*>(&c)) system = &pipe->getRohrsystemNameInRun();
      });
      const int number = static_cast<int>(installations[a]->getNumber());
      if (pipes.empty() && s.getDimension().DN <= 0) {
        CString names;
        for (INT_PTR k = 0; k < s.getBauteilCount(); ++k)
          names += (names.IsEmpty() ? L"" : L", ") + s.getBauteilAt(k)->getDisplayName();
        CString fixture;
        fixture.Format(L"%d\t%d\t%s\t%s\t%.4f", number, static_cast<int>(s.getNumber()),
                       s.getMediumShortText().GetString(), names.GetString(), loss.flow * kLitresPerCubicMetre);
        fixtures.Add(fixture);
        continue;
      }
      // As "%d\t%d\t%s\t%s\t%.3f\t%d\t%.1f\t%.4f\t%.2f\t%.1f\t%.2f\t%.0f\t%s" writes it.
      line.clear();
      afx::AppendInt(line, number);
      line += L'\t';
      afx::AppendInt(line, static_cast<int>(s.getNumber()));
      line += L'\t';
      line += s.getMediumShortText().GetString();
      line += L'\t';
      if (system) line += system->GetString();
      line += L'\t';
      afx::AppendFixed(line, length, 3);
      line += L'\t';
      afx::AppendInt(line, static_cast<int>(s.getDimension().DN));
      line += L'\t';
      const double columns[][2] = {{s.getDimension().innerDiameter * kMillimetresPerMetre, 1},
                                   {loss.flow * kLitresPerCubicMetre, 4},
                                   {static_cast<double>(loss.velocity), 2},
                                   {r, 1},
                                   {static_cast<double>(loss.zeta), 2},
                                   {static_cast<double>(loss.getGesamtDruckverlust()), 0}};
      for (const auto& [value, precision] : columns) {
        afx::AppendFixed(line, value, static_cast<int>(precision));
        line += L'\t';
      }
      line += pipes.c_str();
      lines.Add(CString(std::wstring_view(line)));
    }
  }
  if (fixtures.GetSize() > 0) {
    lines.Add(L"");
    lines.Add(L"Zapfstellen ohne Rohrleitung");
    lines.Add(L"Anlage\tTeilstrecke\tMedium\tBauteile\tQ l/s");
    lines.Append(fixtures);
  }
  // How each ring's flow split ended.
  bool ringsHead = false;
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    vxNetFliesswegArray& rings = installations[a]->getPartnerFliesswege();
    for (INT_PTR i = 0; i < rings.GetSize(); ++i) {
      const RingSolveResult r = TWLoop::lastRingResult(rings[i]);
      if (!ringsHead) {
        lines.Add(L"");
        lines.Add(L"Ringleitungen");
        lines.Add(L"Anlage\tRing\tTeilstrecken\tErgebnis\tIterationen\tNorm\tZufluss l/s\tZuleitung l/s");
        ringsHead = true;
      }
      CString line;
      // What the ring's nodes take against the flow of its feed ("-" where no feeding section was found).
      CString entry = L"-\t-";
      if (r.feed >= 0.0) entry.Format(L"%.4f\t%.4f", r.inflow, r.feed);
      line.Format(L"%d\t%d\t%d\t%d\t%d\t%.3g\t%s", static_cast<int>(installations[a]->getNumber()),
                  static_cast<int>(i + 1), static_cast<int>(rings[i]->getTeilstreckenCount()), static_cast<int>(r.code),
                  r.passes, r.norm, entry.GetString());
      lines.Add(line);
    }
  }
  // With the ejection evaluation on: each hot-water flow path's ejection and permitted time.
  if (HasAusstosszeitErgebnisse(nullptr)) {
    lines.Add(L"");
    lines.Add(L"Ausstoßzeiten");
    lines.Add(L"Anlage\tFließweg\tVerbraucher\tPrüftemperatur °C\tAusstoßzeit s\tzulässig s");
    for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
      vxNetFliesswegArray& paths = installations[a]->getFliesswege();
      for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        const AusstosszeitBerechnung* r = GetAusstosszeitErgebnis(paths[i]);
        if (!r) continue;
        CString ejection = L"nie";
        if (r->getAusstosszeit() < AusstosszeitBerechnung::kNie) ejection.Format(L"%.1f", r->getAusstosszeit());
        CString line;
        line.Format(L"%d\t%d\t%s\t%.1f\t%s\t%.1f", static_cast<int>(installations[a]->getNumber()),
                    static_cast<int>(paths[i]->getNumber()), r->getVerbraucher()->getDisplayName().GetString(),
                    r->getPrueftemperatur(), ejection.GetString(), r->getErlaubteZeit());
        lines.Add(line);
      }
    }
  }
  // Where each section lies by the room book: strand, storey and room (sections without a place
  // left out).
  bool placesHead = false;
  // Without a room book's strands, storeys and rooms every name is empty: no section has a place.
  bool roomBook = false;
  for (int list = kOrtStraenge; list <= kOrtRaeume; ++list)
    if (const UmgebungOrtListe* entries = GetUmgebungOrtListe(list); entries && !entries->empty()) roomBook = true;
  for (INT_PTR a = 0; roomBook && a < installations.GetSize(); ++a) {
    vxNetTeilstreckeArray& sections = installations[a]->getTeilstrecken();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      const SectionValues& v = sections[i]->getSectionValues();
      const CString strand = GetUmgebungName(v, 0), storey = GetUmgebungName(v, 1), room = GetUmgebungName(v, 2);
      if (strand.IsEmpty() && storey.IsEmpty() && room.IsEmpty()) continue;
      if (!placesHead) {
        lines.Add(L"");
        lines.Add(L"Orte");
        lines.Add(L"Anlage\tTeilstrecke\tStrang\tGeschoss\tRaum");
        placesHead = true;
      }
      CString line;
      line.Format(L"%d\t%d\t%s\t%s\t%s", static_cast<int>(installations[a]->getNumber()),
                  static_cast<int>(sections[i]->getNumber()), strand.GetString(), storey.GetString(), room.GetString());
      lines.Add(line);
    }
  }
  AddCirculationLines(*net, lines);
  return WriteListing(folder, kSizingListing, L"Bemessung: ", lines);
}

void ExpectSizedDns(SavedDnScan& scan) {
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  const auto take = [&scan](vxNetTeilstreckeArray& sections) {
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
      ForEachOwnElement(*sections[i], [&scan](vxNetBauteil& c) { scan.expect(c.getId().str(), c.getDimension().DN); });
  };
  take(net->getTeilstrecken());
  take(net->getRingTeilstrecken());
  // The circulation's lines as its design sized them.
  for (INT_PTR z = 0; z < net->getZirkAnlagen().GetSize(); ++z)
    if (net->getZirkAnlagen()[z]) take(net->getZirkAnlagen()[z]->getZirkTeilstrecken());
}

int SaveRoomBook(const CString& folder) {
  const wchar_t* const titles[3] = {L"Stränge", L"Geschosse", L"Räume"};
  bool any = false;
  for (int list = kOrtStraenge; list <= kOrtRaeume; ++list) {
    const UmgebungOrtListe* entries = GetUmgebungOrtListe(list);
    if (!entries || entries->empty()) continue;
    CString names;
    for (const auto& e : *entries)
      if (e) names += (names.IsEmpty() ? L"" : L", ") + e->name;
    Say(CString(L"Raumbuch, ") + titles[list] + L": " + names);
    any = true;
  }
  if (!any) return 0;
  const CString file = Join(folder, L"Umgebungen.amb");
  if (!SaveUmgebungFile(file)) return Fail(L"cannot write the room book: " + file);
  Say(L"Raumbuch gespeichert: Umgebungen.amb");
  return 0;
}

}  // namespace vxbatch
