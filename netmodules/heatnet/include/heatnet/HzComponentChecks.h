// Checks the heating components and commands share: an element's layer against the network's
// layers, and whether the radiators of the pool have their connection sets.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

// True when the layer is one of the network layers; otherwise the user is told why the element
// does not count ("Element liegt auf keinem zulässigen Layer!", in a Revit host "Bauteil gehört
// zu keinem passenden System!") with the layer, and false.
bool CheckHzElementLayer(const CString& layer, const CStringList& layers);
// With the edition's connection-system check on: every radiator of the component pool without a
// connection set gets an error report ("Kein Anbindeset gefunden") and a report symbol at its
// place; true while at most n / 10 + 1 of the n radiators lack one. True with the check off.
bool CheckHzRadiatorConnectionSets();
