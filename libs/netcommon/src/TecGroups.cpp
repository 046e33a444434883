// Component-group tables: per trade, the group number and the group and
// subgroup text of a record's type and subtype.
#include <cwchar>
#include <cstdlib>

#include "corebase/Translation.h"
#include "netcommon/NetcommonApp.h"
#include "netcommon/TecUtils.h"

namespace {

// One row of a trade table. The key has to equal what completeGroups builds from typ and stp,
// including case, umlauts and the ", " between them. The number may have one or two digits,
// because completeGroups looks for the dash behind it only at index 1 or 2. A null text makes
// Lookup return kHeatingMixerLiteral instead.
struct GroupEntry {
  const wchar_t* key;   // type, or type ", " subtype
  int number;           // group number
  const wchar_t* text;  // "group: subgroup", "group, subgroup" or "group"
};

// Used for module types 1 and 7. A subtype without a row does not fall back to the row of its
// type: "Pumpe, X" finds nothing, so completeGroups splits the key itself into group "Pumpe" and
// subgroup "X" with number 0. Numbers need not be unique to one group text: 9 serves both
// "Fitting" and "Sonstiges", which the dialog then lists as two groups next to each other.
const GroupEntry kHeating[] = {
    {L"Kessel", 1, L"Erzeuger: Wärme-/Kälteerzeuger"},
    {L"Eingang", 1, L"Erzeuger: Wärme-/Kälteerzeuger"},
    {L"Verbraucher", 2, L"Verbraucher: Heizkörper, Konvektor"},
    {L"Ausgang, WaterHeater", 2, L"Verbraucher: Trinkwassererwärmer"},
    {L"Ausgang, FRIWASTATION", 2, L"Verbraucher: Frischwasserstation"},
    {L"Ausgang, HeatExchanger", 2, L"Verbraucher: Wärmeübertrager"},
    {L"Ausgang, Linkage", 2, L"Verbraucher: Teilnetzverknüpfung"},
    {L"Ausgang, FHK_Circuit", 2, L"Verbraucher: Flächenheizkreis"},
    {L"Ausgang, BKModule", 2, L"Verbraucher: Bauteilaktivierung"},
    {L"Ausgang, Manifold_FHKModule", 2, L"Verbraucher: Verteiler (als Endbauteil - vom Auslegungsprogramm)"},
    {L"Ausgang, Manifold", 1, L"Verbraucher: Verteiler (als Endbauteil, Verbraucher)"},
    {L"T-Stück", 9, L"Fitting: T-Stück"},
    {L"KreuzTStueck", 9, L"Fitting: Kreuz-T-Stück"},
    {L"Formstück", 9, L"Fitting: Übergang, Reduzierung, etc."},
    {L"Formstück, ELBOW", 9, L"Fitting: Bogen, Winkel"},
    {L"Formstück, RED", 9, L"Fitting: Reduzierung"},
    {L"Formstück, TAP", 9, L"Fitting: Anschlussstück"},
    {L"Dose", 9, L"Fitting: Anschlussdose"},
    {L"Formstück, THERMOMETER", 9, L"Sonstiges: Thermometer"},
    {L"Formstück, MANOMETER", 9, L"Sonstiges: Manometer"},
    {L"Verteiler", 7, L"Wärme-/Kälteverteilung: Verteiler"},
    {L"ENTHALPIETAUSCHER, VERTEILER", 7, L"Wärme-/Kälteverteilung: Heizkreisverteiler"},
    {L"ENTHALPIETAUSCHER, UEBERTRAGER", 8, L"Systemtrenner: Wärmeübertrager"},
    {L"ENTHALPIETAUSCHER, WEICHE", 8, L"Systemtrenner: Hydraulische Weiche, Offener Verteiler"},
    {L"ENTHALPIETAUSCHER, PUFFERSPEICHER", 8, L"Systemtrenner: Pufferspeicher"},
    {L"ENTHALPIETAUSCHER, DIFFNULL", 8, L"Systemtrenner: Differenzdruckloser Verteiler"},
    {L"WOHNUNGSSTATION", 3, L"Wohnungsstation"},
    {L"Pumpe", 5, L"Pumpe"},
    {L"Ventil", 4, L"Armatur: Absperramatur"},
    {L"Ventil, WMZ", 4, L"Armatur: Wärmemengenzähler"},
    {L"Ventil, RESISTANCE", 4, L"Armatur: Einzelwiderstand"},
    {L"Ventil, RUECKSCHLAGVENTIL", 4, L"Armatur: Rückschlagventil"},
    {L"Strangventil", 4, L"Armatur: Strangregulierventil (Paar)"},
    {L"Differenzdruckregler", 4, L"Armatur: Differenzdruckregler"},
    {L"Differenzdruckregler, DFR", 4, L"Armatur: Differenzdruck- und Durchflussregler"},
    {L"Differenzdruckgeber", 4, L"Armatur: Differenzdruckgeber"},
    {L"DURCHFLUSSREGLER", 4, L"Armatur: Durchflussregler"},
    {L"DROSSELARMATUR", 4, L"Armatur: Drosselarmatur"},
    {L"DROSSELARMATUR, THKV", 4, L"Armatur: Thermostatventil"},
    {L"REGELARMATUR", 4, L"Armatur: Regelarmatur"},
    {L"Mischventil, MIXER", 4, L"Armatur: Mischventil"},
    {L"Mischventil, DISTRIB", 4, L"Armatur: Verteilventil"},
    {L"Mischventil", 4, nullptr},  // the untranslated literal below
    {L"Abschluss", 6, L"Endbauteil"},
    {L"Abschluss, AUSDEHNUNGSGEFAESS", 6, L"Endbauteil: Ausdehnungsgefäß"},
    {L"Abschluss, MANOMETER", 6, L"Endbauteil: Manometer"},
    {L"Abschluss, MAXDRUCKBEGRENZER", 6, L"Endbauteil: Maximaldruckbegrenzer"},
    {L"Abschluss, MINDRUCKBEGRENZER", 6, L"Endbauteil: Minimaldruckbegrenzer"},
    {L"Abschluss, SICHERHEITSVENTIL", 6, L"Endbauteil: Sicherheitsventil"},
    {L"Abschluss, THERMOMETER", 6, L"Endbauteil: Thermometer"},
    {L"Abschluss, WASSERMANGELSICHERUNG", 6, L"Endbauteil: Wassermangelsicherung"},
    {L"Artikel", 10, L"Artikel"},
};
// Already in the finished form that Lookup otherwise builds, number and dash included, and it
// bypasses translation. completeGroups looks for the first dash only, at index 1, so the later one
// in the brackets does no harm: the result is number 4, group "Armatur" and subgroup "MIXER (OLD -
// DO NOT SELECT)".
const wchar_t kHeatingMixerLiteral[] = L"4-Armatur: MIXER (OLD - DO NOT SELECT)";

// Used for module type 2. The subtype can move a type to another group: "Formstück, RESISTANCE"
// belongs to group 5, while the other "Formstück" rows belong to 7. Several keys may share one
// text, as W45 and W90 do; the dialog shows such a subgroup once and lists the records of both
// under it. In "Fitting: Inliner, Kopfstück" the colon is found first, so the comma stays part of
// the subgroup.
const GroupEntry kPotable[] = {
    {L"Eingang", 1, L"Einspeisung: Teilnetzstart"},
    {L"Hausanschluss", 1, L"Einspeisung: Hausanschluss"},
    {L"Hausanschluss, HAE", 1, L"Einspeisung: Hauptabsperreinrichtung"},
    {L"Hausanschluss, HAE_DR", 1, L"Einspeisung: Hauptwasserzähler + Hauptabsperreinrichtung + Druckregler"},
    {L"Wassererwärmer", 2, L"Wassererwärmer/kühler: Trinkwassererwärmer"},
    {L"Wassererwärmer, FRIWASTATION", 2, L"Wassererwärmer/kühler: Frischwasserstation"},
    {L"Wassererwärmer, WOHNSTATION", 2, L"Wassererwärmer/kühler: Wohnungsstation"},
    {L"vxCooler", 2, L"Wassererwärmer/kühler: Trinkwasserkühler (PWC-C)"},
    {L"Verteiler", 2, L"Verteiler"},
    {L"Verbraucher", 4, L"Entnahmestelle"},
    {L"Verbraucher, BW", 4, L"Entnahmestelle: Badewanne"},
    {L"Verbraucher, DU", 4, L"Entnahmestelle: Dusche"},
    {L"Verbraucher, WT", 4, L"Entnahmestelle: Waschtisch"},
    {L"Verbraucher, WC", 4, L"Entnahmestelle: WC"},
    {L"Verbraucher, BI", 4, L"Entnahmestelle: Bidet"},
    {L"Verbraucher, UR", 4, L"Entnahmestelle: Urinal"},
    {L"Verbraucher, AV", 4, L"Entnahmestelle: Auslaufventil"},
    {L"Verbraucher, SP", 4, L"Entnahmestelle: Spüle"},
    {L"Verbraucher, WM", 4, L"Entnahmestelle: Waschmaschine"},
    {L"Hydrant", 4, L"Entnahmestelle: Hydrant"},
    {L"Ausgang", 4, L"Entnahmestelle: Teilnetzende"},
    {L"Pumpe", 5, L"Leitungsbauteil: Pumpe"},
    {L"Zähler", 5, L"Leitungsbauteil: Wasserzähler"},
    {L"Mischer", 5, L"Leitungsbauteil: Mischer"},
    {L"Dosierer", 5, L"Leitungsbauteil: Dosieranlage"},
    {L"Enthärter", 5, L"Leitungsbauteil: Enthärtungsanlage"},
    {L"vXAbsperrventil", 5, L"Leitungsbauteil: Absperrarmatur"},
    {L"vXRueckflussverhinderer", 5, L"Leitungsbauteil: Rückflussverhinderer"},
    {L"vXFilter", 5, L"Leitungsbauteil: Filter"},
    {L"Druckminderer", 5, L"Leitungsbauteil: Druckminderer"},
    {L"Venturi", 5, L"Leitungsbauteil: Strömungsteiler"},
    {L"Strangregulierventil", 5, L"Leitungsbauteil: Strangregulierventil"},
    {L"vXSysTrenner", 5, L"Leitungsbauteil: Systemtrenner"},
    {L"Formstück, RESISTANCE", 5, L"Leitungsbauteil: Einzelwiderstand"},
    {L"vxRadiator", 5, L"Leitungsbauteil: Handtuch-Röhrenradiator (PWH-C)"},
    {L"vxAusdehnungsgefaess", 6, L"Endbauteil: Ausdehnungsgefäß"},
    {L"Abschluss", 6, L"Endbauteil: Sonstiges"},
    {L"Abschluss, SICHERHEITSVENTIL", 6, L"Endbauteil: Sicherheitsventil"},
    {L"Formstück", 7, L"Fitting"},
    {L"Formstück, W45", 7, L"Fitting: Bogen"},
    {L"Formstück, W90", 7, L"Fitting: Bogen"},
    {L"Formstück, RED", 7, L"Fitting: Reduzierung"},
    {L"Formstück, K", 7, L"Fitting: Kupplung"},
    {L"Formstück, TAP", 7, L"Fitting: Anschlussstück"},
    {L"T-Stück", 7, L"Fitting: T-Stück"},
    {L"Dose", 7, L"Fitting: Anschlussdose"},
    {L"Formstück, INL", 7, L"Fitting: Inliner"},
    {L"T-Stück, INL", 7, L"Fitting: Inliner, Kopfstück"},
};

// Used for module type 3. "Apparat, SectionPartSeparation" is the one "Apparat" row outside group
// 3; it is listed with the fittings in group 4. Hyphens inside a text, as in "Regenwasser-Ablauf",
// do not disturb the split, because the dash behind the number always comes before them.
const GroupEntry kWasteWater[] = {
    {L"Hausanschluss", 1, L"Ausläufe: Hausanschluss"},
    {L"Ausgang", 1, L"Ausläufe: Auslauf"},
    {L"Entwaesserungsgegenstand", 2, L"Einspeisung: Entwässerungsgegenstand"},
    {L"Strangeingang", 2, L"Einspeisung: Teilnetzstart"},
    {L"Regenein", 2, L"Einspeisung: Regenwasser-Ablauf"},
    {L"Druckablauf", 2, L"Einspeisung: Regenwasser-Ablauf (Druckströmung)"},
    {L"Pumpe", 3, L"Bauteile: Hebeanlage"},
    {L"Apparat", 3, L"Bauteile: Apparat"},
    {L"Apparat, GateValve", 3, L"Bauteile: Absperrschieber"},
    {L"Apparat, BackflowPreventer", 3, L"Bauteile: Rückflussverhinderer"},
    {L"Apparat, FireProtectionCollar", 3, L"Bauteile: Brandschutzmanschette"},
    {L"Apparat, InspectionOpening", 3, L"Bauteile: Reinigungsöffnung"},
    {L"Apparat, SewerOpen", 3, L"Bauteile: Schacht (offen)"},
    {L"Apparat, SewerClosed", 3, L"Bauteile: Schacht (geschlossen)"},
    {L"Apparat, SlidingSleeve", 3, L"Bauteile: Schiebemuffe"},
    {L"Apparat, PressureRelief", 3, L"Bauteile: Übergang auf Entspannung, Druckentwässerung"},
    {L"Apparat, PressureTransition", 3, L"Bauteile: Übergang auf Teilfüllung, Druckentwässerung"},
    {L"Entlüfter", 3, L"Bauteile: Entlüfter"},
    {L"Belüftungsventil", 3, L"Bauteile: Belüfter"},
    {L"Abschluss", 3, L"Bauteile: Abschluss"},
    {L"Apparat, SectionPartSeparation", 4, L"Fitting: Übergang, Reduzierung"},
    {L"Bogen", 4, L"Fitting: Bogen, Winkel"},
    {L"Abzweig", 4, L"Fitting: Abzweig"},
    {L"Doppelabzweig", 4, L"Fitting: Doppelabzweig"},
    {L"Schlauch", 4, L"Fitting: Schlauch"},
};

// Used for module type 5, although it stands ahead of the table for type 4; GetGroupText makes the
// assignment, not the order here. The same suffix can mean different rows for different types, so
// the whole key counts: "vxGasHAE" leads to group 1, "vxGasHahn, HAE" to group 3.
const GroupEntry kGas[] = {
    {L"vxGasHAE", 1, L"Einspeisung: Hauptabsperreinrichtung (HAE), Flüssiggasbehälter"},
    {L"vxGasEingang", 1, L"Einspeisung: Teilnetzstart"},
    {L"vxGasVerbraucher", 2, L"Verbraucher: Entnahmestelle"},
    {L"vxGasVerbraucher, UWH", 2, L"Verbraucher: Umlaufwasserheizer"},
    {L"vxGasVerbraucher, DWH", 2, L"Verbraucher: Durchlaufwasserheizer"},
    {L"vxGasVerbraucher, KWH", 2, L"Verbraucher: Kombiwasserheizer"},
    {L"vxGasVerbraucher, VWH", 2, L"Verbraucher: Vorratswasserheizer"},
    {L"vxGasVerbraucher, RH", 2, L"Verbraucher: Raumheizer"},
    {L"vxGasVerbraucher, H", 2, L"Verbraucher: Gasherd"},
    {L"vxGasVerbraucher, HK", 2, L"Verbraucher: Heizkessel"},
    {L"vxGasVerbraucher, WT", 2, L"Verbraucher: Wäschetrockner"},
    {L"vxGasVerbraucher, BHKW", 2, L"Verbraucher: Blockheizkraftwerk"},
    {L"vxGasAusgang", 2, L"Verbraucher: Teilnetzende"},
    {L"vxGasApparat", 3, L"Einbauteil: Apparat"},
    {L"vxGasDruckregler", 3, L"Einbauteil: Druckregler"},
    {L"vxGasGS", 3, L"Einbauteil: Gasströmungswächter (GS)"},
    {L"vxGasHahn", 3, L"Einbauteil: Absperrhahn"},
    {L"vxGasHahn, HAE", 3, L"Einbauteil: Hauptabsperreinrichtung Flüssiggas"},
    {L"vxGasSchieber", 3, L"Einbauteil: Absperrschieber"},
    {L"vxGasTAE", 3, L"Einbauteil: Thermische Absperreinrichtung (TAE)"},
    {L"vxGasZaehler", 3, L"Einbauteil: Gaszähler"},
    {L"vxGasRichtungsaenderung", 4, L"Fitting: Bogen, Winkel"},
    {L"vxGasAbzweig", 4, L"Fitting: T-Stück"},
    {L"vxGasDoppelabzweig", 4, L"Fitting: Kreuz-T-Stück"},
    {L"vxGasUebergang", 4, L"Fitting: Übergang, Reduzierstück"},
};

// Used for module type 4. Many types have a bare row and a row whose subtype gives the same text,
// for records with and without stp; both end up in one subgroup. Keys follow the spelling in the
// records, so "Segeltuchstutzen" and "Segelstuchstutzen" each have a row with the same text. Some
// types have no bare row: "vxKanalFormstueck" without a subtype finds nothing and becomes a group
// of that name, with number 0 and the text of GetOtherSubgroup as its subgroup.
const GroupEntry kDuct[] = {
    {L"vxKanalZuAbluftgeraet", 1, L"Netzanfang: Kombiniertes Zu- und Abluftgerät"},
    {L"vxKanalZuAbluftgeraet, Kombigerät", 1, L"Netzanfang: Kombigerät"},
    {L"vxKanalEingang", 1, L"Netzanfang: Netzeingang"},
    {L"vxKanalEingang, Netzeingang", 1, L"Netzanfang: Netzeingang"},
    {L"vxKanalVentilator", 1, L"Netzanfang: Ventilator"},
    {L"vxKanalVentilator, Ventilator", 1, L"Netzanfang: Ventilator"},
    {L"vxKanalVentilator, Zentrallüftungsgeraet", 1, L"Netzanfang: Zentrallüftungsgerät"},
    {L"vxKanalAusgang", 2, L"Netzende: Netzausgang"},
    {L"vxKanalAusgang, Netzausgang", 2, L"Netzende: Netzausgang"},
    {L"vxKanalAbschluss", 2, L"Netzende: Abschluss"},
    {L"vxKanalAbschluss, Deckel", 2, L"Netzende: Abschluss, Deckel"},
    {L"vxKanalAbschluss, Stirnwand", 2, L"Netzende: Abschluss, Stirnwand"},
    {L"vxKanalAussengitter", 2, L"Netzende: Außengitter"},
    {L"vxKanalAussengitter, Wetterschutzgitter", 2, L"Netzende: Außengitter, Wetterschutzgitter"},
    {L"vxKanalAussengitter, Dachhaube", 2, L"Netzende: Außengitter, Dachhaube"},
    {L"vxKanalDurchlass", 2, L"Netzende: Durchlass"},
    {L"vxKanalDurchlass, Gitter", 2, L"Netzende: Durchlass, Kanalgitter"},
    {L"vxKanalDurchlass, Durchlass", 2, L"Netzende: Durchlass"},
    {L"vxKanalDurchlass, Rohrdurchlass", 2, L"Netzende: Durchlass, Rohrdurchlass"},
    {L"vxKanalDurchlass, Deckenluftdurchlass", 2, L"Netzende: Durchlass, Deckenluftdurchlass"},
    {L"vxKanalDurchlass, Dralldurchlass", 2, L"Netzende: Durchlass, Dralldurchlass"},
    {L"vxKanalDurchlass, Fußbodendurchlass", 2, L"Netzende: Durchlass, Fußbodendurchlass"},
    {L"vxKanalDurchlass, Schlitzdurchlass", 2, L"Netzende: Durchlass, Schlitzdurchlass"},
    {L"vxKanalDurchlass, Weitwurfdüse", 2, L"Netzende: Durchlass, Weitwurfdüse"},
    {L"vxKanalDurchlass, Tellerventil", 2, L"Netzende: Durchlass, Tellerventil"},
    {L"vxKanalDurchlass, Brandschutztellerventil", 2, L"Netzende: Durchlass, Brandschutztellerventil"},
    {L"vxKanalDurchlass, Lamellendurchlass", 2, L"Netzende: Durchlass, Lamellendurchlass"},
    {L"vxKanalDurchlass, Quellluftdurchlass", 2, L"Netzende: Durchlass, Quellluftdurchlass"},
    {L"vxKanalDurchlass, Stufendurchlass", 2, L"Netzende: Durchlass, Stufendurchlass"},
    {L"vxKanalDurchlass, Luft-/Wassersystem", 2, L"Netzende: Durchlass, Luft-/Wassersystem"},
    {L"vxKanalDezentralerLuefter", 2, L"Netzende: Dezentraler Lüfter"},
    {L"vxKanalDezentralerLuefter, Lüfter", 2, L"Netzende: Dezentraler Lüfter, Lüfter"},
    {L"vxKanalDezentralerLuefter, Dezentraler Lüfter", 2, L"Netzende: Dezentraler Lüfter"},
    {L"vxKanalEinbauteil", 3, L"Einbauteil: Sonstiges"},
    {L"vxKanalEinbauteil, Klappe", 3, L"Einbauteil: Klappe"},
    {L"vxKanalEinbauteil, Absperrklappe", 3, L"Einbauteil: Absperrklappe"},
    {L"vxKanalEinbauteil, Brandschutzklappe", 3, L"Einbauteil: Brandschutzklappe"},
    {L"vxKanalEinbauteil, Rückschlagklappe", 3, L"Einbauteil: Rückschlagklappe"},
    {L"vxKanalEinbauteil, Entspannungsklappe", 3, L"Einbauteil: Entspannungsklappe"},
    {L"vxKanalEinbauteil, Filter", 3, L"Einbauteil: Filter"},
    {L"vxKanalEinbauteil, Segeltuchstutzen", 3, L"Einbauteil: Segeltuchstutzen"},
    {L"vxKanalEinbauteil, Leerteil", 3, L"Einbauteil: Leerteil"},
    {L"vxKanalEinbauteil, Multifunktionseinheit", 3, L"Einbauteil: Multifunktionseinheit"},
    {L"vxKanalEinbauteil, Fühlerrahmen", 3, L"Einbauteil: Fühlerrahmen"},
    {L"vxKanalEinbauteil, Anschlusskasten", 3, L"Einbauteil: Anschlusskasten"},
    {L"vxKanalEinbauteil, Segelstuchstutzen", 3, L"Einbauteil: Segeltuchstutzen"},
    {L"vxKanalSchalldaempfer", 3, L"Einbauteil: Schalldämpfer"},
    {L"vxKanalSchalldaempfer, Schalldaempfer", 3, L"Einbauteil: Schalldämpfer"},
    {L"vxKanalSchalldaempfer, Kulissenschalldaempfer", 3, L"Einbauteil: Schalldämpfer - Kulissenschalldämpfer"},
    {L"vxKanalSchalldaempfer, Aktivschalldaempfer", 3, L"Einbauteil: Schalldämpfer - Aktivschalldämpfer"},
    {L"vxKanalSchalldaempfer, Rohrschalldaempfer_oK", 3, L"Einbauteil: Schalldämpfer - Rohrschalldämpfer ohne Kern"},
    {L"vxKanalSchalldaempfer, Rohrschalldaempfer_mK", 3, L"Einbauteil: Schalldämpfer - Rohrschalldämpfer mit Kern"},
    {L"vxKanalRegelorgan", 4, L"Regelorgan: Sonstiges"},
    {L"vxKanalRegelorgan, Jalousieklappe", 4, L"Regelorgan: Jalousieklappe"},
    {L"vxKanalEinbauteil, Jalousieklappe_gleichlaeufig", 4, L"Regelorgan: Jalousieklappe, gleichläufig"},
    {L"vxKanalEinbauteil, Jalousieklappe_gegenlaeufig", 4, L"Regelorgan: Jalousieklappe, gegenläufig"},
    {L"vxKanalEinbauteil, Jalousieklappe", 4, L"Regelorgan: Jalousieklappe"},
    {L"vxKanalRegelorgan, Regelklappe", 4, L"Regelorgan: Regelklappe"},
    {L"vxKanalRegelorgan, Drosselklappe", 4, L"Regelorgan: Drosselklappe"},
    {L"vxKanalRegelorgan, Volumenstromregler", 4, L"Regelorgan: Volumenstromregler"},
    {L"vxKanalRegelorgan, Schieber", 4, L"Regelorgan: Schieber"},
    {L"vxKanalRegelorgan, Lochblende", 4, L"Regelorgan: Lochblende"},
    {L"vxKanalRegelorgan, Irisblende", 4, L"Regelorgan: Irisblende"},
    {L"vxKanalBefeuchter", 5, L"Luft-Konditionierung: Befeuchter"},
    {L"vxKanalBefeuchter, Befeuchter", 5, L"Luft-Konditionierung: Befeuchter"},
    {L"vxKanalEntfeuchter", 5, L"Luft-Konditionierung: Entfeuchter"},
    {L"vxKanalEntfeuchter, Entfeuchter", 5, L"Luft-Konditionierung: Entfeuchter"},
    {L"vxKanalErhitzer", 5, L"Luft-Konditionierung: Erhitzer"},
    {L"vxKanalErhitzer, Erhitzer", 5, L"Luft-Konditionierung: Erhitzer"},
    {L"vxKanalKuehler", 5, L"Luft-Konditionierung: Kühler"},
    {L"vxKanalKuehler, Kühler", 5, L"Luft-Konditionierung: Kühler"},
    {L"vxKanalWaermetauscher", 5, L"Luft-Konditionierung: Wärmetauscher"},
    {L"vxKanalWaermetauscher, Wärmetauscher", 5, L"Luft-Konditionierung: Wärmetauscher"},
    {L"vxKanalWaermetauscher, Rotationswärmetauscher", 5,
     L"Luft-Konditionierung: Wärmetauscher, Rotationswärmetauscher"},
    {L"vxKanalWaermetauscher, Kreuzstromwärmetauscher", 5,
     L"Luft-Konditionierung: Wärmetauscher, Kreuzstromwärmetauscher"},
    {L"vxKanalStutzen, Stutzen", 6, L"Formstück: Stutzen"},
    {L"vxKanalUebergang", 6, L"Formstück: Übergang"},
    {L"vxKanalUebergang, Übergang", 6, L"Formstück: Übergang"},
    {L"vxKanalAbzweig", 6, L"Formstück: Abzweig"},
    {L"vxKanalAbzweig, Abzweig", 6, L"Formstück: Abzweig"},
    {L"vxKanalAbzweig, Krümmerabzweig", 6, L"Formstück: Abzweig, Krümmerabzweig"},
    {L"vxKanalAbzweig, Hosenstück", 6, L"Formstück: Abzweig, Hosenstück"},
    {L"vxKanalAbzweig, Kombirahmen 2-fach", 6, L"Formstück: Abzweig, Kombirahmen 2-fach"},
    {L"vxKanalDoppelabzweig", 6, L"Formstück: Doppelabzweig"},
    {L"vxKanalDoppelabzweig, Doppelabzweig", 6, L"Formstück: Doppelabzweig"},
    {L"vxKanalDoppelabzweig, Kombirahmen 3-fach", 6, L"Formstück: Doppelabzweig, Kombirahmen 3-fach"},
    {L"vxKanalEtage", 6, L"Formstück: Etage"},
    {L"vxKanalEtage, Etage", 6, L"Formstück: Etage"},
    {L"vxKanalEtage, Übergangsetage", 6, L"Formstück: Etage, Übergangsetage"},
    {L"vxKanalFormstueck, Doppelnippel", 6, L"Formstück: Doppelnippel"},
    {L"vxKanalFormstueck, Doppelmuffe", 6, L"Formstück: Doppelmuffe"},
    {L"vxKanalRichtungsaenderung", 6, L"Formstück: Richtungsänderung"},
    {L"vxKanalRichtungsaenderung, Bogen", 6, L"Formstück: Richtungsänderung, Bogen"},
    {L"vxKanalRichtungsaenderung, Segmentbogen", 6, L"Formstück: Richtungsänderung, Segmentbogen"},
    {L"vxKanalRichtungsaenderung, Bogenübergang", 6, L"Formstück: Richtungsänderung, Bogenübergang"},
    {L"vxKanalRichtungsaenderung, Winkel", 6, L"Formstück: Richtungsänderung, Winkel"},
    {L"vxKanalRichtungsaenderung, Winkelübergang", 6, L"Formstück: Richtungsänderung, Winkelübergang"},
    {L"vxKanalVerteiler, Verteiler", 7, L"Verteiler"},
};

// Searches from the top and returns the first row whose key is equal, case included, so a second
// row with the same key would never be reached. The result has the form "number-text", for example
// "5-Pumpe" for the heating key "Pumpe" when no module is loaded. The array is passed by reference
// so that its length is deduced and new rows need no count to be adjusted.
template <size_t N>
CString Lookup(const GroupEntry (&table)[N], const CString& key, const wchar_t* context) {
  for (const GroupEntry& entry : table) {
    if (key != entry.key) continue;
    // Has to come before the source text is put together, since that step needs a text that is not
    // null.
    if (!entry.text) return kHeatingMixerLiteral;
    CString text;
    // The context goes in front as "@context@text" and is part of what TranslateText receives, so
    // the same German text can be translated differently for each trade. Changing a context string
    // in GetGroupText therefore changes the source text of every row in that table.
    const CString source = CString(L"@") + context + L"@" + entry.text;
    // "%s" needs a plain character pointer, hence GetString. That pointer is used up within this
    // one statement; it must not be stored, as a temporary string behind it would be gone
    // afterwards. Without a module the row's text is used directly, and as it carries no context
    // there is nothing to strip.
    text.Format(L"%d-%s", entry.number,
                netcommon::GetTranslationModule() ? netcommon::GetTranslationModule()->TranslateText(source).GetString()
                                                  : entry.text);
    return text;
  }
  // Empty means that the table has no such key. completeGroups relies on this to fall back to the
  // key itself.
  return CString();
}

// Descriptions come from the records, not from literals in the program, so they are translated
// through GetDataText rather than TranslateText.
CString DataText(const CString& text) {
  return CTranslationManager::GetInstance().GetDataText(text, netcommon::GetTranslationModule());
}

}  // namespace

// Returns the combined "number-text" form, not a text ready for display; completeGroups takes it
// apart. Types 1 and 7 share both the table and the context. An unknown type gives the same empty
// result as an unknown key, so its records are grouped by their raw type and subtype.
CString TecUtils::GetGroupText(int moduleType, const CString& key) {
  switch (moduleType) {
    case 1:
    case 7: return Lookup(kHeating, key, L"Heizung/Kälte Bauteilgruppe: Untergruppe");
    case 2: return Lookup(kPotable, key, L"Trinkwasser Bauteilgruppe: Untergruppe");
    case 3: return Lookup(kWasteWater, key, L"Abwasser Bauteilgruppe: Untergruppe");
    case 4: return Lookup(kDuct, key, L"Kanalnetz Bauteilgruppe: Untergruppe");
    case 5: return Lookup(kGas, key, L"Gasrohnetz Bauteilgruppe: Untergruppe");
    default: return CString();  // sprinkler and the others: no entries
  }
}

// The leading space is part of the value. It sorts ahead of letters, so in the dialog's sorted
// lists this text comes before the named subgroups, with only "<alle>" placed above it.
// completeGroups also uses the text as the description of records that have none.
CString TecUtils::GetOtherSubgroup() {
  CTranslationModule* module = netcommon::GetTranslationModule();
  return L" " + (module ? module->TranslateText(L"@Plural@Andere") : CString(L"Andere"));
}

// Fills the group number, group, subgroup and description of a record in place, and the chooser
// later filters and compares by these texts. Run it once per record: after the first pass grpText
// is normally set, so a second call would take the early branch and reset groupNumber to 0. The
// texts are stored already translated, in the language active at the time of the call.
void TecUtils::completeGroups(TecInfo& record) const {
  record.bezText.TrimRight();
  // Keys are compared exactly, so a trailing blank in stp or typ would make the table search miss.
  // A subtype of blanks only becomes empty here and is then treated as absent.
  record.stp.TrimRight();
  record.typ.TrimRight();
  // A record that brings its own group text keeps it, and the tables are not consulted. Its number
  // 0 places the group directly behind "<alle>" in the dialog, ahead of the numbered ones.
  if (!record.grpText.IsEmpty()) {
    record.groupNumber = 0;
    record.bezText = DataText(record.bez);
    // Uses the translated description, so bezText has to be set first. Each such record then forms
    // a subgroup named after itself.
    if (record.sgpText.IsEmpty()) record.sgpText = record.bezText;
    return;
  }
  // Must produce exactly the key form of the tables: typ "Ventil" with stp "WMZ" gives "Ventil,
  // WMZ", and without a subtype just "Ventil".
  const CString key = record.stp.IsEmpty() ? record.typ : record.typ + L", " + record.stp;
  CString entry = GetGroupText(m_moduleType, key);
  if (entry.IsEmpty()) entry = key;

  record.groupNumber = 0;
  // Separates the number from the text. "10-Artikel" has its dash at index 2, which gives number
  // 10 and leaves "Artikel"; "4-Armatur: Wärmemengenzähler" has it at index 1. A dash further
  // right is taken as part of the text, and the number stays 0.
  const int dash = entry.Find(L'-');
  if (dash == 1 || dash == 2) {
    record.groupNumber = static_cast<int>(std::wcstol(entry.Left(dash).GetString(), nullptr, 10));
    entry = entry.Mid(dash + 1);
  }
  // The colon takes precedence, so a comma behind it remains in the subgroup. The comma alone
  // separates texts of the form "group, subgroup" and raw keys, which join type and subtype in
  // that way.
  int split = entry.Find(L':');
  if (split < 0) split = entry.Find(L',');
  if (split >= 0) {
    record.grpText = entry.Left(split);
    // Skips the separator and the one space behind it: "Armatur: Wärmemengenzähler" has the colon
    // at 7, so the subgroup starts at 9. A translation has to keep that space, or the first letter
    // of its subgroup is lost.
    record.sgpText = entry.Mid(split + 2);
  } else {
    // Texts without a separator, such as "Pumpe" or "Artikel", name only the group. The subgroup
    // still needs a text, because the dialog fills no entries for an empty one.
    record.grpText = entry;
    record.sgpText = GetOtherSubgroup();
  }
  // Catches a subgroup that merely repeats its group, as the raw key "Pumpe, Pumpe" would give.
  if (record.grpText == record.sgpText) record.sgpText = GetOtherSubgroup();
  record.bezText = record.bez.IsEmpty() ? GetOtherSubgroup() : DataText(record.bez);
}
