// Forming installations: the capture log of the installation walk, the generator flow paths, the
// calculation order of flow paths and the numbering of sections and components.
#pragma once

#include <cstdint>

#include <afx/string.h>

#include "netmodel/vxNetFliessweg.h"

// The module's data folder (with its trailing separator), where the capture logs go.
CString GetHzDataFolder();
// Opens "anlagen_erfassung.log" in the folder anew and writes its header, while the capture-log
// switch is on; false when nothing was opened.
bool OpenHzCaptureLog(const CString& folder);
void CloseHzCaptureLog();

// One flow path per source to the first consumer of the last source's first consumer path; true
// with at most one source or when every source has one.
bool FindGeneratorFlowPaths(const vxNetBauteilArray& sources, const vxNetFliesswegArray& paths,
                            vxNetFliesswegArray& generatorPaths);

// Calculation order: consumer paths (longest first; with `byPump` grouped by their last pump, the
// larger groups first), then the bypass paths, then the branch paths, each longest first. Equal
// keys keep their order.
void SortFlowPaths(vxNetFliesswegArray& paths, bool byPump);
// Numbers every section and component still numbered 0, in path and section order.
void NumberSectionsAndComponents(const vxNetFliesswegArray& paths, int32_t& nextSection, int32_t& nextComponent);
