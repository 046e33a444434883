// The network calculation: numbering, the material check, the loads, then per installation the
// gravity sizing passes and, when they finished, the checks of the sized installation.
#include "drainnet/AutoBefestigung.h"
#include "drainnet/DrainageDriver.h"
#include "drainnet/SiphonicChecks.h"
#include "drainnet/SiphonicSizing.h"
#include "drainnet/Sp30Flows.h"

#include <cmath>
#include <set>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/vxReportUtil.h>

#include "DesignCommon.h"
#include "drainnet/AWFormteil.h"
#include "drainnet/AwAblauf.h"
#include "drainnet/AwDruckablauf.h"
#include "drainnet/AwRoofHydraulics.h"
#include "drainnet/AwCapture.h"
#include "drainnet/AwPipeSystem.h"
#include "drainnet/DrainModule.h"
#include "drainnet/GravityChecks.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/GravityHydraulics.h"
#include "drainnet/PartialFlows.h"
#include "drainnet/Pumpe.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "drainnet/AwReportLevels.h"

namespace {

// Installations whose last sizing did not finish.
std::set<const vxNetAnlage*> g_failed;

// A null component is allowed: the report then carries no component and a default-constructed
// point. The merge flag is handed to ReportTo unchanged.
void ReportComponent(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text,
                     vxNetAnlage* installation, vxNetBauteil* component, bool merge) {
  ReportTo(kind, level, awdesign::Text(title), text,
           {.installation = installation,
            .component = component,
            .point = component ? component->getPosition() : vxBasePoint3d()},
           merge);
}

// The visit runs once for each flow path a section lies on, so a section shared by three paths is
// visited three times. Callers that must handle a section or its components once have to filter
// repeats themselves, by section marks or by a set of components already seen.
template <typename Visit>
void ForEachSection(vxNetAnlage* installation, Visit visit) {
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    vxNetFliessweg* path = installation->getFliesswege()[p];
    for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) visit(path, path->getTeilstrecken()[i]);
  }
}

// Every gravity drain of the installation has a rain area: from its roof area, else from its
// attributes or its own data. False (each drain reported by name) when one has none or an
// attribute value is refused.
bool CheckRegenablaeufe(vxNetAnlage* installation) {
  bool sound = true;
  // Paths that join share their downstream sections, so the same drain can come up repeatedly. The
  // set lets each drain be judged and reported on its first appearance only.
  std::set<const vxNetBauteil*> seen;
  ForEachSection(installation, [&](vxNetFliessweg*, vxNetTeilstrecke* s) {
    for (INT_PTR c = 0; c < s->getBauteile().GetSize(); ++c) {
      auto* drain = dynamic_cast<AwAblauf*>(s->getBauteile()[c]);
      if (!drain || !seen.insert(drain).second) continue;
      if (!drain->tecRefusal.IsEmpty()) {
        ReportComponent(kReportError, kAwLevelDesignData, L"Ungültige technische Daten", drain->tecRefusal,
                        installation, drain, false);
        sound = false;
      }
      if (!drain->recordRefusal.IsEmpty()) {
        ReportComponent(kReportError, kAwLevelDesignData, L"Ungültige Bauteildaten", drain->recordRefusal, installation,
                        drain, false);
        sound = false;
      }
      // An assigned roof area settles the question of the area, so the recomputation and the area
      // checks are skipped. The refusals above are tested first because they count against a drain
      // with a roof area too.
      if (drain->getRoofArea()) continue;
      // The recomputation comes before areaRefusal and area are read, so that both are judged on
      // the drain's present data.
      drain->recomputeDesignPerformance();
      if (!drain->areaRefusal.IsEmpty()) {
        ReportComponent(kReportError, kAwLevelDesignData, L"Ungültige Angabe am Ablauf", drain->areaRefusal,
                        installation, drain, false);
        // Written as a negated comparison so that a NaN area is reported as missing, just like
        // zero or a negative one. A refused attribute takes the branch before, so one drain does
        // not get both messages.
        sound = false;
      } else if (!(drain->area > 0.0f)) {
        const CString text = awdesign::Text(
            L"Der Ablauf 1!%s [2!%s] hat keine Niederschlagsfläche: keine Dachfläche "
            L"erreicht ihn, und weder sein Attribut VX_WW_RAIN_AREA noch seine Daten "
            L"geben ihm eine Fläche.",
            {drain->getDisplayName(), drain->getId()});
        ReportComponent(kReportError, kAwLevelDesignData, L"Fehlende Niederschlagsfläche", text, installation, drain,
                        false);
        sound = false;
      }
    }
  });
  return sound;
}

// No fixture of the installation had a value of its technical data refused. False (each reported
// with field, value, element and file) when one had.
bool CheckVerbraucherDaten(vxNetAnlage* installation) {
  bool sound = true;
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    // Fixtures are looked up only as the start component of a flow path. The cast gives null for a
    // path that starts with anything else, and that path is skipped.
    const auto* fixture = dynamic_cast<const Verbraucher*>(installation->getFliesswege()[p]->getStartBauteil());
    if (!fixture) continue;
    if (!fixture->getTecRefusal().IsEmpty()) {
      ReportComponent(kReportError, kAwLevelDesignData, L"Ungültige technische Daten", fixture->getTecRefusal(),
                      installation, installation->getFliesswege()[p]->getStartBauteil(), false);
      sound = false;
    }
    if (!fixture->getAttributeRefusal().IsEmpty()) {
      ReportComponent(kReportError, kAwLevelDesignData, L"Ungültige Angabe am Entwässerungsgegenstand",
                      fixture->getAttributeRefusal(), installation, installation->getFliesswege()[p]->getStartBauteil(),
                      false);
      sound = false;
    }
  }
  return sound;
}

// With rain water in the network, a warning for each rain variable the drawing does not hold,
// naming the default the calculation takes.
void WarnRainDefaults(vxNetContainer& net) {
  for (INT_PTR a = 0; a < net.getAnlagenArray().GetSize(); ++a) {
    vxNetAnlage* installation = net.getAnlagenArray()[a];
    // A siphonic installation counts as carrying rain without a look at its sections. For the
    // others the search stops at the first section that carries rain.
    bool rain = installation->isDruckentwaesserung();
    for (INT_PTR i = 0; !rain && i < installation->getTeilstrecken().GetSize(); ++i)
      rain = awdesign::CarriesRain(installation->getTeilstrecken()[i]);
    if (!rain) continue;
    if (const CString text = AwRainDefaultsTaken(); !text.IsEmpty())
      awdesign::ReportInstallation(kReportWarning, kLevelFifth, L"Fehlende Regenspende", text, installation);
    // The text does not depend on the installation, so the first one with rain takes the warning
    // and the search ends. A run gives one such warning at most, however many installations carry
    // rain.
    return;
  }
}

}  // namespace

// The set records failures only, so an installation that is not in it counts as dimensioned,
// including one that has not been calculated yet. The pointer is merely compared, not
// dereferenced.
bool IsAnlageDimensioned(const vxNetAnlage* installation) { return g_failed.count(installation) == 0; }

// Adds the failure mark from outside this calculation. Null is ignored, and marking twice has no
// further effect. The mark stays until ResetAnlageResults takes it away.
void MarkAnlageUnsized(const vxNetAnlage* installation) {
  if (installation) g_failed.insert(installation);
}

// Clears the sizes of the ordinary and the vent sections together with the failure mark. This is
// the one place where a mark is removed; a later successful sizing does not do it. It therefore
// has to run before a calculation starts, not between its steps.
void ResetAnlageResults(vxNetAnlage* installation) {
  for (const vxNetTeilstreckeArray* sections : {&installation->getTeilstrecken(), &installation->getLuTeilstrecken()})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i) (*sections)[i]->resetDimensions();
  g_failed.erase(installation);
}

// Numbers run on across all installations, and the section mark keeps a shared section's first
// number. With path 1 holding sections A, B, C and path 2 holding D, B, C, the numbers are A 1, B
// 2, C 3 and D 4. The order of the paths thus decides the numbers, which is why NumberAsCalculated
// sorts first.
void NumberNetworkObjects() {
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  // Each installation is made current while it is numbered. The previous one is kept here and put
  // back at the end, so callers see no change.
  vxNetAnlage* current = net->getCurrentAnlage();
  int32_t paths = 1, sections = 1, components = 1;
  for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a) {
    vxNetAnlage* installation = net->getAnlagenArray()[a];
    net->setCurrentAnlage(installation);
    installation->clearTeilstreckenMarks();
    for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
      vxNetFliessweg* path = installation->getFliesswege()[p];
      path->setNumber(paths++);
      for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) {
        vxNetTeilstrecke* s = path->getTeilstrecken()[i];
        if (s->getMark() != 0) continue;
        s->setNumber(sections++);
        s->setMark(1);
        for (INT_PTR c = 0; c < s->getBauteile().GetSize(); ++c) {
          vxNetBauteil* component = s->getBauteile()[c];
          // On a path that is not siphonic this kind of component takes no number and uses none
          // up, so the following component continues the sequence without a gap.
          if (component->getTypeCode() == AW_APPARAT && component->getSubType() == 10104 &&
              !path->isDruckentwaesserung())
            continue;
          component->setNumber(components++);
        }
      }
    }
    installation->clearTeilstreckenMarks();
  }
  net->setCurrentAnlage(current);
}

// Installations are numbered from 1 in array order. Sorting the flow paths must come before
// NumberNetworkObjects, since that assigns path, section and component numbers in the order it
// finds them.
void NumberAsCalculated() {
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a) {
    vxNetAnlage* installation = net->getAnlagenArray()[a];
    installation->setNumber(static_cast<int32_t>(a + 1));
    // A siphonic installation is sized along its longest flow path to the transition first; a
    // gravity one keeps the capture's order, so that its sections keep their numbers.
    if (installation->isDruckentwaesserung())
      installation->sortFliesswegeByReliefLength();
    else
      installation->sortFliesswegeByNumber();
  }
  NumberNetworkObjects();
}

// The siphonic installations are sized by their own calculation, after its checks. A siphonic
// drain whose record values were refused is reported and leaves its installation unsized.
void CalculateSiphonicInstallations() {
  // The failure marks set here last through the later gravity step, which only adds marks.
  // ResetAnlageResults must have run earlier, or it would erase them.
  if (vxNetContainer* net = GetNetContainer())
    for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a) {
      vxNetAnlage* installation = net->getAnlagenArray()[a];
      if (!installation->isDruckentwaesserung()) continue;
      for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
        auto* drain = dynamic_cast<AwDruckablauf*>(installation->getFliesswege()[p]->getStartBauteil());
        if (!drain || drain->getRecordRefusal().IsEmpty()) continue;
        ReportComponent(kReportError, kAwLevelDesignData, L"Ungültige Angabe am Ablauf", drain->getRecordRefusal(),
                        installation, drain, true);
        g_failed.insert(installation);
      }
    }
  // One call covers the siphonic installations of the whole network, and it is made only when the
  // preliminary check passes. A refused drain found above marks its installation but does not
  // itself prevent this call.
  if (PruefeDachentwaesserungVorab()) DruckentwaesserungBerechnen();
}

// Gives every section that is not siphonic its design flow, once, even when several paths share
// it. DimensionGravityAnlage runs this ahead of the sizing. The marks are cleared before and after
// because other passes use the same marks for their own purposes.
void PrepareGravitySections(vxNetAnlage* installation) {
  installation->clearTeilstreckenMarks();
  ForEachSection(installation, [](vxNetFliessweg*, vxNetTeilstrecke* s) {
    if (s->getMark() != 0 || awdesign::IsSiphonic(s)) return;
    s->calculateDesignFlow();
    s->setMark(1);
  });
  installation->clearTeilstreckenMarks();
}

void CalculatePumpPressureLine(vxNetTeilstrecke* section) { CalculatePressurePipe(section); }

// Calculates the pressure lines that contain a pump, each once, going through every path from its
// last section to its first. A pressure line without a pump component is left alone here, and so
// are siphonic sections.
void CalculatePressureLines(vxNetAnlage* installation) {
  installation->clearTeilstreckenMarks();
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    vxNetFliessweg* path = installation->getFliesswege()[p];
    for (INT_PTR i = path->getTeilstrecken().GetSize() - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = path->getTeilstrecken()[i];
      if (s->getMark() != 0 || !awdesign::IsPressureLine(s) || awdesign::IsSiphonic(s)) continue;
      bool pump = false;
      for (INT_PTR c = 0; c < s->getBauteile().GetSize(); ++c) pump |= s->getBauteile()[c]->getTypeCode() == AW_PUMPE;
      if (!pump) continue;
      CalculatePumpPressureLine(s);
      s->setMark(1);
    }
  }
  installation->clearTeilstreckenMarks();
}

// Sizes one gravity installation in a fixed order: partial flows and design flows, then gravity
// sections, vents and pressure lines, and last the checks. A siphonic installation returns true at
// once, because CalculateSiphonicInstallations deals with it. The result is true only if both
// sizing passes finished and the input checks found nothing to refuse.
bool DimensionGravityAnlage(vxNetAnlage* installation) {
  if (installation->isDruckentwaesserung()) return true;
  // The partial flows gathered down every flow path: each section's fixtures by building type
  // and kind, which the SP 30.13330 flows, the labels and the colours count.
  if (installation->isFreispiegelentwaesserung()) GatherPartialFluxes(*installation);
  // Under standard 3 this preparation has to come before the design flows are calculated in the
  // next step.
  if (awdesign::Standard() == 3) PrepareSp30Anlage(installation);
  PrepareGravitySections(installation);
  // The single & is deliberate in effect: unlike &&, it evaluates all three checks even after one
  // has failed, so the user gets every input error in one run. Unsound input does not stop the
  // sizing below; it only turns the returned result to false.
  const bool inputsSound =
      CheckGegengefaelle(installation) & CheckRegenablaeufe(installation) & CheckVerbraucherDaten(installation);
  bool result = DimensionGravitySections(installation);
  // The vents are sized even when the gravity sections failed, and a success here does not cover
  // up that failure.
  if (!DimensionVentSections(installation)) result = false;
  CalculatePressureLines(installation);
  // These checks judge the sizes found above, so they are left out when a sizing pass did not
  // finish. Otherwise they would report on sections that have no valid size.
  if (result) {
    CheckSections(installation);
    CheckFallleitungen(installation);
    CheckAnlage(installation);
    CheckLueftung(installation);
    if (awdesign::Standard() == 3) CheckSp30Anlage(installation);
  }
  return result && inputsSound;
}

namespace {

// The gravity part behind a siphonic system takes the flow that the siphonic calculation gave
// its transition to partial filling: its loads are gathered again once that calculation ran
// (the network's loads are gathered before it).
void GatherLoadsBehindSiphonicSystem(vxNetAnlage* installation) {
  if (installation->isDruckentwaesserung()) return;
  // One path starting at a pressure junction is enough to gather the loads of the whole
  // installation again. Without such a start the loads gathered for the network still hold, and
  // nothing is done.
  bool behind = false;
  for (INT_PTR p = 0; !behind && p < installation->getFliesswege().GetSize(); ++p) {
    const vxNetBauteil* start = installation->getFliesswege()[p]->getStartBauteil();
    behind = start && start->isPressureJunction();
  }
  if (!behind) return;
  installation->clearTeilstreckenMarks();
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p)
    if (vxNetTeilstrecke* first = installation->getFliesswege()[p]->getTeilstreckeAt(0);
        first && first->getMark() == 0) {
      // Loads are gathered from the first section of every path, not just of those behind the
      // junction. The mark keeps paths with a common first section from gathering it twice.
      first->accumulateLoads();
      first->setMark(1);
    }
  installation->clearTeilstreckenMarks();
}

}  // namespace

// Calculates one installation and records a failure in g_failed, where IsAnlageDimensioned reads
// it. The loads behind a siphonic system have to be renewed before the sizing uses them. The
// installation is current for the duration, and the former one is restored at the end. A siphonic
// installation passes through without being sized or tested here.
void CalculateDrainageAnlage(vxNetAnlage* installation) {
  vxNetContainer* net = GetNetContainer();
  vxNetAnlage* current = net ? net->getCurrentAnlage() : nullptr;
  if (net) net->setCurrentAnlage(installation);
  GatherLoadsBehindSiphonicSystem(installation);
  bool sized = DimensionGravityAnlage(installation);
  // A pass that went through but left a gravity section without a size has not sized it.
  for (INT_PTR i = 0; sized && !installation->isDruckentwaesserung() && i < installation->getTeilstrecken().GetSize();
       ++i)
    sized = installation->getTeilstrecken()[i]->getNennweite() > 0 ||
            awdesign::IsSiphonic(installation->getTeilstrecken()[i]);
  // A part-filled section whose flow even its largest size cannot carry is reported by its rule,
  // and not sized; so is one left without slope (drawn level, no least slope set), which carries
  // nothing.
  for (INT_PTR i = 0; sized && !installation->isDruckentwaesserung() && i < installation->getTeilstrecken().GetSize();
       ++i) {
    vxNetTeilstrecke* s = installation->getTeilstrecken()[i];
    if (awdesign::IsSiphonic(s) || !IsPartialFillingRule(s)) continue;
    // The inner diameter is divided by 1000 for the hydraulic formula and its result multiplied by
    // 1000, so that the capacity can be compared with qCombined. It is the flow at the section's
    // greatest permitted filling and its actual slope.
    const double capacity =
        GetTeilfuellungsDurchfluss(awdesign::InnerDiameter(s) / 1000.0, GetMaxFuellungsgrad(s), s->getGefaelle()) *
        1000.0;
    // The relative and the absolute margin absorb rounding. With a capacity of 4.0 the limit is
    // 4.000401, so a flow of 4.0004 passes and 4.0005 does not. With a capacity of zero only the
    // absolute margin is left, so practically any flow fails while a section without flow still
    // passes.
    if (s->getTsDaten().qCombined > capacity * (1.0 + 1e-4) + 1e-6) sized = false;
  }
  // Success does not remove an earlier mark. A siphonic installation marked for a refused drain
  // therefore stays unsized although sized is true for it here.
  if (!sized) g_failed.insert(installation);
  // The summary is built for a gravity installation whether or not the sizing succeeded.
  if (!installation->isDruckentwaesserung()) installation->buildFreispiegelSummary();
  if (net) net->setCurrentAnlage(current);
}

namespace {
// Declared ahead because CheckRohrmaterialien uses it before its definition further down.
const vxNetBauteil* RepresentativePipe(const vxNetTeilstrecke* s);
}

// Compares the material text of each component with that of the section's representative pipe and
// warns about differences. Components without a pipe system have no material to compare and are
// passed over.
void CheckRohrmaterialien(vxNetAnlage* installation) {
  installation->clearTeilstreckenMarks();
  ForEachSection(installation, [](vxNetFliessweg*, vxNetTeilstrecke* s) {
    if (s->getMark() != 0) return;
    // Marked before the early return, so that a section without a usable reference is not examined
    // again on the next path.
    s->setMark(1);
    const vxNetBauteil* main = RepresentativePipe(s);
    if (!main || !main->getRohrsystem()) return;
    const CString material = GetConnectionMaterialText(*main);
    for (INT_PTR c = 0; c < s->getBauteile().GetSize(); ++c) {
      const vxNetBauteil* other = s->getBauteile()[c];
      if (other == main || !other->getRohrsystem()) continue;
      if (GetConnectionMaterialText(*other) != material)
        awdesign::Report(kReportWarning, kLevelFourth, L"Unzulässige Zuweisung Rohrmaterialien",
                         awdesign::Text(L"Ungleiche Rohrmaterialien ermittelt."), s, true);
    }
  });
  installation->clearTeilstreckenMarks();
}

namespace {

// The section's last pipe, else its last fitting.
const vxNetBauteil* RepresentativePipe(const vxNetTeilstrecke* s) {
  // The search runs backwards, so the first fitting met is the last one in the section. It is only
  // a fallback: for fitting, pipe, fitting the pipe in the middle is returned. A section with
  // neither gives null, which callers must handle.
  const vxNetBauteil* fitting = nullptr;
  for (INT_PTR c = s->getBauteile().GetSize() - 1; c >= 0; --c) {
    const vxNetBauteil* component = s->getBauteile()[c];
    if (component->getTypeCode() == AW_ROHR) return component;
    if (!fitting && dynamic_cast<const AWFormteil*>(component)) fitting = component;
  }
  return fitting;
}

bool IsBranch(const vxNetBauteil* c) { return c->getTypeCode() == AW_ABZWEIG || c->getTypeCode() == AW_DOPPELABZWEIG; }

// Returns 0 both for a branch without an inner radius and for a component that is neither class,
// so 0 cannot tell these cases apart. CheckAnlage asks only after IsBranch has accepted the
// component.
int InnerRadiusOf(const vxNetBauteil* c) {
  if (const auto* b = dynamic_cast<const Abzweig*>(c)) return b->getInnenradius();
  if (const auto* b = dynamic_cast<const Doppelabzweig*>(c)) return b->getInnenradius();
  return 0;
}

// Looks only at the sections that flow directly into this one, not further up. One connection of
// DN 70 or less with a suitable line type is enough.
bool HasSmallConnectionUpstream(const vxNetTeilstrecke* s) {
  for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i) {
    const vxNetTeilstrecke* up = s->getUpstream()[i];
    const int type = up->getLeitungstyp();
    if ((type == 1 || type == 2 || type == 4) && up->getNennweite() <= 70) return true;
  }
  return false;
}

}  // namespace

namespace {

// The lifting plants of an installation as the installation check gathers them.
struct PlantTally {
  int count = 0;
  // These flags start true and are cleared by counterexamples. With no plant added, all100 and
  // none100 are both still true, so they mean something only once plants have been counted.
  bool all100 = true, none100 = true, largest100 = true, missing = false;
  double largest = 0.0;

  void add(vxNetAnlage* installation, Pumpe* plant) {
    ++count;
    const int simultaneity = plant->getSimultaneity();
    if (simultaneity == 100)
      none100 = false;
    else
      all100 = false;
    // Without a pressure-line or vent size set the minimum sizes stand in.
    if (plant->getPressureDn() <= 0 || plant->getVentDn() <= 0) missing = true;
    const double flow = plant->getFlow();
    // Flows within 0.001 count as equal. After a plant with 10.0 at 40 %, one with 10.0005 at 100
    // % is a tie: largest stays 10.0 but largest100 becomes true, since one of the largest plants
    // runs at 100 %. A plant with 12.0 at 40 % would then make it false again.
    if (flow > largest + 0.001) {
      largest = flow;
      largest100 = simultaneity == 100;
    } else if (std::fabs(flow - largest) <= 0.001 && simultaneity == 100) {
      largest100 = true;
    }
    // Accepted are 100, 40 and everything up to 10; a value of 25, for instance, is reported on
    // the plant itself, independently of the tally.
    if (simultaneity != 100 && simultaneity != 40 && simultaneity > 10)
      ReportComponent(kReportWarning, kLevelSixth, L"Ungeeignete Bauteilwahl",
                      awdesign::Text(L"Diese Hebeanlage hat keine normübliche Gleichzeitigkeit von 100%, 40% oder "
                                     L"kleiner oder gleich 10%. Bitte prüfen.\n(DIN 1986-100:2016, Abschnitt 14.8.)") +
                          EnNote(),
                      installation, plant, false);
  }

  void report(vxNetAnlage* installation) const {
    // Simultaneity concerns several plants together, so a single one is not judged. The cases
    // exclude each other and at most one is reported: flows of 10 at 100 % and 6 at 40 % give no
    // warning, while 10 at 40 % and 6 at 100 % give the last one.
    if (count > 1) {
      if (all100)
        awdesign::ReportInstallation(
            kReportWarning, kLevelFourth, L"Unzulässige Bauteileinstellung",
            awdesign::Text(L"Alle Hebeanlagen im Netz haben 100 % Gleichzeitigkeit. Bitte prüfen.") + EnNote(),
            installation);
      else if (none100)
        awdesign::ReportInstallation(kReportWarning, kLevelFourth, L"Unzulässige Bauteileinstellung",
                                     awdesign::Text(L"Keine der im Netz eingebauten Hebeanlagen hat eine "
                                                    L"Gleichzeitigkeit von 100 %. Bitte prüfen.") +
                                         EnNote(),
                                     installation);
      else if (!largest100)
        awdesign::ReportInstallation(kReportWarning, kLevelFifth, L"Unzulässige Bauteileinstellung",
                                     awdesign::Text(L"Die Hebeanlage mit der größten Förderleistung hat eine "
                                                    L"Gleichzeitigkeit unter 100%. Bitte prüfen.") +
                                         EnNote(),
                                     installation);
    }
    // Stands outside the count test because missing sizes matter for a single plant too. It is
    // reported once per installation, not per plant.
    if (missing)
      awdesign::ReportInstallation(
          kReportWarning, kLevelFourth, L"Fehlende Angaben",
          awdesign::Text(L"In diesem Abwasserrodevuze wurden Pumpen/Hebeanlagen gefunden, deren Druckleitungen "
                         L"und/oder Lüftungsleitungen noch nicht eingestellt wurden.\nBitte stellen Sie hier die "
                         L"richtigen Dimensionen laut Hersteller-Unterlagen ein.\nBisher werden für Druckleitungen "
                         L"die Mindestdimensionen nach EN 12056-4:2000, Tabelle 2 verwendet."),
          installation);
  }

  // Starts with a line break because it is appended directly to the message texts above.
  static CString EnNote() {
    return L"\n" + awdesign::Text(
                       L" - Siehe auch EN 12056-2:2000, Abschnitt 5.4 b)\nFördern mehrere "
                       L"Abwasserhebeanlagen Schmutzwasser in eine gemeinsame Grund oder Sammelleitung, so "
                       L"wird der größte Förderstrom zu 100% und der jeder weiteren Anlage mit 40 % "
                       L"berücksichtigt.");
  }
};

}  // namespace

// Checks the installation as a whole: starting fixtures, branches, lifting plants, ventilation and
// narrowing cross-sections. It reads the final sizes, so DimensionGravityAnlage calls it only
// after the sizing succeeded. It reports and returns nothing; its errors do not change whether the
// installation counts as sized.
void CheckAnlage(vxNetAnlage* installation) {
  bool fixtureStart = false;
  PlantTally plants;
  installation->clearTeilstreckenMarks();
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    vxNetFliessweg* path = installation->getFliesswege()[p];
    if (vxNetBauteil* start = path->getStartBauteil(); start && start->getTypeCode() == AW_VERBRAUCHER) {
      fixtureStart = true;
      // The type code alone does not guarantee the class. If the cast fails, the values are taken
      // from the component's section data instead.
      const auto* fixture = dynamic_cast<const Verbraucher*>(start);
      const double values = fixture ? fixture->getDischargeUnit() + fixture->getContinuousFlow()
                                    : start->getTsDaten().du + start->getTsDaten().qc;
      if (values <= 0.0)
        ReportComponent(kReportError, kLevelThird, L"Fehlende Berechnungswerte",
                        awdesign::Text(L"Entwässerungsgegenstand hat noch keine Werte für die Berechnung."),
                        installation, start, true);
    }
    for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) {
      vxNetTeilstrecke* s = path->getTeilstrecken()[i];
      // A section shared by several paths is examined once. Without the mark its plants would be
      // counted repeatedly in the tally, and a single plant could look like several.
      if (s->getMark() != 0) continue;
      s->setMark(1);
      for (INT_PTR c = 0; c < s->getBauteile().GetSize(); ++c) {
        vxNetBauteil* component = s->getBauteile()[c];
        if (auto* plant = dynamic_cast<Pumpe*>(component)) plants.add(installation, plant);
        if (!IsBranch(component)) continue;
        if (component->getTypeCode() == AW_DOPPELABZWEIG && s->getLeitungstyp() != 3)
          ReportComponent(kReportWarning, kLevelFourth, L"Unzulässige Bauteilanordnung",
                          awdesign::Text(L"Doppelabzweig in liegender Leitung gefunden! (DIN 1986-100:2016, "
                                         L"Abschn. 6.1.6)"),
                          installation, component, true);
        // All conditions have to hold together: a branch without inner radius on a stack (line
        // type 3), a flat enough angle and a small connection upstream. Siphonic sections and
        // standard 3 are exempt from this rule.
        if (InnerRadiusOf(component) == 0 && component->getAngle() <= 86 && s->getLeitungstyp() == 3 &&
            !awdesign::IsSiphonic(s) && awdesign::Standard() != 3 && HasSmallConnectionUpstream(s))
          ReportComponent(kReportError, kLevelThird,
                          L"Unzulässige Abzweigsituation am Abzweig nach DIN 1986-100:2016, Abschnitt 14.1.4",
                          awdesign::Text(L"Anschlüsse kleiner/gleich DN70 an Fallleitungen müssen mit 88° "
                                         L"+-2°-Abzweigen\noder Abzweigen mit Innenradius angeschlossen werden."),
                          installation, component, true);
      }
    }
  }
  installation->clearTeilstreckenMarks();
  if (installation->getFliesswege().GetSize() > 0) plants.report(installation);
  // The hint is given only if some path starts at a fixture, so an installation fed by drains
  // alone does not receive it.
  if (fixtureStart && installation->getLuTeilstrecken().GetSize() == 0)
    awdesign::ReportInstallation(kReportWarning, kLevelFourth, L"Hinweis",
                                 awdesign::Text(L"Es wurde keinerlei Lüftung in dieser Anlage gefunden! Prüfen Sie "
                                                L"bitte Ihre Netzgeometrie..."),
                                 installation);
  // Sizes fixed so that the cross-section narrows in the direction of flow.
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    const vxNetTeilstreckeArray& run = installation->getFliesswege()[p]->getTeilstrecken();
    if (run.GetSize() == 0) continue;
    int before = run[0]->getNennweite();
    bool fixedBefore = false;
    vxNetTeilstrecke* previous = nullptr;
    for (INT_PTR i = 0; i < run.GetSize(); ++i) {
      vxNetTeilstrecke* s = run[i];
      const int size = s->getNennweite();
      if (before < size && fixedBefore && previous)
        awdesign::Report(kReportError, kLevelSixth, L"Fehlerhafte Dimensionierung",
                         awdesign::Text(L"Die auf DN 1!%d festgesetzte Nennweite reduziert den Querschnitt in "
                                        L"Strömungsrichtung.",
                                        {before}),
                         previous, true);
      // A pressure line does not become the reference for the comparison. The section after it is
      // measured against the last section before it that was no pressure line.
      if (awdesign::IsPressureLine(s)) continue;
      // A size also counts as fixed when it has reached the section's upper limit maxDn. A limit
      // of zero or less means that none is set.
      fixedBefore = s->hasFixedNennweite() || (s->getTsDaten().maxDn > 0 && size == s->getTsDaten().maxDn);
      before = size;
      previous = s;
    }
  }
  // A gravity section smaller than one that flows into it narrows the cross-section in the direction
  // of flow, whatever rule sized them (under EN 12056 a collective pipe may come out below a WC's
  // DN 100): a warning on the smaller section, once.
  for (INT_PTR i = 0; i < installation->getTeilstrecken().GetSize(); ++i) {
    vxNetTeilstrecke* s = installation->getTeilstrecken()[i];
    if (!s || awdesign::IsPressureLine(s) || awdesign::IsSiphonic(s) || (s->getMedium() & AW_MED_LUEFTUNG)) continue;
    const vxNetTeilstrecke* widest = nullptr;
    for (INT_PTR k = 0; k < s->getUpstream().GetSize(); ++k) {
      const vxNetTeilstrecke* up = s->getUpstream()[k];
      // The widest inflow is the reference; among equal sizes the first is kept. Pressure lines
      // flowing in do not count. For a DN 90 section fed by DN 70 and DN 100, the warning names
      // the DN 100 section and asks for at least DN 100.
      if (up && !awdesign::IsPressureLine(up) && (!widest || up->getNennweite() > widest->getNennweite())) widest = up;
    }
    // Skips a section without inflow to compare and one that has no size yet, which would
    // otherwise seem narrower than everything above it.
    if (!widest || s->getNennweite() <= 0 || widest->getNennweite() <= s->getNennweite()) continue;
    awdesign::Report(
        kReportWarning, kLevelFifth, L"Querschnittsverengung in Fließrichtung",
        awdesign::Text(L"Die Teilstrecke Nr.1!%d mit DN 2!%d ist kleiner als die zulaufende Teilstrecke "
                       L"Nr.3!%d mit DN 4!%d.\nAbhilfe: Stellen Sie für die Teilstrecke mindestens DN "
                       L"5!%d ein.",
                       {static_cast<int>(s->getNumber()), s->getNennweite(), static_cast<int>(widest->getNumber()),
                        widest->getNennweite(), widest->getNennweite()}),
        s, true);
  }
}

// Runs the whole calculation. False means that the network, the configuration or the required
// network state was absent and nothing was changed. True means that the run went through, not that
// every installation was sized; IsAnlageDimensioned answers that for each one.
bool CalculateDrainageNetwork() {
  vxNetContainer* net = GetNetContainer();
  C12056Config* config = GetAwConfig();
  if (!net || !config || config->netState < 1) return false;
  // Without a CAD wrapper the setting keeps its former value.
  if (CADWrapper* cad = CadInterface::Get()) SetAwNoUpsizing(cad->isBetaFeatureEnabled(L"KERVALT") != 0);
  DeleteReductionSymbols();
  // Comes first because it clears the failure marks. Done after the siphonic step, it would lose
  // the marks set there.
  for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a) ResetAnlageResults(net->getAnlagenArray()[a]);
  NumberAsCalculated();
  // Old reports are removed before the first check writes new ones. If this came after
  // CheckRohrmaterialien, the fresh material warnings would be deleted with the old ones.
  for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a)
    if (net->getReports()) net->getReports()->removeReports(net->getAnlagenArray()[a]);
  for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a) CheckRohrmaterialien(net->getAnlagenArray()[a]);
  // The loads of every section, gathered from upstream.
  CalculateAwSectionLoads();
  WarnRainDefaults(*net);
  // Must precede the gravity installations, since a gravity part behind a siphonic system starts
  // from the flow calculated here.
  CalculateSiphonicInstallations();
  for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a) CalculateDrainageAnlage(net->getAnlagenArray()[a]);
  // The drains' capacities, once every drain carries its flow.
  PruefeAblaufleistungen();
  config->netState = 2;
  if (net->getAnlagenArray().GetSize() > 0) {
    // The sockets are collected regardless of the display setting; only the drawing depends on
    // showReduktion.
    CollectExpansionSockets();
    if (config->showReduktion) {
      DrawReductions();
      DrawExpansionSockets();
    }
  }
  return true;
}
