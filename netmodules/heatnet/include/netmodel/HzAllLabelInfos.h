// The label tables of every heating component class, joined and sorted.
#pragma once

class CLabelInfoArmaturList;

// The joined list (it owns none of its tables), built on first use and again when the network
// kind changed: the classes in their fixed order, then the pipe section's table first and the
// others by caption. Handed to the framework as the module's list.
CLabelInfoArmaturList& GetAllLabelInfos();
