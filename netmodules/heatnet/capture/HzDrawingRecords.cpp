// The component record of a generator or a radiator with its design values, written by the
// component's own record writer and handed out node by node: for programs that build drawings
// without the CAD host (the test-drawing generator).
#include <cstdint>

#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxResbufList.h>

#include "heatnet/TypeCodes.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzErzeuger.h"
#include "netmodel/HzHeizkoerper.h"

// One node of the record: its group code and, by the code, its text, real, integer or bytes.
using HzRecordNodeSink = void (*)(void* context, short groupCode, const wchar_t* text, double real, int32_t integer,
                                  const unsigned char* bytes, int size);

namespace {

int HandOut(vxNetBauteil& component, HzRecordNodeSink sink, void* context) {
  vxResbufList list;
  list.AddString(kXdAppName, GetXDataAppName(Vexaro::ftBauteil));
  vxDbXDataFiler filer(Vexaro::ftBauteil, &list);
  if (!component.writeBauteilXData(filer)) return -1;
  int nodes = 0;
  for (const vxResbuf* n = list.Head(); n; n = n->rbnext, ++nodes) {
    switch (ResbufKindOf(n->restype)) {
      case vxResbufKind::Text: sink(context, n->restype, n->resval.rstring, 0.0, 0, nullptr, 0); break;
      case vxResbufKind::Real: sink(context, n->restype, nullptr, n->resval.rreal, 0, nullptr, 0); break;
      case vxResbufKind::Short: sink(context, n->restype, nullptr, 0.0, n->resval.rint, nullptr, 0); break;
      case vxResbufKind::Long: sink(context, n->restype, nullptr, 0.0, n->resval.rlong, nullptr, 0); break;
      case vxResbufKind::Binary:
        sink(context, n->restype, nullptr, 0.0, 0, n->resval.rbinary.buf, n->resval.rbinary.clen);
        break;
      default: return -1;  // no node of a component record holds a point
    }
  }
  return nodes;
}

}  // namespace

// The component record (kind 2) of a generator (type 208: `a`/`b` its design supply and return
// temperatures, K) or a radiator (type 209: `a` its heat rate, W, given; `b` unused). The number of
// nodes handed to the sink, the application name first; -1 for another type, values that are not
// finite or below 0, or no sink.
extern "C" __attribute__((visibility("default"))) int HzComponentRecordForDrawing(int typeCode, double a, double b,
                                                                                   HzRecordNodeSink sink,
                                                                                   void* context) {
  if (!sink || !(a >= 0.0 && a < 1e12) || !(b >= 0.0 && b < 1e12)) return -1;
  if (typeCode == HZ_ERZEUGER) {
    HzErzeuger generator(L"");
    generator.setTemperatures(CHzTemperaturPaar{a, b});
    return HandOut(generator, sink, context);
  }
  if (typeCode == HZ_HEIZKOERPER) {
    HzHeizkoerper radiator(L"");
    radiator.designHeating.heatRate = a;
    radiator.designHeating.flowFlags = HkDesignValues::kHeatRateGiven;
    return HandOut(radiator, sink, context);
  }
  return -1;
}
