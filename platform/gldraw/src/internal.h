// Shared pieces of the gldraw sources: the call log's formatting and the
// state of the current view that the static interfaces draw with.
#pragma once

#include <cstdio>
#include <string>

#include "gldraw/gldraw.h"

// Logs a line built only while the log is on.
#define GLDRAW_LOG(expr)                                    \
  do {                                                      \
    if (::gldraw::isCallLogging()) ::gldraw::logCall(expr); \
  } while (0)

namespace gldraw::detail {

inline constexpr double kPi = 3.14159265358979323846;

inline std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6g", v);
  return b;
}
inline std::string pt(const vxBasePoint3d& p) { return "(" + num(p.x) + "," + num(p.y) + "," + num(p.z) + ")"; }
inline std::string vec(const vxBaseVector3d& p) { return "(" + num(p.x) + "," + num(p.y) + "," + num(p.z) + ")"; }
inline std::string col(const vxBaseColorF& c) {
  return "(" + num(c.r) + "," + num(c.g) + "," + num(c.b) + "," + num(c.a) + ")";
}

// What the static interfaces need of the current view.
struct ViewState {
  int visualStyle = kVsShaded;
  double dpi = 96;
  int outputDevice = 0;
  vxBaseColorF background{1, 1, 1, 1};
};
const ViewState& currentViewState();

// Per-context bookkeeping: model transforms pushed, properties pushed.
void resetStacks();
// The tracked properties (colour, normal, material, line width) forgotten, or read from the
// current context.
void forgetProperties();
void readProperties();
// The values popped levels put back, set in the context before it draws with its own GL calls.
void settleProperties();
// The current normal, as the property levels follow it.
void setNormal(double x, double y, double z);

bool isShadedStyle(int style);
bool finite(const vxBasePoint3d& p);

}  // namespace gldraw::detail
