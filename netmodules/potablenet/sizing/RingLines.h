// Ring lines: the queries over ring flow paths, the construction check of a ring, and the ring
// calculation (common size, flow split by Newton's method, outflows by calculation standard).
#pragma once

#include <cstdint>
#include <vector>

#include <afx/collections.h>

class FluxContainer;
class TwVenturiDuese;
class vxNetAnlage;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;

typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> vxNetTeilstreckeArray;
typedef CArray<vxNetFliessweg*, vxNetFliessweg*> vxNetFliesswegArray;
typedef CArray<vxNetBauteil*, vxNetBauteil*> vxNetBauteilArray;

// The ring flow path of the installation (or, without one, of the network) that holds the section.
vxNetFliessweg* FindRingFliessweg(vxNetAnlage* installation, const vxNetTeilstrecke* section);
// Appends the sections of the ring holding the section, in ring order; nothing without one.
void CollectRingTeilstrecken(vxNetAnlage* installation, const vxNetTeilstrecke* section, vxNetTeilstreckeArray& out);
// Empties the list, then the ring's non-closure sections in order, then its closure sections. The count.
INT_PTR GetRingTeilstreckenSortiert(const vxNetFliessweg* ring, vxNetTeilstreckeArray& out);
// The first tee of the section, else its first cross, else its first wall plate of more than two
// connections; null otherwise.
vxNetBauteil* FindRingKnotenBauteil(const vxNetTeilstrecke* section);
// Appends the last component of every section without successors below the section (the section's
// own when it has none), depth first in successor order.
void CollectEndBauteile(const vxNetTeilstrecke* section, vxNetBauteilArray& out);
// The ring-sizing switch of the settings (TW_RINGLEITUNG).
bool IsRingleitungBemessungAktiv();
// 1 for n <= 0, else max(0.7, 1 - 0.1 (n - 1)).
double RingSimultaneityFactor(int n);

// How a ring's flow split ended (the value is written to the ring's log).
enum class RingSolveEnd : int {
  kConverged = 0,
  kNotConverged = 1,  // out of passes, or a singular system
  kNoSystem = 2,      // no ring, or no system built
};
// How the sizing of a ring ended; each but kDone selects the text of its error report.
enum class RingSizingEnd : int {
  kDone = 0,
  kNoBalance = 1,             // the flow split did not converge
  kNotSolvable = 2,           // no ring, or no system built for it
  kNoUsableSize = 3,          // no size of the pipe table is usable
  kCannotEnlarge = 4,         // a section cannot be enlarged
  kNoPressureDifference = 5,  // no pressure difference across the loop
};
// The sizing's end for a flow split that did not converge or was not solvable.
constexpr RingSizingEnd SizingEndOf(RingSolveEnd end) {
  return end == RingSolveEnd::kConverged      ? RingSizingEnd::kDone
         : end == RingSolveEnd::kNotConverged ? RingSizingEnd::kNoBalance
                                              : RingSizingEnd::kNotSolvable;
}

// How a ring's flow split ended, the passes made and the last norm of the residual.
struct RingSolveResult {
  RingSolveEnd code = RingSolveEnd::kNoSystem;
  int passes = 0;
  double norm = 0.0;
  // Rings solved as one looped network: the independent loops, whether the last system was
  // singular, and at the end the largest flow change of the last pass (l/s) and the largest loop
  // residual (Pa).
  int loops = 0;
  bool singular = false;
  double flowChange = 0.0;
  double loopResidual = 0.0;
  // What the nodes of the ring (of the rings solved together) take (l/s), which enters at the
  // entry, and the flow of the section feeding the entry (l/s, below 0 when none was found).
  double inflow = 0.0;
  double feed = -1.0;
};
// The key figures of a ring, each section recalculated first.
struct RingKennwerte {
  double length = 0.0;  // m
  int32_t maxDn = 0;
  int branches = 0;     // components of three or more connections
  int bends = 0;        // 90° bends plus half the 45° ones
  double volume = 0.0;  // l
  double vMin = 0.0;    // m/s that 462 Pa drive through the ring; 0 without resistance
  int32_t dnRole0 = 0;  // DNs at the ring divider's connections 0 and 1, by their flow role
  int32_t dnRole1 = 0;
};
// False without a ring.
bool GetRingKennwerte(vxNetFliessweg* ring, RingKennwerte& out);

namespace TWLoop {
constexpr int kMaxPasses = 400;

// Every check of the ring before it is sized; false after its report.
bool checkRingKonstruktion(vxNetAnlage* installation, vxNetFliessweg* ring);
// Sizes and balances every ring of the installation in the pass whose flag is given.
void bemessung(vxNetAnlage* installation, bool passFlag);
// The driver's ring step: pass 1 with the flag set, pass 2 with it clear.
void ringBemessungStep(vxNetAnlage* installation, int pass);
// kDone, or why the ring could not be sized (kNoBalance to kCannotEnlarge).
RingSizingEnd dimensioniereRing(vxNetAnlage* installation, vxNetFliessweg* ring, bool passFlag,
                                TwVenturiDuese* divider);
// A ring behind a divider without valve data: kDone, kNotSolvable (no ring), kNoUsableSize or
// kCannotEnlarge; a kind's exceeded limits are one error report and leave the result kDone.
RingSizingEnd dimensioniereDuesenRing(vxNetAnlage* installation, vxNetFliessweg* ring, bool passFlag);
RingSolveResult solveRing(vxNetFliessweg* ring);
// The rings of the installation without divider that share sections with the ring, directly or
// through others, in the installation's order; the ring alone when it shares none.
std::vector<vxNetFliessweg*> ringVerbund(vxNetAnlage* installation, vxNetFliessweg* ring);
// The ring and every ring sharing sections with it solved as one looped network (Newton's method
// on the loop flows of all independent loops at once); a ring sharing nothing is solved by
// solveRing. The result stands for every ring of the group; a section's flow is signed in the
// direction of the group's first ring that passes it.
RingSolveResult solveRingNetz(vxNetAnlage* installation, vxNetFliessweg* ring);
// The split of a ring whose divider has valve data: one more unknown, the part of the divider's
// through flow that stays out of the closure; the closure's valve loss and the divider's target
// pressure enter the loop equation. Code 1 also when the divider has no data row.
RingSolveResult solveRingMitVentil(vxNetFliessweg* ring, TwVenturiDuese* divider);
// Every ring of the installation split again: without divider, or behind a divider with valve data.
void solveRings(vxNetAnlage* installation);
// The outflows (l/s, one per node), the resistances (hPa/(l/s)², one per segment and the closure),
// the number of unknowns and the ring's merged partial flows; false when the ring cannot be described.
bool buildRingSystem(vxNetFliessweg* ring, std::vector<double>& qab, std::vector<double>& c, int& n,
                     FluxContainer& flows);
// The segment flows (l/s) into the ring's sections; the closure takes Q[n - 1], or Q[n - 2] with the
// divider flag (n then counts the divider's extra unknown).
void distributeRingFlows(vxNetFliessweg* ring, const std::vector<double>& qab, const std::vector<double>& q, int n,
                         const FluxContainer& flows, bool dividerFlag);
// True when every listed flow path keeps a remaining pressure of 0 or more (the last first).
bool checkRestdruecke(const vxNetFliesswegArray& paths);
// The installation's flow paths that pass the ring and continue from its nodes; false without any
// branch section.
bool collectDownstreamFliesswege(vxNetAnlage* installation, vxNetFliessweg* ring, vxNetFliesswegArray& out);
// The last result of a ring's flow split (code 2 when it was never split).
RingSolveResult lastRingResult(const vxNetFliessweg* ring);
}  // namespace TWLoop
