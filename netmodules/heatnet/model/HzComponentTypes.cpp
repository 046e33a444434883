// The heating module's factory map: every type code of the module and what it makes.
#include <netframework/model/BauteilFactory.h>

#include "heatnet/TypeCodes.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/HzDiffDruckregler.h"
#include "netmodel/HzRegelarmatur.h"
#include "netmodel/HzDrosselarmatur.h"
#include "netmodel/HzDurchflussRegler.h"
#include "netmodel/HzEndbauteil.h"
#include "netmodel/HzEnthalpieuebertrager.h"
#include "netmodel/HzErzeuger.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzAbsperrarmatur.h"
#include "netmodel/HzAnbindeverteiler.h"
#include "netmodel/HzFormstueck.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzRohr.h"
#include "netmodel/HzStrangarmatur.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzStrangeingang.h"
#include "netmodel/HzTStueck.h"

// Writes one entry per type code through operator[], so a code that is already in the map gets its
// maker replaced and a second call ends with the same entries. The keys have to be distinct: two
// classes under one code would leave just the later line in force. A new component class needs its
// own code and its own line here.
void RegisterHzComponentTypes(vxBauteilFactoryMap& map) {
  map[HZ_ROHR] = HzRohr::create;
  map[HZ_STRANGARMATUR] = HzStrangarmatur::create;
  // HzPumpe is made by a lambda that calls its constructor with the id; with nothrow, a failed
  // allocation of the object gives a null pointer instead of an exception, so a caller has to
  // expect null.
  map[HZ_PUMPE] = [](const CString& id) -> vxNetBauteil* { return new (std::nothrow) HzPumpe(id); };
  map[HZ_FORMSTUECK] = HzFormstueck::create;
  map[HZ_TSTUECK] = HzTStueck::create;
  map[HZ_ANBINDEVERTEILER] = HzAnbindeverteiler::create;
  map[HZ_STRANGEINGANG] = HzStrangeingang::create;
  map[HZ_STRANGAUSGANG] = HzStrangausgang::create;
  map[HZ_TSTUECKKREUZ] = HzTStueckKreuz::create;
  map[HZ_ERZEUGER] = HzErzeuger::create;
  map[HZ_HEIZKOERPER] = HzHeizkoerper::create;
  map[HZ_ABSPERRARMATUR] = HzAbsperrarmatur::create;
  map[HZ_ENTHALPIEUEBERTRAGER] = HzEnthalpieuebertrager::create;
  map[HZ_DREIWEGEARMATUR] = HzDreiwegearmatur::create;
  map[HZ_DIFFDRUCKREGLER] = HzDiffDruckregler::create;
  map[HZ_ENDBAUTEIL] = HzEndbauteil::create;
  map[HZ_DURCHFLUSSREGLER] = HzDurchflussRegler::create;
  map[HZ_DROSSELARMATUR] = HzDrosselarmatur::create;
  map[HZ_ZWEIWEGEARMATUR] = HzZweiwegearmatur::create;
  map[HZ_FLATSTATION] = HzFlatstation::create;
}

// Hands the shared factory map to the function above, which can fill another map just as well.
void RegisterBauteilCreators() { RegisterHzComponentTypes(GetBauteilFactoryMap()); }
