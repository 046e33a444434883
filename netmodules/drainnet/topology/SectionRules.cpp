// The stack-foot and bend rules of the drainage section builders.
#include "drainnet/AwSectionRules.h"

#include <algorithm>
#include <cmath>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"

namespace {

// Decides where a chain of drainage components is cut into sections at bends and at the foot of a
// stack. The geometry helpers reduce a component's first two connection points to rise and run,
// and the course and inclination tests work on these. Both split functions look ahead from an
// index and drive the caller's AwSectionCut: closing before taking puts the bend behind the cut,
// taking before closing puts it in front. No state is kept between calls.
bool PlanDrawing() {
  const C12056Config* c = GetAwConfig();
  return !c || c->drawingType == 0 || c->drawingType == 2;
}

double DrawingUnit() {
  CADWrapper* cad = CadInterface::Get();
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  return unit > 0.0 ? unit : 1.0;
}

// The rise and the horizontal run between the first two connection points, in millimetres.
void RiseAndRun(const vxNetBauteil& c, double& v, double& h) {
  const vxBasePoint3d a = c.getFirstConnectionPoint();
  const vxBasePoint3d b = c.getSecondConnectionPoint();
  const double unit = DrawingUnit();
  // In plan drawings z is the height; otherwise y is the height, x alone counts as run and z is
  // ignored.
  if (PlanDrawing()) {
    v = std::fabs(b.z - a.z) / unit;
    h = std::hypot(b.x - a.x, b.y - a.y) / unit;
  } else {
    v = std::fabs(b.y - a.y) / unit;
    h = std::fabs(b.x - a.x) / unit;
  }
}

constexpr double kShortestCoursePipe = 50.0;  // mm: shorter pipes follow the course around them

// Without a run the angle is 90, which avoids the division by zero and also covers two coincident
// points. A rise of 100 over a run of 300 gives about 18.4 degrees, nearly horizontal; over 250 it
// gives about 21.8, which is not.
double Inclination(double v, double h) { return h > 1e-8 ? std::atan(v / h) * 180.0 / M_PI : 90.0; }

vxNetBauteil* At(const vxNetBauteilArray& chain, INT_PTR i) {
  return i >= 0 && i < chain.GetSize() ? chain[i] : nullptr;
}
bool IsPipe(const vxNetBauteil* c) { return c && c->getTypeCode() == AW_ROHR; }
bool IsBend(const vxNetBauteil* c, int angle = -1) {
  return c && c->getTypeCode() == AW_BOGEN && (angle < 0 || c->getAngle() == angle);
}
double DrawnLength(vxNetBauteil* c) { return c ? c->calculateDrawnLength() : 0.0; }

}  // namespace

bool IsNearlyHorizontal(const vxNetBauteil* pipe) {
  if (!IsPipe(pipe)) return false;
  double v = 0.0, h = 0.0;
  RiseAndRun(*pipe, v, h);
  return Inclination(v, h) < 20.0;
}

AwPipeCourse PipeCourse(const vxNetBauteil* pipe) {
  if (!IsPipe(pipe)) return AwPipeCourse::none;
  double v = 0.0, h = 0.0;
  RiseAndRun(*pipe, v, h);
  if (std::hypot(v, h) < kShortestCoursePipe) return AwPipeCourse::none;
  return v >= h ? AwPipeCourse::steep : AwPipeCourse::sloped;
}

bool IsLongStackAbove(const vxNetBauteilArray& chain, INT_PTR at) {
  const C12056Config* c = GetAwConfig();
  // The configured length is scaled by 1000 to millimetres and never falls below 500; without a
  // configuration 2000 applies.
  const double minimum = std::max(500.0, (c ? c->siphonic.downpipeLength : 2.0) * 1000.0);
  double sum = 0.0;
  for (INT_PTR i = at - 1; i >= 0; --i) {
    const vxNetBauteil* p = chain[i];
    if (!p || p->getAnschlussCount() != 2 || p->getTypeCode() == AW_BOGEN) break;
    if (p->getSubType() == AW_APP_DRUCKUEBERGANG || p->getSubType() == AW_APP_ENTSPANNUNG) break;
    double v = 0.0, h = 0.0;
    RiseAndRun(*p, v, h);
    // Flatter components are passed over without ending the run, so pipes rising 1200 and 900
    // around one still add up to 2100.
    if (Inclination(v, h) < 60.0) continue;
    if (v >= minimum) return true;
    sum += v;
  }
  return sum >= minimum;
}

// On false the cut has not been touched. True does not tell whether one or three components were
// taken.
bool SplitAtStackBase(const vxNetBauteilArray& chain, INT_PTR at, AwSectionCut& cut) {
  vxNetBauteil* bend = At(chain, at);
  vxNetBauteil* p1 = At(chain, at + 1);
  vxNetBauteil* b2 = At(chain, at + 2);
  vxNetBauteil* p3 = At(chain, at + 3);
  if (!bend || !IsPipe(p1)) return false;
  // Two 45 degree bends with a short pipe between them count as one turn, so the pipe after the
  // second bend must be the nearly horizontal one.
  if (IsBend(b2) && IsPipe(p3) && DrawnLength(p1) <= 0.3 && bend->getAngle() == 45 && b2->getAngle() == 45) {
    if (!IsNearlyHorizontal(p3) || !IsLongStackAbove(chain, at)) return false;
    cut.closeSection();
    cut.take(bend);
    cut.take(p1);
    cut.take(b2);
    return true;
  }
  if (bend->getAngle() >= 80 && bend->getAngle() <= 100 && IsNearlyHorizontal(p1) && IsLongStackAbove(chain, at)) {
    cut.closeSection();
    cut.take(bend);
    return true;
  }
  return false;
}

// Returns the index of the next component to handle: at + 3 after a pair of 45 degree bends, else
// at + 1.
INT_PTR SplitAtBend(const vxNetBauteilArray& chain, INT_PTR at, AwSectionCut& cut) {
  vxNetBauteil* bend = At(chain, at);
  if (!bend) return at + 1;
  if (bend->getAngle() != 45) {
    cut.take(bend);
    cut.closeSection();
    return at + 1;
  }
  vxNetBauteil* p1 = At(chain, at + 1);
  vxNetBauteil* b2 = At(chain, at + 2);
  if (IsPipe(p1) && IsBend(b2, 45) && DrawnLength(p1) <= 0.3) {
    cut.take(bend);
    cut.take(p1);
    cut.take(b2);
    cut.closeSection();
    return at + 3;
  }
  vxNetBauteil* before = At(chain, at - 1);
  cut.take(bend);
  // A single 45 degree bend ends the section only between two pipes that are both longer than
  // 0.25; otherwise the section runs on.
  if (IsPipe(p1) && DrawnLength(p1) > 0.25 && IsPipe(before) && DrawnLength(before) > 0.25) cut.closeSection();
  return at + 1;
}
