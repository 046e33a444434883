// The section report: every pipe section of an installation with its flows, size, velocity,
// resistances and losses and where it leads.
#pragma once

class CDataTree;
class vxNetAnlage;
class vxNetTeilstrecke;

// Adds the installation node, its heading node and one row per section under `node`; the case
// index -1 prints the sections' own losses, 1 and 2 those of the lowered-operation stages.
void BuildSectionReport(vxNetAnlage* installation, CDataTree* node, int caseIndex);

// One row ("TS") of the section table under `parent`, from the case's pressure-loss record. With
// `writtenLength` the length goes through "%f" first and the gradient divides by that length.
void AddSectionReportRow(CDataTree* parent, vxNetTeilstrecke& section, int caseIndex, bool writtenLength);
// The unit headings of the section table ("UNIT_T" ... "DNUNIT") into `node`.
void AddSectionUnitHeadings(CDataTree* node);
// Of them the diameter headings "DN" and "DNUNIT" (outside diameter x wall under SVGW W3).
void AddSectionDnHeadings(CDataTree* node);
// Its column headings "QR", "QS", "SUMZETA" and, under the US codes, "ZTAUNIT"; the flow-path
// section report names the peak flow with the subscript "r,max" ("A,Max" under SVGW W3).
void AddSectionColumnHeadings(CDataTree* node, bool flowPathPeak);
