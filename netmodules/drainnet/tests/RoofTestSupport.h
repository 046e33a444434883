// What the roof-drainage tests share: the module's component pool replaced by an own one.
#pragma once

#include <netframework/model/vxNetBauteilPool.h>

#include "drainnet/AwAblauf.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainModule.h"

// The pool owns what is added; the module's own pool is back after.
class RoofPoolScope {
 public:
  RoofPoolScope() : m_previous(ModuleComponentPool()) { ModuleComponentPool() = &pool; }
  ~RoofPoolScope() { ModuleComponentPool() = m_previous; }
  RoofPoolScope(const RoofPoolScope&) = delete;
  RoofPoolScope& operator=(const RoofPoolScope&) = delete;
  // A drain of the pool with the area share, taken by the roof.
  AwAblauf* drain(CDachflaeche& roof, const CString& id, double area, int kind = 0) {
    auto* d = new AwAblauf(id);
    d->setRainKind(kind);
    d->setConnectedArea(area);
    pool.addBauteil(d);
    roof.takeDrain(d);
    return d;
  }
  vxNetBauteilPool pool;

 private:
  vxNetBauteilPool* m_previous;
};
