// The runner's bill-of-material run over the captured drinking-water network, as the module's own
// export runs it.
#pragma once

class StListeClass;
class vxNetContainer;

namespace vxbatch {

// The lines of every section of the network (the circulation's included) and of its components, in
// section order. A component
// is asked once, while its visited mark is still clear, and marked afterwards; a component that
// another one marked while adding its lines (the virtual pieces of a pipe, counted with the pipe
// they were made for) is not asked. While a StuecklisteReuseScope lives, the lines of a component
// that nothing changes afterwards are kept for the module's collection (AddStuecklisteLines).
void CollectNetworkBill(vxNetContainer& net, StListeClass& list);

// A bill quantity as the bill shows it: to 0.01 of its unit (lengths to the centimetre).
double BillQuantity(float quantity);

}  // namespace vxbatch
