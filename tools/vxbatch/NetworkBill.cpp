// The bill-of-material run of the runner over the captured network: the lines of each section and
// of its components.

#include "NetworkBill.h"

#include <netcommon/ASCIIExport.h>
#include <netcommon/StListe.h>

#include <cmath>

#include "ComponentWalk.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace vxbatch {

void CollectNetworkBill(vxNetContainer& net, StListeClass& list) {
  ComponentWalk walk(net);
  // The sections of the installations, then those of the circulation, whose pipes are in no other.
  for (const vxNetTeilstreckeArray* sections : {&net.getTeilstrecken(), &net.getZirkTeilstrecken()}) {
    for (INT_PTR i = 0; i < sections->GetSize(); ++i) {
      vxNetTeilstrecke* section = (*sections)[i];
      if (!section) continue;
      section->updateBogenArtikel();
      walk.components(*section, [&list](vxNetBauteil& component) { component.addBillOfMaterials(list, &list, 1.0); });
      section->addBillOfMaterials(0, list, 1.0);
    }
  }
}

double BillQuantity(float quantity) { return RoundedBillQuantity(quantity); }

}  // namespace vxbatch
