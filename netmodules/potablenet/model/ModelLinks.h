// What the component base asks of its neighbours: the report list of the current network, the
// technical-data store and the module-wide calculation case.
#pragma once

#include <cstdint>

#include <afx/string.h>
#include <netframework/vxReportUtil.h>

class vxNetBauteil;
class vxNetTecData;
class vxBauteilTecData;

// Adds a report to the current network's list; false (nothing added) while there is no network.
bool AddModelReport(ReportKind kind, ReportLevel level, const CString& title, const CString& text,
                    vxNetBauteil* component);

// The designation (#BEZ) of a technical-data record in the current language; empty for null.
CString GetTecDataDesignation(const vxNetTecData* tecData);
// Copies the values into the component's own copy (created when missing).
void AssignBauteilTecData(vxBauteilTecData*& target, const vxBauteilTecData& source);
void DeleteBauteilTecData(vxBauteilTecData*& target);
// The record's type text (#TYP) followed by its subtype text (#STP); empty for null.
CString GetTecDataTypeText(const vxNetTecData* tecData);
// The labelling engine writes the component's attribute data.
void WriteLabelAttributeData(vxNetBauteil* component);
