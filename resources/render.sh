#!/usr/bin/env bash
# Re-renders every PNG in icons/ and pictures/ from the SVG beside it.
# Needs rsvg-convert (Debian package librsvg2-bin) and the DejaVu fonts.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "render.sh: rsvg-convert not found (apt-get install librsvg2-bin)" >&2
    exit 1
fi

render() {
    local svg=$1 width=$2 height=$3
    shift 3
    rsvg-convert "$@" -w "$width" -h "$height" -o "${svg%.svg}.png" "$svg"
    echo "${svg%.svg}.png (${width}x${height})"
}

# Button pictures 48x48 (shown at 24x24), window icon 256x256, transparent.
for svg in icons/*.svg; do
    if [[ $(basename "$svg") == zirvel.svg ]]; then
        render "$svg" 256 256
    else
        render "$svg" 48 48
    fi
done

# Explanatory pictures 880x1184 on white (the 342:460 shape of the picture box).
for svg in pictures/*.svg; do
    render "$svg" 880 1184 -b white
done
