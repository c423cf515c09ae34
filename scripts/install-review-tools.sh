#!/usr/bin/env bash
# Tools for looking at Zirvel by hand on a machine without a desktop: a virtual display, input
# and screenshots, a browser for the HTML documents and an office suite for RTF reports.
# Not used by the build or the tests.
set -euo pipefail
tools=(xvfb xauth xdotool imagemagick chromium libreoffice-writer xdg-utils)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${tools[@]}"
