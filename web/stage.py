#!/usr/bin/env python3
"""Lays out the assets for the browser build (cmake/Web.cmake runs it before linking).

    stage.py ASSETS RECORD OUT CACHE

RECORD is web/scene-files.json: the files each scene asks for, as the game recorded them.

- Sprites are re-encoded with pngquant (a palette of at most 256 colours with alpha, which the flat art
  takes without visible loss; a sprite it cannot hold at the quality asked for stays as it is). The
  results are kept in CACHE under a hash of the input and the settings, so a rebuild re-encodes only
  what changed, and the same input always gives the same bytes.
- The files the main menu asks for before its first frame is drawn (its scene file, the sprites and
  clips its load checks and its first frame shows, the scene list, the fonts, the language tables)
  go into OUT/pack (its larger palette pictures with their pixels
  stored rather than deflated: the package is brotli-compressed whole on the wire, which does better;
  the larger pictures fetched later are sent the same way), which the compiler packs next to the program and the
  page loads before the game starts. Every other file goes to OUT/assets, fetched by the page when a
  scene that needs it is asked for (web/loader.js), listed per scene in OUT/pack/web-files.json; the
  menu's own later files (its music, the settings panel's pictures) are its list there.
"""
import concurrent.futures
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib

PNGQUANT = ['pngquant', '--quality', '80-100', '--speed', '1', '--strip', '--skip-if-larger']
MENU = 0  # the scene the game starts in


def files_under(root):
    for d, _, names in os.walk(root):
        for n in sorted(names):
            yield os.path.relpath(os.path.join(d, n), root).replace(os.sep, '/')


def reencode(src, cache, version):
    data = open(src, 'rb').read()
    key = hashlib.sha256(version + b'\0' + ' '.join(PNGQUANT).encode() + b'\0' + data).hexdigest()
    out = os.path.join(cache, key[:2], key + '.png')
    if not os.path.exists(out):
        os.makedirs(os.path.dirname(out), exist_ok=True)
        tmp = out + '.%d.part' % os.getpid()
        r = subprocess.run(PNGQUANT + ['--output', tmp, '-'], input=data, capture_output=True)
        # 98: larger than the original, 99: below the quality asked for; both keep the original.
        if r.returncode in (98, 99) or not os.path.exists(tmp):
            with open(tmp, 'wb') as f:
                f.write(data)
        elif r.returncode != 0:
            sys.exit('stage.py: pngquant failed on %s: %s' % (src, r.stderr.decode(errors='replace')))
        os.replace(tmp, out)
    return out


def stored(png):
    """The same PNG with its pixels deflated at level 0 (stored). The menu's package is compressed as a
    whole on the wire, and brotli does better on the plain pixels than deflate did: a fifth less."""
    if png[:8] != b'\x89PNG\r\n\x1a\n' or png[12:16] != b'IHDR' or png[25] != 3:
        return png  # only the palette images: one byte a pixel in memory (RGBA ones would take four)
    chunks, i, idat = [], 8, b''
    while i + 8 <= len(png):
        n, kind = struct.unpack('>I4s', png[i:i + 8])
        if kind == b'IDAT':
            if not idat and chunks is not None:
                chunks.append(None)  # where the pixels go
            idat += png[i + 8:i + 8 + n]
        else:
            chunks.append(png[i:i + 12 + n])
        i += 12 + n
    data = zlib.compress(zlib.decompress(idat), 0)
    pixels = struct.pack('>I', len(data)) + b'IDAT' + data + struct.pack('>I', zlib.crc32(b'IDAT' + data))
    return png[:8] + b''.join(pixels if c is None else c for c in chunks)


def taken_in(assets, scene):
    """A scene file with the pieces it takes in ("piece": a path under scenes/), and theirs in turn."""
    found, todo = set(), [scene]
    while todo:
        f = todo.pop()
        if f in found:
            continue
        found.add(f)
        stack = [json.load(open(os.path.join(assets, f), encoding='utf-8'))]
        while stack:
            v = stack.pop()
            if isinstance(v, dict):
                if isinstance(v.get('piece'), str):
                    todo.append('scenes/' + v['piece'])
                stack.extend(v.values())
            elif isinstance(v, list):
                stack.extend(v)
    return found


def main():
    assets, record, out, cache = sys.argv[1:5]
    files = [f for f in files_under(assets) if not f.endswith('.md')]
    scene_list = json.load(open(os.path.join(assets, 'scenes', 'build.json')))['scenes']
    # What each scene asks for, as the game itself recorded it playing every walkthrough (scene files,
    # sprites and clips, paths built in code included, fonts): tools/record-scene-files.
    recorded = json.load(open(record))
    asked = {int(k): set(v) for k, v in recorded['scenes'].items()}
    # Of those, what it asks for as it loads and in its first frame: the menu's go with the program,
    # the rest of its files come right after its first frame.
    at_start = {int(k): set(v) for k, v in recorded['start'].items()}
    needs = [asked.get(i, set()) | taken_in(assets, 'scenes/' + name) for i, name in enumerate(scene_list)]
    # A piece that no scene of the game takes in (the worked example's under examples/) stays out.
    taken = set().union(*needs)
    files = [f for f in files if not f.startswith('scenes/pieces/') or f in taken]
    unknown = sorted(f for s in needs for f in s if f not in files)
    if unknown:
        sys.exit('stage.py: %s lists files that are not in the assets: %s (run tools/record-scene-files)' % (
            record, ', '.join(unknown[:5])))
    core = {'scenes/build.json'} | {f for f in files if f.startswith('fonts/') and not f.endswith('.txt')}
    core |= {f for f in files if f.startswith('texts/')}  # every language: the settings switch at once
    core |= taken_in(assets, 'scenes/' + scene_list[MENU]) | at_start.get(MENU, set())
    nowhere = sorted(f for f in set(files) - core - set().union(*needs) if not f.endswith('.txt'))
    if nowhere:
        print('stage.py: on no scene\'s list, so never fetched: %s (run tools/record-scene-files)' % ', '.join(nowhere))

    for d in ('pack', 'assets'):
        shutil.rmtree(os.path.join(out, d), ignore_errors=True)
    version = subprocess.run(['pngquant', '--version'], capture_output=True).stdout.strip()
    sprites = [f for f in files if f.endswith('.png')]
    with concurrent.futures.ThreadPoolExecutor(max(1, min(8, os.cpu_count() or 1))) as pool:
        encoded = dict(zip(sprites, pool.map(lambda f: reencode(os.path.join(assets, f), cache, version), sprites)))
    sizes, deflate = {}, []
    for f in files:
        dest = os.path.join(out, 'pack' if f in core else 'assets', f)
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        data = open(encoded.get(f, os.path.join(assets, f)), 'rb').read()
        with open(dest, 'wb') as out_file:
            # The larger pictures only. In the menu's package a stored one stays in the page's memory
            # at full size; the page deflates the others again as they arrive (web/loader.js).
            if f.endswith('.png') and len(data) >= 16384 and stored(data) is not data:
                data = stored(data)
                if f not in core:
                    deflate.append(f)
            out_file.write(data)
        sizes[f] = os.path.getsize(dest)

    lazy = [sorted(s - core) for s in needs]
    listing = {'scenes': lazy, 'stored': sorted(deflate)}
    with open(os.path.join(out, 'pack', 'web-files.json'), 'w') as f:
        json.dump(listing, f, separators=(',', ':'), sort_keys=True)
    raw = sum(os.path.getsize(os.path.join(assets, f)) for f in sprites)
    small = sum(os.path.getsize(encoded[f]) for f in sprites)
    print('stage.py: sprites %d kB -> %d kB re-encoded; the menu package %d kB, fetched as needed %d kB (pixels stored)' % (
        raw // 1024, small // 1024, sum(sizes[f] for f in core) // 1024,
        sum(sizes[f] for f in files if f not in core) // 1024))


if __name__ == '__main__':
    main()
