// The network model as framework code sees it: every module provides the
// headers below under "netmodel/" in its own include folder, and defines the
// hooks declared here once.
//
// What the model sources call on a module's model:
// - vxNetBauteil: getId, getNumber, getTypeCode, getSubType, isRohr,
//   isNetStart, getDisplayName, getMidPoint, getAxisMidPoint,
//   getFirstConnectionPoint, getPolylinePoints, addToExtents, getTeilstrecke;
//   connections getAnschlussCount, getAnschlussAt, setAnschluss,
//   addAnschluss, getConnectedBauteil, setConnectedBauteil,
//   findAnschlussIndex, getConnectedCount, getOpenConnectionCount,
//   getExpectedOpenConnections, collectConnectedGroup, dropUnlinkedConnections;
//   records and set-up loadXData, saveXData, readParameterValues, setDefaults,
//   setTecData, getDataSetName, getDataSetNumber, setNetworkObject,
//   setPolyline, setVisited; unhighlight; pipes setRohrSystem, reloadPipeData,
//   assignDimension. vxNetBauteilArray, smallbuffer, labelID, labelIDArray.
// - vxNetTeilstrecke (where the model has it): getNumber, getElementIds,
//   addToExtents. vxNetFliessweg: getNumber, collectElementIds, getExtents.
//   vxNetAnlage: getNumber, getDisplayName, getElementIds.
// - Cursors: vxNetBauteilIterator over a flow path (first, next);
//   vxNetFliesswegIterator over an installation (getArray).
// - The component dialog form (BauteilDialog.h): vxNetBauteil getName, setName,
//   getDisplayName; CBauteilDialogIds in "netmodel/BauteilDialogIds.h" with
//   IDC_NAME_LABEL, IDC_NAME, IDC_RENAME, IDC_HELP_BUTTON, IDC_ZETA_RESET and
//   the caption kCaption.
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/CurrentReports.h>
#include <netframework/LabelRefs.h>
#include <netframework/smallbuffer.h>

#include "netmodel/NetModel.h"

class CWaitMessage;
class vxNetObject;
class vxNetAnlage;

// The type code of a pipe, the same in every module.
constexpr int32_t kNetPipeTypeCode = 1;

// Module hooks (besides RegisterBauteilCreators of BauteilFactory.h).
// The component type of a technical-data type name; 0 when none.
int GetBauteilTypeFromName(const CString& name);
// A new pipe takes its pipe-material entry.
void ApplyPipeMaterialEntry(vxNetBauteil* pipe);
// The search radius of the connection search, as a factor of the drawing unit.
double GetConnectionSearchRadius();
// Components of this kind are never linked with each other by the search.
bool IsUnlinkedPair(const vxNetBauteil* component);
// A fitting that the connection stage takes out, joining its pipe and its
// other neighbour directly.
bool IsTappingFitting(const vxNetBauteil* component);
// A component that is made even without any connection.
bool MayHaveNoConnections(const vxNetBauteil* component);
// The installation that a failed dimension assignment is reported for.
vxNetAnlage* GetDimensionReportInstallation();
// The three texts the host supplied for the element's host group.
void TakeHostCaptureTexts(vxNetBauteil* component, const CString& number, const CString& name, const CString& dn);
// A drawn pipe replaced by pieces takes what it keeps of them before its records are written.
void PrepareReplacedPipeForSave(vxNetBauteil* pipe, const vxNetBauteilArray& pieces);
