#!/usr/bin/env python3
"""Makes the odd files the tests read: PNGs and WAVs of kinds the game ships none of, which it must
read right (into tests/files/), and damaged ones it must refuse (into tests/app/bad-files/).

    python3 tests/files/make.py tests/files tests/app/bad-files
"""
import struct, zlib, sys, os
out = sys.argv[1]
W, H = 13, 11
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
def rgba(x, y, frame=0):
    r = (x * 37 + y * 11 + frame * 90) & 255
    g = (x * 5 + y * 53) & 255
    b = (x * y * 7 + 90) & 255
    a = [0, 255, (x * 19 + y * 23) & 255][(x + y) % 3]
    return r, g, b, a
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
def pack_row(samples, depth):
    if depth >= 8:
        return b''.join(s.to_bytes(depth // 8, 'big') for s in samples)
    bits = 0; n = 0; outb = bytearray()
    for s in samples:
        bits = (bits << depth) | s; n += depth
        if n == 8: outb.append(bits); bits = 0; n = 0
    if n: outb.append(bits << (8 - n))
    return bytes(outb)
def raw(pix, depth, interlace):
    # pix(x, y) -> list of samples
    data = b''
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    for x0, y0, dx, dy in passes:
        xs = range(x0, W, dx); ys = range(y0, H, dy)
        if not xs or not ys: continue
        for y in ys:
            data += b'\0' + pack_row([s for x in xs for s in pix(x, y)], depth)
    return data
def png(colour, depth, pix, interlace=0, extra=b'', after_idat=b'', acTL=None):
    ihdr = struct.pack('>IIBBBBB', W, H, depth, colour, 0, 0, interlace)
    s = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + extra
    s += chunk(b'IDAT', zlib.compress(raw(pix, depth, interlace)))
    return s + after_idat + chunk(b'IEND', b'')
def save(name, data):
    open(os.path.join(out, name), 'wb').write(data)
# 8-bit RGBA, interlaced
save('png-interlaced.png', png(6, 8, lambda x, y: rgba(x, y), 1))
# 16-bit RGBA: the low bytes differ from the high ones
save('png-16-bit.png', png(6, 16, lambda x, y: [v * 257 ^ (x * 13 + y) & 255 for v in rgba(x, y)]))
# a 4-bit palette with partly transparent entries
pal = [(i * 17, 255 - i * 15, (i * 73) & 255) for i in range(16)]
trns = bytes([0, 40, 128, 200] + [255] * 8)  # only the first 12 entries listed: the rest are opaque
save('png-palette-transparent.png', png(3, 4, lambda x, y: [(x + 2 * y) % 16], 0,
     chunk(b'PLTE', b''.join(bytes(c) for c in pal)) + chunk(b'tRNS', trns)))
# animated: two frames; a still decoder shows the first (the image data), the second is fdAT
fctl = lambda seq: chunk(b'fcTL', struct.pack('>IIIIIHHBB', seq, W, H, 0, 0, 1, 10, 0, 0))
frame2 = zlib.compress(raw(lambda x, y: rgba(x, y, 1), 8, 0))
save('png-animated.png', png(6, 8, lambda x, y: rgba(x, y), 0,
     chunk(b'acTL', struct.pack('>II', 2, 0)) + fctl(0), fctl(1) + chunk(b'fdAT', struct.pack('>I', 2) + frame2)))
# grey with alpha, 8-bit and 16-bit interlaced
save('png-grey-alpha.png', png(4, 8, lambda x, y: [(x * 20 + y * 3) & 255, rgba(x, y)[3]]))
save('png-grey-alpha-16-bit-interlaced.png', png(4, 16, lambda x, y: [((x * 20 + y * 3) & 255) * 257, rgba(x, y)[3] * 256 + x], 1))

def wav(channels, rate, bits, frames, fmt=1, riff=None, block=None, byte_rate=None):
    samples = b''
    for i in range(frames):
        for c in range(channels):
            v = ((i * 997 + c * 3) % 200) - 100  # a small saw, the same in every channel up to c*3
            if bits == 8: samples += bytes([(128 + v) & 255])
            elif bits == 16: samples += struct.pack('<h', v * 300)
            elif bits == 24: samples += struct.pack('<i', v * 300 * 256)[:3]
    block = block if block is not None else channels * bits // 8
    byte_rate = byte_rate if byte_rate is not None else rate * block
    f = struct.pack('<HHIIHH', fmt, channels, rate, byte_rate, block, bits)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', 16) + f + b'data' + struct.pack('<I', len(samples)) + samples
    return b'RIFF' + struct.pack('<I', len(body) if riff is None else riff) + body
save('wav-3-channels.wav', wav(3, 22050, 16, 2205))
save('wav-5-channels-24-bit.wav', wav(5, 22050, 24, 2205))
save('wav-8-bit.wav', wav(1, 22050, 8, 2205))
save('wav-8-bit-7-channels.wav', wav(7, 11025, 8, 1103))
bad = sys.argv[2]
open(os.path.join(bad, 'clip-wav-0-hz.wav'), 'wb').write(wav(1, 0, 16, 100))
open(os.path.join(bad, 'clip-wav-9-channels.wav'), 'wb').write(wav(9, 22050, 16, 100))
open(os.path.join(bad, 'clip-wav-riff-size-under-4.wav'), 'wb').write(wav(1, 22050, 16, 100, riff=2))

# An Ogg Vorbis stream whose one codebook has 1 entry in 31 dimensions: its value count is a power
# of 2^31, beyond an int.
def ogg_crc(data):
    c=0
    for b in data:
        c ^= b<<24
        for _ in range(8):
            c = ((c<<1)^0x04c11db7) & 0xffffffff if c & 0x80000000 else (c<<1) & 0xffffffff
    return c
def page(flag, seq, packets, granule=0):
    segs=[]
    for p in packets:
        n=len(p)
        while n>=255: segs.append(255); n-=255
        segs.append(n)
    h=b'OggS'+bytes([0,flag])+struct.pack('<qII',granule,0x1234,seq)+b'\0\0\0\0'+bytes([len(segs)])+bytes(segs)
    body=b''.join(packets)
    c=ogg_crc(h+body)
    return h[:22]+struct.pack('<I',c)+h[26:]+body
class Bits:
    def __init__(s): s.v=0; s.n=0
    def put(s,val,n):
        s.v |= (val & ((1<<n)-1))<<s.n; s.n+=n
    def bytes(s): return s.v.to_bytes((s.n+7)//8,'little')
ident=b'\x01vorbis'+struct.pack('<IBIiiiBB',0,1,22050,0,0,0,0xb8,1)
comment=b'\x03vorbis'+struct.pack('<I',0)+struct.pack('<I',0)+b'\x01'
b=Bits()
b.put(0,8)             # one codebook
b.put(0x564342,24)
b.put(31,16)           # dimensions
b.put(1,24)            # entries
b.put(0,1)             # not ordered
b.put(0,1)             # not sparse
b.put(0,5)             # length 1
b.put(1,4)             # lookup type 1
b.put(0x60000000,32)   # minimum
b.put(0x60000000,32)   # delta
b.put(3,4)             # value bits 4
b.put(0,1)             # sequence_p
setup=b'\x05vorbis'+b.bytes()
open(os.path.join(bad, 'clip-ogg-power-beyond-int.ogg'), 'wb').write(page(2,0,[ident])+page(0,1,[comment,setup]))
