// What the in-line and end components share: a text in capitals (the German umlauts too), the
// texts the technical data give a component with size variants, and the dimension a component
// takes from the pipe of its section.
#pragma once

#include <cstdint>

#include <afx/string.h>

class CArmatur;
class CArtikelSet;
class CTecArmatur;
class vxNetBauteil;
class vxNetTecData;
class vxNetTeilstrecke;

// The text translated by the module.
CString AwTr(const wchar_t* text);
// The text with its letters in capitals; ä, ö and ü become Ä, Ö and Ü whatever the C locale.
CString AwUpperText(const CString& text);
// An empty data-set name becomes the record's text, an empty material file name the record's
// material text (else "USER"); the size variants take both and are checked.
void TakeAwTecTexts(vxNetBauteil& component, const vxNetTecData& tecData, CTecArmatur& variants);
// The first and the last pipe of the section; null without one (or without a section).
vxNetBauteil* FirstSectionPipe(const vxNetTeilstrecke* section);
vxNetBauteil* LastSectionPipe(const vxNetTeilstrecke* section);
// The calculation DN and inner diameter from the dimension record of the section's first pipe,
// else from the section's own data; the calculation DN (also the shown DN), 0 outside a section.
int16_t AssignSectionPipeDimension(vxNetBauteil& component);
// The article of a size variant's order number, looked up in the type's catalogue (else in
// `catalogue`): when found it joins the set, connection 0 takes the variant's first connection
// type and the others its second; otherwise every connection takes "DN %d" with `dn`. The
// catalogue searched.
CString TakeAwVariantArticle(vxNetBauteil& component, const CTecArmatur& type, const CArmatur& variant,
                             const CString& catalogue, int dn, CArtikelSet& set);
// Every connection's key text "DN %d" with `dn`.
void SetAwConnectionSizeTexts(vxNetBauteil& component, int dn);
