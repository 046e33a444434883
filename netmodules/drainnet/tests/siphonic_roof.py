"""Writes the siphonic test roof as a DXF drawing (3D, millimetres, z up).

One siphonic roof drain at z 6000 mm: 1.5 m connection pipe, a 90° bend, 5.998 m downpipe, a 90°
bend, 3.0 m collector to the transition to partial filling at z 0, then 1.0 m of gravity pipe to
the house connection. The drawing names the neutral drainage catalogue and the siphonic method 2.
Bends and the transition carry their connection points 1 mm from their insertion point, so that
the pipes keep the lengths above. Usage: siphonic_roof.py OUT.dxf
"""
import sys

import ezdxf

d = ezdxf.new('R2010')
d.header['$INSUNITS'] = 4
msp = d.modelspace()
d.appids.new('VX_AW_BT')
blocks = (
    ('AW_DRUCKABLAUF50', [(0, 0, 0)]),
    ('AW_BOGEN87', [(-1, 0, 0), (0, 0, -1)]),
    ('AW_UEBERGANG_TF', [(-1, 0, 0), (1, 0, 0)]),
    ('AW_HAUSANSCHLUSS', [(0, 0, 0)]),
)
for name, points in blocks:
    b = d.blocks.new(name)
    b.add_circle((0, 0), 50)
    for i, p in enumerate(points):
        b.add_attdef('P%d' % (i + 1), p, dxfattribs={'invisible': 1})
S, R = 'EG__S__SYMBOLE_SW', 'EG__S__ROHRE_SW'
parts = (
    ('AW_DRUCKABLAUF50', (0, 0, 6000)),
    ('AW_BOGEN87', (1501, 0, 6000)),
    ('AW_BOGEN87', (1501, 0, 0)),
    ('AW_UEBERGANG_TF', (4503, 0, 0)),
    ('AW_HAUSANSCHLUSS', (5504, 0, 0)),
)
for i, (name, at) in enumerate(parts):
    # The bend at the downpipe's foot: the top bend turned half round and mirrored in z, its
    # connections 1 mm above and 1 mm along the collector.
    foot = {'rotation': 180, 'zscale': -1} if i == 2 else {}
    ref = msp.add_blockref(name, at, dxfattribs={'layer': S, **foot})
    ref.add_auto_attribs({})
    if name == 'AW_DRUCKABLAUF50':
        # The drain's component record: area 0, design flow 4.0 l/s, capacity 6.0 l/s, zeta 0.8,
        # DN 50, no emergency drain, eccentric connection, no steep roof.
        ref.set_xdata('VX_AW_BT', [(1071, 6), (1071, 0), (1071, -1), (1071, 0), (1000, ''), (1040, 0.0),
                                   (1040, 4.0), (1040, 6.0), (1040, 0.8), (1070, 50), (1071, 0), (1071, 1),
                                   (1071, 0)])
pipes = (
    ((0, 0, 6000), (1500, 0, 6000)),  # 1.5 m connection pipe
    ((1501, 0, 5999), (1501, 0, 1)),  # 5.998 m downpipe (the bends take 1 mm each)
    ((1502, 0, 0), (4502, 0, 0)),  # 3.0 m collector
    ((4504, 0, 0), (5504, 0, 0)),  # 1.0 m gravity pipe
)
for a, b in pipes:
    msp.add_line(a, b, dxfattribs={'layer': R})
vexaro = d.rootdict.add_new_dict('Vexaro')
for key, code, value in (('HERSTELLER_KATALOG1986', 1, 'NORMAW'), ('HERSTELLER_1986', 1, 'Normrohre Abwasser'),
                         ('VX3D_ZEICHNUNGSTYP', 90, 2), ('DRUCKROHR_NORM', 90, 2)):
    x = vexaro.add_xrecord(key)
    x.reset([(70, 0), (code, value)])
d.saveas(sys.argv[1])
print('made', end='')
