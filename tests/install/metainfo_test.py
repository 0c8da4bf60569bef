#!/usr/bin/env python3
"""metainfo_test.py METAINFO SOURCE_DIR

The AppStream file as built: strict validation (when appstreamcli is present), the fields a
software centre shows (homepage, developer, screenshots), and each screenshot URL naming an
image of the repository's docs/ with the size the file states.
"""
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

HOME = 'https://fishmerge.io/'


def fail(msg):
    print(f'metainfo_test: {msg}', file=sys.stderr)
    sys.exit(1)


def png_size(path):
    head = path.read_bytes()[:24]
    if head[:8] != b'\x89PNG\r\n\x1a\n':
        fail(f'{path} is not a PNG')
    return struct.unpack('>II', head[16:24])


def main():
    metainfo, src = Path(sys.argv[1]), Path(sys.argv[2])
    if shutil.which('appstreamcli'):
        run = subprocess.run(['appstreamcli', 'validate', '--strict', '--no-net', str(metainfo)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            fail('strict validation failed:\n' + run.stdout + run.stderr)
    root = ET.parse(metainfo).getroot()
    if root.findtext("url[@type='homepage']") != HOME:
        fail('no homepage url')
    if not (root.findtext('developer_name') or '').strip():
        fail('no developer')
    shots = root.findall('screenshots/screenshot')
    if not shots or sum(s.get('type') == 'default' for s in shots) != 1:
        fail('screenshots need exactly one default')
    for shot in shots:
        if not shot.findtext('caption'):
            fail('a screenshot without a caption')
        image = shot.find('image')
        url = image.text.strip()
        if not url.startswith(HOME):
            fail(f'screenshot outside the homepage: {url}')
        file = src / url[len(HOME):]
        if not file.is_file():
            fail(f'screenshot {url} has no file {file}')
        stated = (int(image.get('width')), int(image.get('height')))
        if png_size(file) != stated:
            fail(f'{file.name} is {png_size(file)}, the metainfo says {stated}')
    print(f'metainfo_test: ok ({len(shots)} screenshots)')


main()
