#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Renders the scalable icon into the fixed sizes of the hicolor theme (data/icons/<size>.png).
# The PNGs are committed, so a build needs no SVG renderer; run this after changing the SVG.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$here/io.github.quorvex.Quorvex.svg" -o "$here/$size.png"
done
