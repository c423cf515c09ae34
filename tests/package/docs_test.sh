#!/usr/bin/env bash
# Checks the package's documents against the program and against the tools that read them.
#   docs_test.sh SOURCE_DIR ZIRVEL_CLI VERSION
#  - each manual page renders without a warning from man and groff, as lintian renders it, and
#    has a NAME line that mandb can index;
#  - the zirvel-cli pages name and describe for each verb exactly the options that the
#    program's usage names;
#  - the AppStream metainfo and the desktop entry pass their validators (without network),
#    and the metainfo points at the desktop entry the package installs;
#  - the metainfo's newest release and the Debian changelog's top entry are VERSION.
# Checks whose tool is missing (man, appstreamcli, desktop-file-validate) are skipped and
# named; with none of them the test as a whole is skipped (exit 77).
set -uo pipefail

source_dir=$(realpath "$1")
cli=$2
version=$3
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
# shellcheck source=usage_options.sh
source "$here/usage_options.sh"

failed=0
skipped=()
fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}

man_dir=$source_dir/resources/man
pages=("$man_dir"/zirvel.1 "$man_dir"/zirvel-cli.1 "$man_dir"/ru/zirvel.1 "$man_dir"/ru/zirvel-cli.1)

# Rendering, as lintian does it: any output on stderr is a fault of the page.
if command -v man >/dev/null && command -v lexgrog >/dev/null; then
    for page in "${pages[@]}"; do
        warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
            man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        [[ -z $warnings ]] || fail "$page: man reports: $warnings"
        name=$(basename "$page" .1)
        lexgrog "$page" | grep -q ": \"$name - ." || fail "$page: no NAME line \"$name \\- ...\""
    done
else
    skipped+=("rendering the manual pages (man-db)")
fi

# The zirvel-cli pages against the program's usage.
usage=$("$cli" --help) || fail "$cli --help"
for page in "$man_dir"/zirvel-cli.1 "$man_dir"/ru/zirvel-cli.1; do
    for verb in eval vars calc plot; do
        # --help, which every verb takes, is described once for all of them.
        want=$(usage_options "$verb" <<<"$usage" | grep -vx -e --help | sort)
        [[ -n $want ]] || fail "no options of $verb in the usage of $cli"
        # The synopsis block: .SY zirvel\-cli, .B VERB, one .OP line per option, .YS.
        got=$(awk -v verb="$verb" '
            /^\.SY / { block = 1; current = ""; next }
            /^\.YS/ { block = 0 }
            block && /^\.B / && current == "" { current = $2 }
            block && current == verb && /^\.OP / { print $2 }' "$page" | sed 's/\\-/-/g' | sort)
        [[ $got == "$want" ]] \
            || fail "$page: synopsis of $verb has [$(echo $got)], the program [$(echo $want)]"
        # Each option has its own paragraph: a .TP tag line (.B or .BI) that names it.
        described=$(awk 'tag && /^\.BI? / { print } { tag = /^\.TP/ }' "$page" | sed 's/\\-/-/g')
        for option in $want; do
            grep -qE "(^\.BI? | )$option( |\"|$)" <<<"$described" \
                || fail "$page: option $option is not described"
        done
    done
done

# AppStream metainfo and the desktop entry.
metainfo=("$source_dir"/resources/metainfo/*.metainfo.xml)
if ((${#metainfo[@]} != 1)) || [[ ! -f ${metainfo[0]} ]]; then
    fail "expected one metainfo file in resources/metainfo"
else
    metainfo=${metainfo[0]}
    id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
    [[ $(basename "$metainfo") == "$id.metainfo.xml" ]] \
        || fail "$metainfo: the file name does not match the id $id"
    desktop_id=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
    [[ -n $desktop_id && -f $source_dir/resources/$desktop_id ]] \
        || fail "$metainfo: launchable \"$desktop_id\" is not the desktop entry in resources/"
    release=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
    [[ $release == "$version" ]] || fail "$metainfo: newest release is $release, not $version"
    if command -v appstreamcli >/dev/null; then
        appstreamcli validate --no-net "$metainfo" >/tmp/$$.appstream 2>&1 \
            || fail "appstreamcli validate: $(cat /tmp/$$.appstream)"
        rm -f /tmp/$$.appstream
    else
        skipped+=("validating the metainfo (appstream)")
    fi
fi
if command -v desktop-file-validate >/dev/null; then
    # Hints are advice; errors and warnings are faults.
    report=$(desktop-file-validate "$source_dir/resources/zirvel.desktop" 2>&1 | grep -v ': hint: ')
    [[ -z $report ]] || fail "desktop-file-validate: $report"
else
    skipped+=("validating the desktop entry (desktop-file-utils)")
fi

top=$(head -n 1 "$source_dir/resources/debian/changelog")
[[ $top == "zirvel ($version) "* ]] \
    || fail "resources/debian/changelog: the top entry is \"$top\", not for $version"

for part in "${skipped[@]}"; do
    echo "skipped: $part"
done
if ((failed > 0)); then
    echo "$failed document checks failed"
    exit 1
fi
if ((${#skipped[@]} == 3)); then
    echo "SKIP: none of man, appstreamcli and desktop-file-validate is installed"
    exit 77
fi
echo "document checks passed"
