// Inliner pipes of a circulation installation.
#include "demand/ZirkInliner.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <netcommon/CadInterface.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetObject.h>

#include "ModuleText.h"
#include "demand/InlinerModell.h"
#include "demand/ZirkAbgleich.h"
#include "demand/ZirkBerechnung.h"
#include "netmodel/TwFormstueck.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwTStueck.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/ProjectData.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"
#include "TwReportLevels.h"

namespace {

// The inliner model works in °C while the circulation records hold K. Each value is converted
// where it passes between the two.
constexpr double kCelsius = 273.15;
constexpr double kOuterAlpha = 10.0;         // W/(m²·K) at the insulation
constexpr double kInlinerWallLambda = 0.22;  // W/(m·K), the inliner's wall
// Stands in for the transfer between main pipe and inliner when the inliner sections contain no
// pipe to calculate it from.
constexpr double kInlinerTransferNoPipe = 10.0;
// Added to the mass flow in AdjustInlinerFlows to see how strongly the top temperature reacts; it
// is also the step width of the extrapolation there.
constexpr double kTrialFlow = 10.0;  // kg/h

vxNetBauteil* FirstOf(const vxNetTeilstrecke* s) {
  return s && s->getBauteilCount() > 0 ? s->getBauteilAt(0) : nullptr;
}
vxNetBauteil* LastOf(const vxNetTeilstrecke* s) {
  return s && s->getBauteilCount() > 0 ? s->getBauteilAt(s->getBauteilCount() - 1) : nullptr;
}
bool IsFitting(const vxNetBauteil* c) { return c && c->getSubType() == TwFormstueck::kInlinerFuss; }
bool IsBranch(const vxNetBauteil* c) { return c && c->getSubType() == TwTStueck::kInlinerKopf; }

// Null when the path has no model or one of another class, so the result has to be tested.
CInlinerModell* ModelOf(const vxNetFliessweg& path) { return dynamic_cast<CInlinerModell*>(path.getInlinerModell()); }

CZirkErgebnis::Set& SetOf(CZirkErgebnis& r, bool disinfection) { return disinfection ? r.disinfection : r.normal; }

// A connection of the section's last component leads out of the section to an inliner branch with
// three connections.
bool EndsAtInlinerBranch(const vxNetTeilstrecke& section) {
  const vxNetBauteil* last = LastOf(&section);
  // An empty section starts the count at -1, so the loop does not run and the null component is
  // never used.
  for (int c = last ? last->getAnschlussCount() - 1 : -1; c >= 0; --c) {
    vxNetBauteil* next = nullptr;
    // Neighbours inside the section are ruled out: a branch that is itself part of the section
    // does not make it end at one.
    if (!last->getConnectedBauteil(c, next) || !next || section.containsBauteil(next)) continue;
    if (IsBranch(next) && next->getAnschlussCount() == 3) return true;
  }
  return false;
}

void SetPipeMarker(vxNetTeilstrecke& section, bool on) {
  int32_t value = on ? 1 : 0;
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i)
    if (vxNetBauteil* c = section.getBauteilAt(i); c && c->isRohr()) c->queryValue(kQueryInliner, &value, 0);
}

// Loop sections that carry circulation results, in flow order.
std::vector<vxNetTeilstrecke*> RecordLoop(const vxNetFliessweg& path) {
  std::vector<vxNetTeilstrecke*> loop;
  // Dropping sections without results here is what allows the model code to use the records of its
  // sections without testing them.
  for (vxNetTeilstrecke* s : ZirkLoopInFlowOrder(path))
    if (s && s->getZirkErgebnis()) loop.push_back(s);
  return loop;
}

// Picks the same limit temperatures as the mass flow calculation, converted to °C for comparison
// with the model's top temperature.
double LimitCelsius(vxZirkAnlage& installation, bool disinfection) {
  return (disinfection ? installation.getGrenztemperaturEinstellung() : installation.getGrenztemperatur(-1)) - kCelsius;
}

// Every loop section gets the mass flow (set) and computes its temperatures.
void SetLoopFlow(const std::vector<vxNetTeilstrecke*>& loop, bool disinfection, double massFlow) {
  for (vxNetTeilstrecke* s : loop) {
    // Only the set of the chosen operation is changed. The flow goes to the section and to its
    // components alike, and it must be stored before solve(), which reads it from the first main
    // section.
    SetOf(*s->getZirkErgebnis(), disinfection).massFlow = massFlow;
    for (INT_PTR i = 0; i < s->getBauteilCount(); ++i)
      if (CZirkErgebnis* c = s->getBauteilAt(i) ? s->getBauteilAt(i)->getZirkErgebnis() : nullptr)
        SetOf(*c, disinfection).massFlow = massFlow;
    s->calculateTemperatures();
  }
}

}  // namespace

// ---- the model on its flow path

void CInlinerModell::discretize() {
  // Takes the lengths afresh from the sections, so a changed section length takes effect with the
  // next call.
  double l1 = 0.0, l2 = 0.0;
  for (const vxNetTeilstrecke* s : mainSections) l1 += s->getLength();
  for (const vxNetTeilstrecke* s : inlinerSections) l2 += s->getLength();
  discretize(l1, l2);
}

void CInlinerModell::getWaermeuebergang(double& ambient, double& transferAmbient, double& transferInliner) const {
  double length = 0.0, weightedAmbient = 0.0, weightedTransfer = 0.0;
  for (const vxNetTeilstrecke* s : mainSections)
    for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) {
      auto* pipe = dynamic_cast<TwRohr*>(s->getBauteilAt(i));
      // Fittings and other components add neither length nor heat transfer to the mean.
      if (!pipe) continue;
      const double l = pipe->getLength();
      const CRohrDimension& d = pipe->getDimension();
      const double k =
          CalcPipeHeatTransmission(d.innerDiameter, d.outerDiameter, d.outerDiameter + 2.0 * pipe->getDaemmdicke(true),
                                   pipe->getWandLambda(), pipe->getWaermeleitfaehigkeit(true), 0.0, kOuterAlpha);
      length += l;
      weightedAmbient += l * (GetUmgebungstemperaturKelvin(*pipe) - kCelsius);
      weightedTransfer += l * k;
    }
  // Without any pipe length the ambient temperature and the transfer become 0 rather than the
  // result of a division by zero.
  ambient = length > 0.0 ? weightedAmbient / length : 0.0;
  transferAmbient = length > 0.0 ? weightedTransfer / length : 0.0;
  // Set first as the fallback; the loop below replaces it as soon as it meets a pipe.
  transferInliner = kInlinerTransferNoPipe;
  for (const vxNetTeilstrecke* s : inlinerSections)
    for (INT_PTR i = 0; i < s->getBauteilCount(); ++i)
      if (const auto* pipe = dynamic_cast<const TwRohr*>(s->getBauteilAt(i))) {
        const CRohrDimension& d = pipe->getDimension();
        // The first pipe decides for the whole inliner and ends the search, so differing
        // dimensions further on have no effect. Passing the outer diameter twice leaves no room
        // for insulation.
        transferInliner = CalcPipeHeatTransmission(d.innerDiameter, d.outerDiameter, d.outerDiameter,
                                                   kInlinerWallLambda, 0.0, 0.0, 0.0);
        return;
      }
}

bool CInlinerModell::solve(bool disinfection) {
  discretize();
  const CZirkErgebnis* first = mainSections.empty() ? nullptr : mainSections.front()->getZirkErgebnis();
  // Without a main section or its record there is no inlet temperature and no mass flow to start
  // from.
  if (!first) return false;
  const CZirkErgebnis::Set& set = disinfection ? first->disinfection : first->normal;
  // The inlet of the first main section must already be known, which is why the model is solved
  // after the supply side in PropagateCirculationTemperatures. Mass flow and heat capacity come
  // from the same record.
  const double inlet = set.inletTemperature - kCelsius;
  double ambient = 0.0, ka = 0.0, ki = 0.0;
  getWaermeuebergang(ambient, ka, ki);
  return solve(disinfection, inlet, set.massFlow, GetWasserWaermekapazitaet(set.inletTemperature), ka, ki, ambient);
}

void CInlinerModell::applyTemperatures(bool disinfection) {
  const Ergebnis& r = getErgebnis(disinfection);
  // An unsolved run writes nothing, so the records keep the temperatures they had.
  if (!r.solved || getLength() <= 0.0) return;
  const auto at = [](const std::vector<std::pair<double, double>>& profile, double h) {
    return profileAt(profile, h) + kCelsius;
  };
  // Main pipe upwards, heights scaled by L1/L.
  const double mainScale = getMainLength() > 0.0 ? getLength() / getMainLength() : 1.0;
  double h = 0.0;
  for (vxNetTeilstrecke* s : mainSections) {
    CZirkErgebnis::Set& sr = SetOf(*s->getZirkErgebnis(), disinfection);
    sr.inletTemperature = at(r.mainProfile, h * mainScale);
    for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) {
      vxNetBauteil* c = s->getBauteilAt(i);
      CZirkErgebnis* cr = c ? c->getZirkErgebnis() : nullptr;
      // The inlet is read before the component's length is added and the outlet after it, so one
      // component's outlet equals the next one's inlet.
      if (cr) SetOf(*cr, disinfection).inletTemperature = at(r.mainProfile, h * mainScale);
      if (c) h += c->getLength();
      if (cr) SetOf(*cr, disinfection).outletTemperature = at(r.mainProfile, h * mainScale);
    }
    sr.outletTemperature = at(r.mainProfile, h * mainScale);
  }
  // Inliner downwards: from the last section (the bottom) up, heights scaled by L2/L.
  const double inlinerScale = getInlinerLength() > 0.0 ? getLength() / getInlinerLength() : 1.0;
  // Starts again at the bottom, because both profiles are read by height and not by distance along
  // the flow.
  h = 0.0;
  for (auto it = inlinerSections.rbegin(); it != inlinerSections.rend(); ++it) {
    vxNetTeilstrecke* s = *it;
    CZirkErgebnis::Set& sr = SetOf(*s->getZirkErgebnis(), disinfection);
    // Walking from the bottom up runs against the flow in the inliner. The outlet is therefore met
    // first, and the inlet follows once the lengths have been added.
    sr.outletTemperature = at(r.inlinerProfile, h * inlinerScale);
    for (INT_PTR i = s->getBauteilCount() - 1; i >= 0; --i) {
      vxNetBauteil* c = s->getBauteilAt(i);
      CZirkErgebnis* cr = c ? c->getZirkErgebnis() : nullptr;
      if (cr) SetOf(*cr, disinfection).outletTemperature = at(r.inlinerProfile, h * inlinerScale);
      if (c) h += c->getLength();
      if (cr) SetOf(*cr, disinfection).inletTemperature = at(r.inlinerProfile, h * inlinerScale);
    }
    sr.inletTemperature = at(r.inlinerProfile, h * inlinerScale);
  }
}

void CInlinerModell::markSectionsDone() {
  for (auto* list : {&mainSections, &inlinerSections})
    for (vxNetTeilstrecke* s : *list) {
      // This is the flag that SumJunctionInflowEnthalpy asks for; without it a junction next to
      // the inliner would wait until the passes run out.
      s->setVisited(true);
      if (CZirkErgebnis* r = s->getZirkErgebnis()) r->visited = true;
    }
}

void CInlinerModell::attachToComponents() {
  // The components get a plain pointer to this model, so it must be detached before the model goes
  // away.
  for (vxNetBauteil* c : {startBauteil, endBauteil})
    if (auto* f = dynamic_cast<TwFormstueck*>(c)) f->inlinerRun = this;
  if (auto* t = dynamic_cast<TwTStueck*>(branchBauteil)) t->inlinerRun = this;
}

void CInlinerModell::detachFromComponents() {
  for (vxNetBauteil* c : {startBauteil, endBauteil})
    if (auto* f = dynamic_cast<TwFormstueck*>(c); f && f->inlinerRun == this) f->inlinerRun = nullptr;
  if (auto* t = dynamic_cast<TwTStueck*>(branchBauteil); t && t->inlinerRun == this) t->inlinerRun = nullptr;
}

// ---- the installation

bool IsInlinerActive() {
  // Missing settings count as switched off.
  const C1988Config* settings = GetModuleSettings();
  return settings && settings->inlinerCirculation != 0;
}

void CheckZirkRohrmaterialien(vxZirkAnlage& installation) {
  vxNetTeilstreckeArray& sections = installation.getZirkTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = sections[i];
    // The first pipe is the reference that later ones are compared with, by display name. A
    // section with pipes A, A, B, B is reported at the first B and then left, so it gets one
    // warning.
    const vxNetBauteil* first = nullptr;
    for (INT_PTR k = 0; s && k < s->getBauteilCount(); ++k) {
      const vxNetBauteil* c = s->getBauteilAt(k);
      if (!c || !c->isRohr()) continue;
      if (!first) {
        first = c;
      } else if (c->getDisplayName() != first->getDisplayName()) {
        AddZirkReport(kReportWarning, kTwLevelPipeMaterials, L"Ungleiches Rohrmaterial",
                      TranslateModuleText(L"Die Teilstrecke beinhaltet ungleiche Rohrmaterialien"), installation,
                      nullptr, s, nullptr, true);
        break;
      }
    }
  }
}

void MarkInlinerTeilstrecken(vxZirkAnlage& installation) {
  const bool active = IsInlinerActive();
  // The inliner system's table loaded (else the flexible PE-X table, else the default flexible one),
  // and its entry in the drawing's list of pipe systems. A system without table is not given to the
  // pipes: they would lose their material with it.
  int32_t entry = -1;
  if (active) {
    const C1988Config* settings = GetModuleSettings();
    const CString name = settings ? settings->inlinerPipeSystem : CString();
    DimTabBufferClass* tables = GetPipeTableBuffer();
    // An empty name is not looked up. The replacement tables tried next are loaded without giving
    // an entry, so the pipes then keep the system they have.
    const bool found = tables && !name.IsEmpty() && tables->GetTab(false, name);
    if (tables && !found && !tables->GetTab(false, CString(L"PE-X Rohr"))) tables->GetDefaultFlexibel();
    if (found) entry = AddRohrsystemName(name);
  }
  vxNetTeilstreckeArray& sections = installation.getZirkTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = sections[i];
    if (!s) continue;
    const bool ends = EndsAtInlinerBranch(*s);
    if (active) {
      // Written for both outcomes, so a section that no longer ends at a branch loses an earlier
      // mark. BuildInlinerModels sets the mark as well, for the sections of its inliner runs.
      if (CZirkErgebnis* r = s->getZirkErgebnis()) r->inliner = ends;
    }
    if (!ends) continue;
    SetPipeMarker(*s, active);
    // The pipes take the inliner system while the calculation is on, and drop it when it is off;
    // their records go to their drawing elements where there is a drawing.
    const bool drawing = CadInterface::Get() != nullptr;
    for (INT_PTR k = 0; k < s->getBauteilCount(); ++k) {
      auto* pipe = dynamic_cast<TwRohr*>(s->getBauteilAt(k));
      // While the calculation is on, a missing entry leaves the pipe as it is. When it is off the
      // pipe is still handled, so that the system is taken away again.
      if (!pipe || (active && entry < 0)) continue;
      pipe->setRohrsystemIndex(active ? entry : -1);
      if (active && drawing) pipe->saveXData(ComponentRecordKinds());
      pipe->applyLeitungsMaterial();
      if (!active && drawing) pipe->saveXData(ComponentRecordKinds());
    }
  }
}

void ClearInlinerModels(vxZirkAnlage& installation) {
  vxNetFliesswegArray& paths = installation.getZirkFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    if (!paths[i]) continue;
    // Has to come before the model is given up, or fittings and branch would keep pointers to a
    // destroyed object.
    if (CInlinerModell* model = ModelOf(*paths[i])) model->detachFromComponents();
    paths[i]->setInlinerModell(nullptr);
  }
}

void BuildInlinerModels(vxZirkAnlage& installation) {
  // Done before the test below, so that switching the calculation off also removes the models of
  // an earlier run.
  ClearInlinerModels(installation);
  if (!IsInlinerActive()) return;
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    auto model = std::make_unique<CInlinerModell>();
    model->path = &path;
    // Goes through the loop once, in flow order: up to the starting fitting nothing is kept, then
    // sections are main pipe up to the branch, then inliner up to the closing fitting. With A
    // starting at a fitting, B ending at the branch and D ending at a fitting, the loop A, B, C, D
    // gives main A, B and inliner C, D.
    for (vxNetTeilstrecke* s : RecordLoop(path)) {
      vxNetBauteil* first = FirstOf(s);
      vxNetBauteil* last = LastOf(s);
      if (!model->startBauteil && IsFitting(first)) model->startBauteil = first;
      if (!model->startBauteil) continue;
      // Asked before the section is added to the main pipe. The section that ends with the branch
      // thus still belongs to the main pipe, and the next one is the first of the inliner.
      if (model->branchBauteil) {
        model->inlinerSections.push_back(s);
        if (IsFitting(last)) {
          model->endBauteil = last;
          break;
        }
        continue;
      }
      model->mainSections.push_back(s);
      if (IsBranch(last)) model->branchBauteil = last;
    }
    // No inliner part at all means an ordinary flow path: no model and no message.
    if (!model->startBauteil && !model->branchBauteil && !model->endBauteil) return;
    if (model->startBauteil && model->branchBauteil && model->endBauteil && !model->inlinerSections.empty()) {
      model->discretize();
      // The lengths serve as divisors later on, so a run with practically no length gets no model.
      if (model->getInlinerLength() <= 1e-10 || model->getMainLength() <= 1e-10) {
        AddZirkReport(kReportError, kLevelSecond, L"Zu geringen Längen im Inliner-System",
                      TranslateModuleText(L"Das Inliner-System weißt zu geringe Längen auf."), installation, &path,
                      nullptr, nullptr, true);
        return;
      }
      // Must happen before the model is moved to the path, as the local pointer is empty
      // afterwards. The object itself does not move, so the pointers in the components remain
      // valid.
      model->attachToComponents();
      for (vxNetTeilstrecke* s : model->inlinerSections) s->getZirkErgebnis()->inliner = true;
      path.setInlinerModell(std::move(model));
      return;
    }
    // Reached when some of the parts were found but not all, for instance fitting and branch
    // without a closing fitting. The path stays without a model and is calculated like an ordinary
    // one.
    AddZirkReport(kReportError, kLevelFirst, L"Fehlerhafte Inlinerkonstruktion",
                  TranslateModuleText(L"Das Inliner-System konnte nicht vollständig erzeugt werden.\n"), installation,
                  &path, nullptr, nullptr, true);
  });
}

void ApplyInlinerTemperatures(vxZirkAnlage& installation) {
  if (!IsInlinerActive()) return;
  const int32_t c = GetCalculationCase();
  ForEachZirkPath(installation, [c](vxNetFliessweg& path) {
    CInlinerModell* model = ModelOf(path);
    if (!model) return;
    for (bool disinfection : {false, true}) {
      // Follows the same choice as CaseSets: both operations in case 0, disinfection alone in case
      // 2, normal alone otherwise. The two must stay in step, or the return would start from
      // temperatures of a set not calculated here.
      if (disinfection ? !(c == 0 || c == 2) : c == 2) continue;
      if (model->solve(disinfection)) model->applyTemperatures(disinfection);
    }
    model->markSectionsDone();
  });
}

bool IsInlinerModelTeilstrecke(const vxNetFliessweg& path, const vxNetTeilstrecke* section) {
  // With the calculation off no section belongs to a model, so the return pass calculates all of
  // them itself.
  const CInlinerModell* model = IsInlinerActive() ? ModelOf(path) : nullptr;
  if (!model || !section) return false;
  for (const auto* list : {&model->mainSections, &model->inlinerSections})
    if (std::find(list->begin(), list->end(), section) != list->end()) return true;
  return false;
}

void AdjustInlinerFlows(vxZirkAnlage& installation, bool disinfection) {
  if (!IsInlinerActive()) return;
  // Decides the direction of the comparisons below: hot water must not fall below its limit, cold
  // water must not rise above it.
  const bool hot = installation.isWarmwasserZirkulation();
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    CInlinerModell* model = ModelOf(path);
    if (!model) return;
    model->discretize();
    // The difference is taken relative to the inliner. A main pipe of 11.5 m against 10 m gives
    // 0.15 and a warning, 10.5 m gives 0.05 and none. It is a warning only, and the calculation
    // goes on.
    if (model->getInlinerLength() > 0.0 &&
        std::fabs(model->getMainLength() - model->getInlinerLength()) / model->getInlinerLength() > 0.1)
      AddZirkReport(kReportWarning, kLevelSecond, L"Längendifferenz zwischen Haupt- und Hüllrohr",
                    TranslateModuleText(L"Längendifferenz zwischen Haupt- und Hüllrohr von > 10%."), installation,
                    &path, nullptr, nullptr, true);
    // Without a solution the mass flows and temperatures of this path stay untouched.
    if (!model->solve(disinfection)) return;
    const double top = model->getErgebnis(disinfection).topTemperature;
    const double limit = LimitCelsius(installation, disinfection);
    if (hot ? top < limit : top > limit) {
      const std::vector<vxNetTeilstrecke*> loop = RecordLoop(path);
      const double flow = model->getErgebnis(disinfection).massFlow * 3600.0;  // kg/h
      SetLoopFlow(loop, disinfection, (flow + kTrialFlow) / 3600.0);
      if (model->solve(disinfection)) {
        const double trial = model->getErgebnis(disinfection).topTemperature;
        // The trial must have moved the temperature towards the limit. This also keeps the divisor
        // below from being zero.
        if (hot ? trial > top : trial < top) {
          // Extrapolates in a straight line from the two points. Example for hot water: 50 kg/h
          // give 54 °C, 60 kg/h give 55 °C, the limit is 57 °C, so the flow becomes 50 + 10·3/1 =
          // 80 kg/h. It is a single step without repetition, so the limit is met approximately.
          SetLoopFlow(loop, disinfection, (flow + kTrialFlow * (limit - top) / (trial - top)) / 3600.0);
          model->solve(disinfection);
        }
      }
    }
    // Also runs when the limit was already kept and the flow was not changed, so that the records
    // receive the model's temperatures in that case too.
    model->applyTemperatures(disinfection);
  });
}
