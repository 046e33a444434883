// The geometric rules of the section builders: the foot of a stack and the direction changes made
// of 45° bends, over a chain of components in flow order.
#pragma once

#include <functional>

#include "netmodel/vxNetBauteil.h"

// A pipe inclined below 20° against the horizontal (plan drawings: the height along z and the
// distance in x and y; schemes: the height along y and the distance in x); false for no pipe.
bool IsNearlyHorizontal(const vxNetBauteil* pipe);

// The course of a pipe for the gravity sections: steep (a stack: its rise at least its horizontal
// run), sloped (below that) or none (not a pipe, or one shorter than 50 mm, which takes the course
// of the pipes around it).
enum class AwPipeCourse { none, sloped, steep };
AwPipeCourse PipeCourse(const vxNetBauteil* pipe);

// Walking back from chain[at] (the bend) over the components of two connections that are neither
// bends nor pressure transitions nor reliefs: true when one of at least 60° rises by the minimum
// stack height, or such components together do. The minimum is the siphonic settings' downpipe
// length × 1000 mm, at least 500 mm.
bool IsLongStackAbove(const vxNetBauteilArray& chain, INT_PTR at);

// The current section's working list and the closing of the section (a new section of the list,
// the list emptied; nothing for an empty list).
struct AwSectionCut {
  vxNetBauteilArray working;
  std::function<void(vxNetBauteilArray&)> close;
  void take(vxNetBauteil* c) {
    c->setVisited(true);
    working.Add(c);
  }
  void closeSection() {
    if (working.GetSize() > 0 && close) close(working);
    working.RemoveAll();
  }
};

// A bend at chain[at] at the foot of a stack: before two 45° bends joined by a pipe of at most
// 0.3 m that lead into a nearly horizontal pipe, or before one bend of 80° to 100° that does, below
// a long stack, the section is closed and the bend (with the pipe and the second bend) begins the
// next one. False when the bend is no stack foot.
bool SplitAtStackBase(const vxNetBauteilArray& chain, INT_PTR at, AwSectionCut& cut);
// Any other bend: one not of 45° ends its section; a 45° pair joined by at most 0.3 m of pipe is
// taken whole and ends the section; a 45° bend between two pipes longer than 0.25 m ends it; else
// the bend is taken and the section stays open. The index where the chain goes on.
INT_PTR SplitAtBend(const vxNetBauteilArray& chain, INT_PTR at, AwSectionCut& cut);
