// The label tables of every heating component class, joined and sorted.
#pragma once

class CLabelInfoArmaturList;

// The joined list (it owns none of its tables), built on first use and again when the network
// kind changed: the classes in their fixed order, then the pipe section's table first and the
// others by caption. Handed to the framework as the module's list.
CLabelInfoArmaturList& GetAllLabelInfos();

// While one is alive, the list is checked against the classes' tables at its first use only: a
// write-back asks for it at every attribute of every element, in a stretch where neither the
// network kind nor the language changes. Scopes nest; the check is made again after the last.
class HzLabelInfosHeld {
 public:
  HzLabelInfosHeld();
  ~HzLabelInfosHeld();
  HzLabelInfosHeld(const HzLabelInfosHeld&) = delete;
  HzLabelInfosHeld& operator=(const HzLabelInfosHeld&) = delete;
};
