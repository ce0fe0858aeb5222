#!/usr/bin/env python3
"""Finishes the browser build after the link (cmake/Web.cmake runs it): names the build's version,
writes the page, the loader, the service worker and the manifest with it, writes compressed copies
beside every file that compression shrinks, and prints what a player downloads.

    finish.py WEB_SOURCES OUT CACHE

The version is a hash of everything the build serves, so a new build has a new one and an unchanged
build keeps its own. Compressed copies: NAME.gz (gzip -9) and NAME.br (brotli -q 11, when Debian's
brotli is installed), kept only where they save at least 5 %; both are byte-for-byte repeatable.
"""
import concurrent.futures
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# The files the game starts with: the page and what it loads before the menu is drawn.
START = ['loader.js', 'repairshop.js', 'repairshop.wasm', 'repairshop.data']
PLAIN = ['manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png',
         'favicon.png']
# PNG too: the larger pictures are sent with their pixels stored (web/stage.py); for the others the
# copies save too little to be kept.
COMPRESSIBLE = ('.html', '.js', '.wasm', '.data', '.json', '.webmanifest', '.wav', '.ttf', '.txt', '.svg', '.png')


def walk(root):
    for d, _, names in os.walk(root):
        for n in sorted(names):
            yield os.path.relpath(os.path.join(d, n), root).replace(os.sep, '/')


def compress(path, brotli, cache):
    """Writes path.gz and path.br where they are worth it; returns the bytes a browser gets. The
    copies are kept in `cache` by the content's hash: brotli's best is slow, and most files do not
    change from one build to the next."""
    raw = open(path, 'rb').read()
    best = len(raw)
    for ext in ('.gz', '.br'):
        if os.path.exists(path + ext):
            os.remove(path + ext)
    if not path.endswith(COMPRESSIBLE):
        return best
    key = os.path.join(cache, hashlib.sha256(raw).hexdigest())

    def kept(ext, make):
        if not os.path.exists(key + ext):
            os.makedirs(cache, exist_ok=True)
            with open(key + ext + '.part', 'wb') as f:
                f.write(make())
            os.replace(key + ext + '.part', key + ext)
        return open(key + ext, 'rb').read()

    packed = {'.gz': kept('.gz', lambda: gzip.compress(raw, compresslevel=9, mtime=0))}
    if brotli:
        packed['.br'] = kept('.br', lambda: subprocess.run([brotli, '-c', '-q', '11', path], check=True,
                                                           capture_output=True).stdout)
    for ext, data in packed.items():
        if len(data) <= 0.95 * len(raw):
            with open(path + ext, 'wb') as f:
                f.write(data)
            best = min(best, len(data))
    return best


def page_texts(folder):
    """The page's own words (the language tables' page.* texts) by language code, as a script literal:
    English first, and what a table lacks said in English, as the game does."""
    tables = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith('.json'):
            t = json.load(open(os.path.join(folder, name), encoding='utf-8'))
            tables[t['code']] = {k[len('page.'):]: v for k, v in t['texts'].items() if k.startswith('page.')}
    en = tables.pop('en')
    texts = {'en': en, **{code: {**en, **t} for code, t in tables.items()}}
    return json.dumps(texts, ensure_ascii=False, separators=(',', ':')).replace('</', '<\\/')


def main():
    web, out, cache = sys.argv[1:4]
    # Not the copies an earlier run wrote beside them (the assets are laid out again only when they change).
    served = START + ['assets/' + f for f in walk(os.path.join(out, 'assets')) if not f.endswith(('.gz', '.br'))]
    h = hashlib.sha256()
    for f in served:
        if f != 'loader.js':  # the page's scripts are hashed from their sources below
            h.update(f.encode() + b'\0' + open(os.path.join(out, f), 'rb').read())
    for f in ['index.html', 'loader.js', 'sw.js'] + PLAIN:
        h.update(f.encode() + b'\0' + open(os.path.join(web, f), 'rb').read())
    version = h.hexdigest()[:12]

    def fill(name, **values):
        text = open(os.path.join(web, name), encoding='utf-8').read()
        for k, v in values.items():
            text = text.replace('@%s@' % k, v)
        with open(os.path.join(out, name), 'w', encoding='utf-8') as f:
            f.write(text)

    fill('index.html', VERSION=version, PAGE_TEXTS=page_texts(os.path.join(out, 'pack', 'texts')))
    fill('loader.js', VERSION=version)
    # What the worker keeps as it installs: the page and what it loads before the menu, the favicon
    # (versioned, as the page names it), the manifest and its icons (offline, the page still names them).
    kept = (['./'] + [f + '?v=' + version for f in START + ['favicon.png']] +
            [f for f in PLAIN if f != 'favicon.png'])
    fill('sw.js', VERSION=version, START=json.dumps(kept))
    for f in PLAIN:
        os.makedirs(os.path.dirname(os.path.join(out, f)) or out, exist_ok=True)
        shutil.copyfile(os.path.join(web, f), os.path.join(out, f))

    brotli = shutil.which('brotli')
    names = ['index.html', 'sw.js'] + START + PLAIN + served[len(START):]
    with concurrent.futures.ThreadPoolExecutor(max(1, min(8, os.cpu_count() or 1))) as pool:
        sizes = dict(zip(names, pool.map(lambda f: compress(os.path.join(out, f), brotli, cache), names)))
    raw = {f: os.path.getsize(os.path.join(out, f)) for f in sizes}
    # What a web host needs of build-web/ (the rest is the build's own), one path a line.
    site = sorted(list(sizes) + [f + ext for f in sizes for ext in ('.gz', '.br') if os.path.exists(os.path.join(out, f + ext))]
                  + [f for f in ('favicon.png',) if os.path.exists(os.path.join(out, f))])
    with open(os.path.join(out, 'site.txt'), 'w') as f:
        f.write('\n'.join(site) + '\n')
    menu = ['index.html', 'manifest.webmanifest'] + START
    lazy = [f for f in sizes if f.startswith('assets/')]
    print('finish.py: build %s; what a player downloads (kB, as sent / uncompressed):' % version)
    for f in menu:
        print('  %-22s %6d / %6d' % (f, sizes[f] // 1024, raw[f] // 1024))
    print('  %-22s %6d / %6d' % ('to the menu', sum(sizes[f] for f in menu) // 1024, sum(raw[f] for f in menu) // 1024))
    print('  %-22s %6d / %6d  (%d files, fetched as the scenes need them)' % (
        'the levels', sum(sizes[f] for f in lazy) // 1024, sum(raw[f] for f in lazy) // 1024, len(lazy)))
    print('  %-22s %6d / %6d' % ('the whole game', sum(sizes.values()) // 1024, sum(raw.values()) // 1024))


if __name__ == '__main__':
    main()
