// The peak-flow report: how the peak flow of an installation comes about, one row per partial flow
// of its first section and the summary by standard.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

class CDataTree;
class vxNetAnlage;

// Adds the installation node, its heading node and the rows under `node`; the case index is not
// used (the report has no stages of lowered operation).
void BuildPeakFlowReport(vxNetAnlage* installation, CDataTree* node, int caseIndex = -1);
// The net-report conditions and a network calculated at least to state 2.
bool IsSpitzendurchflussAvailable();

class CDC;
class CPrintInfo;

// The SNiP flow and demand overview of the installation's first section: one row per SNiP building
// type of its partial flows, then the daily and hourly demands, probabilities, α and K factors.
void BuildDurchflussUebersichtReport(vxNetAnlage* installation, CDataTree* node);
// The peak-flow report of one installation by the standard: the overview under SNiP, else the rows
// and summary of BuildPeakFlowReport.
void BuildSpitzendurchflussByStandard(vxNetAnlage* installation, CDataTree* node, int caseIndex = -1);
// The hourly minimum factor K_MIN of an hourly maximum factor: straight lines between the table's
// points, the end values beyond them; 0 when K_MAX is not above 0.
double GetSnipKMin(double kMax);
// The print theme's build and text export: layout by standard, all installations (the current one
// alone when set), the builder by standard.
void PrintTwSpitzendurchfluss(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void ExportTwSpitzendurchflussText(const CString& outputValue, const CString& path, const CStringArray& items,
                                   int& pageCounter);
