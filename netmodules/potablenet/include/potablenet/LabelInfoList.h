// The module-wide list of label-element tables: the tables of the component classes, in the order
// the label dialogs show them.
#pragma once

class CLabelInfoArmaturList;

// The list (it does not own the tables; each belongs to its class). Rebuilt when it is empty or the
// calculation standard changed; the pipe-section table first, the others by caption.
CLabelInfoArmaturList& GetLabelInfoList();
