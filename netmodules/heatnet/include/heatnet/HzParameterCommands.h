// HEIZBACOPY and HEIZBARESET (with their ALL and SEL words): the records of many components at
// once.
#pragma once

struct HzParameterCopy;

// The records BT, ANS and MAT of a picked source given to every selected component of its type
// and subtype (labels, partner link, number and a radiator's room kept; lengths and heights the
// source's on the option); one transaction, committed when one was overwritten; the count said.
void CopyHzComponentParameters(const HzParameterCopy& options);
// The records taken off every selected component: defaults and its technical data again (the
// user's name cleared on the names option, lengths and heights cleared on their option; labels,
// partner link, number and a radiator's room kept); the count said.
void ResetHzComponentParameters(const HzParameterCopy& options);
