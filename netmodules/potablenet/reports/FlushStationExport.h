// The flushing stations' settings as an XML document: printed through the
// layout "TW_ExportXML", written to a file by the text output. Module-wide
// state, user-interface thread only.
#pragma once

#include <afxwin.h>

#include <string>

class CDataTree;
class CPrintInfo;
class CPrintEngine;
class vxNetAnlage;

// The document of the installation's flushing stations (all of the network's
// without one): the XML declaration and the root element with one "Station"
// per station. UTF-8.
std::string BuildSpuelstationenDocument(vxNetAnlage* installation);
// Adds a child to the node with a child holding "TEXTBAUSTEIN", the document.
void BuildSpuelstationenReport(vxNetAnlage* installation, CDataTree* node);

// The build of the print-theme registry: the page count is added to.
void PrintTwExportXML(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
// "TXT" (exactly): the document to the file as UTF-8 without byte-order mark,
// under a temporary name renamed on success; one page counted.
void ExportTwExportXMLText(const CString& outputValue, const CString& path, const CStringArray& items,
                           int& pageCounter);
void RenderTwExportXMLPage(CDC* pDC, CPrintInfo* pInfo, int pageInTheme, int absolutePage);
void ClearTwExportXML(CDC* pDC, CPrintInfo* pInfo);
CPrintEngine* GetTwExportXMLEngine();
CDataTree& GetTwExportXMLData();
// Not the firm edition, not in diagram mode, a network with an installation
// captured and sized (state 2 or more), no circulation installation chosen,
// and a flushing station in the chosen installation (in the network without one).
bool IsTwExportXMLAvailable();
