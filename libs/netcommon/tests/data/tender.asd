VERSION 2.0
[PROJEKTDATEN]
2026-17
16.12.2026
Einfamilienhaus
Am Lindenweg 7
Lindenweg 7:D-12345 Musterstadt
0301234
Familie Großmann

Lindenweg 7:Musterstadt

Ingenieurbüro Beispiel
Haustechnik
Hauptstraße 1:D-54321 Beispielheim
0401:0402
[ENDE_PROJEKTDATEN]
[LOS]
Name:Trinkwasser
[GEWERK]
Name:Sanitär
[TITEL]
Name:Rohre und Formstücke
[POSITIONEN]
:18.50:MW:CU-015::Kupferrohr 15 x 1,0 mm|Stangen zu 5 m:m
:14.00:MW:PF-B90::Pressbogen 90°® Kupfer:Stk
:2.50::::Dämmung für Außenleitung, Maß 13 mm:m
[ENDE_POSITIONEN]
[ENDE_TITEL]
[TITEL]
Name:Armaturen
[POSITIONEN]
:1.00::DM-20:1:Druckminderer DN 20:Stk
:1.00::::Hinweis® bauseits:_VT
[ENDE_POSITIONEN]
[ENDE_TITEL]
[ENDE_GEWERK]
[ENDE_LOS]
