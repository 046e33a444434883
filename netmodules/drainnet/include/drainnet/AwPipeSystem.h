// What pipes and fittings share: the dimension table of a pipe-system index, the dimension
// lookup with the nominal size set by hand, the values of an old binary record, and the numbers
// of a technical-data record.
#pragma once

#include <cstdint>
#include <cstring>

#include <afx/string.h>

#include <matdb/matdbtypes.h>

class CRodeVuzeSystem;
class DimTabClass;
struct SDim;
class vxNetBauteil;
class vxNetTecData;
class vxNetTeilstrecke;

// The table of the module's pipe-system list entry `index` (rigid or flexible), else of the
// settings' default system; an index that names no table becomes -1. Null without tables.
DimTabClass* ResolveAwDimTab(int32_t& index, bool rigid);
// The first entry of the table whose DN is at least `dn` (the hand-set size instead when it is
// not 0; a hand-set size without entry becomes the DN of the current entry). The found DN or the
// table's negative code.
int LookupAwDimension(DimTabClass& table, SDim& entry, uint16_t& fixedDN, int dn);

// The pipe-system record "DIN1986" of the catalogue that holds the table; null without table or
// without that system in the catalogue.
CRodeVuzeSystem* FindAwRodeVuzeSystem(const DimTabClass* table);
// The catalogue of the pipe-system record, else the settings' manufacturer catalogue, made
// current in the material database; its key.
CString SelectAwMaterialKatalog(const CRodeVuzeSystem* system);
// The connection kinds of the component's joined connections from the catalogue's table
// "Anschluesse": the article's own kind at a connection's position, else the kind that the pipe
// system's connection types give for the neighbour's facing kind, else that kind itself. False
// when the catalogue has no such table.
bool AssignAnschlussTypen(MATHANDLE article, vxNetBauteil& component, const CString& catalogue);
// The connection data of a pipe or fitting: the kinds of `article` (else of `entryArticle`) as
// above, else every connection (with `connectedOnly`, every joined one) takes the key text of the
// entry's material handle and the size `dn`.
void AssignAwConnectionData(vxNetBauteil& component, MATHANDLE article, MATHANDLE entryArticle, MATHANDLE material,
                            int dn, bool connectedOnly);
// The material of the component's connections: per connection with a kind, the pipe system's
// text of the kind (else the kind itself), joined by " - "; the one text when all agree; empty
// when no connection has a kind.
CString GetConnectionMaterialText(const vxNetBauteil& component);

// The pipe-system hook of a new section: the section takes the dimension table of its pipe, else
// of its fitting (each resolving its pipe system when it has no table yet), else the settings'
// default rigid system.
void AktualisiereRohrsystem(vxNetTeilstrecke& section);

// The drawing unit of the CAD host (1 without one or for a unit that is not positive).
double AwDrawingUnit();

// The integer of a technical-data value (0 when no number); the real of the value of a row with
// that tag (0 when absent; one that is no finite number is named with its tag and taken as 0).
int TecInt(const CString& value);
double TecReal(const CString& value, const CString& tag);
// The tag of a row agrees with `tag` in its first four characters, case ignored.
bool TecTagIs(const CString& rowTag, const wchar_t* tag);

// Little-endian values of an old record's block; the caller has checked the block's size.
inline int16_t LegacyInt16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }
float LegacyFloat(const uint8_t* p);
double LegacyDouble(const uint8_t* p);
int32_t LegacyInt32(const uint8_t* p);
