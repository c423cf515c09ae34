#!/usr/bin/env bash
# The usage lines the README quotes are the lines each verb's --help begins with, verb by verb
# in the order of zirvel-cli --help.
#   readme_usage.sh PATH_TO_ZIRVEL_CLI README.md
set -u
cli="$1"
readme="$2"

# The fenced block after the marker line.
quoted="$(awk '/^<!-- zirvel-cli usage -->$/ { marked = 1; next }
               marked && /^```/ { if (inside) exit; inside = 1; next }
               inside' "$readme")"
verbs="$("$cli" --help | sed -n 's/^Usage: zirvel-cli \([a-z][a-z]*\) .*/\1/p')"
# Each verb's usage lines end at the first blank line.
printed="$(for verb in $verbs; do "$cli" "$verb" --help | sed '/^$/q'; done)"

if [ -z "$verbs" ] || [ -z "$quoted" ] || [ "$quoted" != "$printed" ]; then
    echo "README.md's usage block differs from what zirvel-cli VERB --help prints:"
    diff <(printf '%s\n' "$quoted") <(printf '%s\n' "$printed")
    exit 1
fi
