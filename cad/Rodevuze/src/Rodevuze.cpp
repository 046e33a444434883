// Exports of the plug-in.
#include "RodevuzeCADWrapper.h"

extern "C" __attribute__((visibility("default"))) CADWrapper* getCADInstance() {
  static RodevuzeCADWrapper wrapper;
  return &wrapper;
}
