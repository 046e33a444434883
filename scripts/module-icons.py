#!/usr/bin/env python3
# Draws the modules' dialog icons (data/<module>/Resources/<module>.ico): a water drop for
# drinking water, a radiator for heating, each 16 and 32 pixels as PNG entries. Run from the
# root of the tree with a Python that has PIL.
from PIL import Image, ImageDraw
import io, struct
def ico(images, path):
    datas=[]
    for im in images:
        b=io.BytesIO(); im.save(b,'PNG'); datas.append(b.getvalue())
    off=6+16*len(images)
    out=struct.pack('<HHH',0,1,len(images))
    for im,d in zip(images,datas):
        w,h=im.size
        out+=struct.pack('<BBBBHHII',w%256,h%256,0,0,1,32,len(d),off); off+=len(d)
    out+=b''.join(datas)
    open(path,'wb').write(out)
def drop(n):
    N=n*8
    im=Image.new('RGBA',(N,N),(0,0,0,0)); d=ImageDraw.Draw(im)
    d.ellipse([N*0.2,N*0.38,N*0.8,N*0.95],fill=(30,120,210,255))
    d.polygon([(N*0.5,N*0.04),(N*0.22,N*0.6),(N*0.78,N*0.6)],fill=(30,120,210,255))
    d.ellipse([N*0.32,N*0.58,N*0.45,N*0.75],fill=(200,230,255,255))
    return im.resize((n,n),Image.LANCZOS)
def radiator(n):
    N=n*8
    im=Image.new('RGBA',(N,N),(0,0,0,0)); d=ImageDraw.Draw(im)
    for i in range(4):
        x=N*(0.1+0.2*i); d.rounded_rectangle([x,N*0.15,x+N*0.16,N*0.85],radius=N*0.06,fill=(200,40,40,255))
    d.rectangle([N*0.08,N*0.25,N*0.92,N*0.32],fill=(150,20,20,255))
    d.rectangle([N*0.08,N*0.68,N*0.92,N*0.75],fill=(150,20,20,255))
    return im.resize((n,n),Image.LANCZOS)
ico([drop(16),drop(32)],'data/potablenet/Resources/potablenet.ico')
ico([radiator(16),radiator(32)],'data/heatnet/Resources/heatnet.ico')
