// The plug-in's drawing-variable stores, one per drawing.
#include "RodevuzeGlobals.h"

#include <map>
#include <memory>

#include "arx/arx.h"
#include "cadcommon/VexaroVars.h"

namespace {

// The user's configuration (save kind 1) and the last dialog values (3)
// that a store keeps beside the drawing belong to that drawing alone: a
// value of one drawing never reaches another one opened in the same run.
std::map<AcDbDatabase*, std::unique_ptr<VEXAROVARS>>& Stores() {
  static std::map<AcDbDatabase*, std::unique_ptr<VEXAROVARS>> stores;
  return stores;
}

}  // namespace

VEXAROVARS* GetRodevuzeVars() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  std::unique_ptr<VEXAROVARS>& store = Stores()[db];
  if (!store) store = std::make_unique<VEXAROVARS>(db, nullptr, nullptr, nullptr);
  return store.get();
}

void ForgetRodevuzeVars(AcDbDatabase* db) {
  if (db) Stores().erase(db);
}

void ForgetAllRodevuzeVars() { Stores().clear(); }
