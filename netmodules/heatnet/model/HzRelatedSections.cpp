// The sections related to a section by its leg level on its flow path.
#include "netmodel/HzRelatedSections.h"

#include "heatnet/HeatModule.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

// Skips null, the section asked about and sections already listed, since one section can lie on
// several paths.
void AddOnce(vxNetTeilstreckeArray& list, vxNetTeilstrecke* s, const vxNetTeilstrecke* own) {
  if (!s || s == own) return;
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i] == s) return;
  list.Add(s);
}

// The first path in the installation's order wins if several hold the section.
const vxNetFliessweg* FirstPathHolding(const vxNetAnlage& installation, const vxNetTeilstrecke* section) {
  const vxNetFliesswegArray& paths = installation.getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    const vxNetTeilstreckeArray& run = paths[p]->getTeilstrecken();
    for (INT_PTR i = 0; i < run.GetSize(); ++i)
      if (run[i] == section) return paths[p];
  }
  return nullptr;
}

}  // namespace

// False leaves the list empty. True means that a path and a positive level were found; the list
// can still be empty.
bool GetRelatedSections(vxNetAnlage* installation, vxNetTeilstrecke* section, vxNetTeilstreckeArray& out,
                        bool towardsSource) {
  out.RemoveAll();
  if (!section) return false;
  const int32_t kind = section->getKind();
  if (kind == kHzLineBranch || kind == kHzLineBypass || kind == kHzLineGenerator) return false;
  const vxNetFliessweg* path = nullptr;
  vxNetAnlage* holder = installation;
  if (holder) {
    path = FirstPathHolding(*holder, section);
  } else if (CHzRodevuze* net = GetHzNetwork()) {
    // The loop stops as soon as a path is found, so `holder` remains the installation that owns
    // it; the generator search below relies on that.
    for (INT_PTR a = 0; a < net->getAnlagen().GetSize() && !path; ++a) {
      holder = net->getAnlagen()[a];
      path = holder ? FirstPathHolding(*holder, section) : nullptr;
    }
  }
  const int32_t level = section->getFlowCount();
  if (!path || level <= 0) return false;
  // For level 2 this takes the path's other sections of level 2, and towards the source also those
  // of level 3 and above.
  for (vxNetTeilstrecke* s : path->getTeilstrecken())
    if (s->getFlowCount() == level || (towardsSource && s->getFlowCount() > level)) AddOnce(out, s, section);
  // Generator sections are taken from all paths of the installation, whatever their level.
  if (towardsSource)
    for (const vxNetFliessweg* p : holder->getFliesswege())
      for (vxNetTeilstrecke* s : p->getTeilstrecken())
        if (s->getKind() == kHzLineGenerator) AddOnce(out, s, section);
  return true;
}
