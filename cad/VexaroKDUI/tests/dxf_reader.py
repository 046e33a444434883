"""Reads a drawing written by the plug-in with ezdxf and prints what the tests compare.

  appids FILE               the registered application names, one a line
  vars FILE NAME...         NAME=<group>:<value> of the drawing variables (dictionary "Vexaro")
  xdata FILE HANDLE APP     the byte counts of the APP's 1004 items, then their bytes joined, as hex
"""
import sys

import ezdxf


def main():
    mode, path = sys.argv[1], sys.argv[2]
    doc = ezdxf.readfile(path)
    if mode == "appids":
        for appid in doc.appids:
            print(appid.dxf.name)
    elif mode == "vars":
        store = doc.rootdict.get("Vexaro")
        records = {key.upper(): store.get(key) for key in store.keys()} if store is not None else {}
        for name in sys.argv[3:]:
            record = records.get(name.upper())
            if record is None:
                print(f"{name}=missing")
                continue
            value = [f"{code}:{val}" for code, val in record.tags if code in (1, 40, 90)]
            print(f"{name}={'|'.join(value)}")
    elif mode == "xdata":
        entity = doc.entitydb[sys.argv[3]]
        chunks = [val for code, val in entity.get_xdata(sys.argv[4]) if code == 1004]
        print(" ".join(str(len(c)) for c in chunks))
        print(b"".join(chunks).hex())


main()
