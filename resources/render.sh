#!/usr/bin/env bash
# Re-renders every PNG in icons/ and pictures/ from the SVG beside it, and the primer's figures
# from help/figures/ into help/images/.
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

# The primer's figures at twice their size on the page (the <img> width and height in
# FHELP.html are the SVG's own width and height), on white.
for svg in help/figures/*.svg; do
    size=$(sed -n 's/.*<svg [^>]*width="\([0-9]*\)" height="\([0-9]*\)".*/\1 \2/p' "$svg" | head -1)
    read -r width height <<<"$size"
    name=$(basename "${svg%.svg}")
    rsvg-convert -b white -w $((2 * width)) -h $((2 * height)) -o "help/images/$name.png" "$svg"
    echo "help/images/$name.png ($((2 * width))x$((2 * height)))"
done
