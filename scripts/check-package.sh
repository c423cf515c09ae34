#!/usr/bin/env bash
# Builds Zirvel's Debian package and checks it the way a user would meet it: installed with apt
# into a clean Debian 12 (bookworm) root made with debootstrap. Not run by CI; needs root and
# Debian's package mirror.
#
#   scripts/check-package.sh           build, then check in the saved root (made on first use)
#   scripts/check-package.sh --fresh   make the Debian 12 root anew first
#
# The clean root is kept in build/check-package/bookworm and never changed after it is made:
# each run works on an overlay of it that is thrown away at the next run, so every run starts
# from the same clean system. Downloaded packages are kept in build/check-package/archives
# (also through --fresh; remove build/check-package to start from nothing).
#
# What is checked:
#  1. on the host: lintian shows no error (the warnings and notes left are listed and explained
#     at the end); the package's AppStream metainfo passes `appstreamcli validate --no-net`
#     and its desktop entry `desktop-file-validate`;
#  2. in the clean root: `apt-get install ./zirvel_*.deb` pulls everything the package needs
#     (installed first, into the bare system); zirvel-cli computes and draws a PNG;
#  3. then, with a virtual display, man-db and bash-completion installed beside it: zirvel
#     starts under xvfb-run and its window is photographed into
#     build/check-package/zirvel-window.png (look at it); `man zirvel-cli`, `man zirvel` and
#     the Russian pages show; the installed bash completion passes
#     tests/package/completion_test.sh;
#  4. apt-get remove takes every file of the package, purge leaves dpkg nothing, and once the
#     dependencies and tools are purged too, the file tree holds nothing of the package that
#     was not there before (a list of all files before and after is compared).
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$repo/build/release"
work="$repo/build/check-package"
base="$work/bookworm"            # the clean root, made once
archives="$work/archives"        # apt's downloaded packages, shared by all runs
run="$work/run"                  # this run's overlay: upper and work folders, merged root
merged="$run/root"
mirror="${ZIRVEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
security_mirror="${ZIRVEL_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}"
jobs="$(nproc 2>/dev/null || echo 2)"

fresh=0
case "${1:-}" in
"") ;;
--fresh) fresh=1 ;;
*)
    sed -n '5,7p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh needs root (debootstrap, chroot, mount)" >&2; exit 1; }
SECONDS=0

# ---------------------------------------------------------------------------------------------
# Results

passed=()
failed=()
check() { # check NAME COMMAND...: runs the command and records the result under NAME
    local name="$1"
    shift
    echo "-- $name"
    if "$@"; then
        passed+=("$name")
    else
        failed+=("$name")
        echo "FAILED: $name" >&2
    fi
}

# ---------------------------------------------------------------------------------------------
# Host tools, installed as build.sh installs the build's packages

host_packages=(debootstrap lintian appstream desktop-file-utils dpkg-dev file)

install_missing() {
    "$repo/scripts/install-missing.sh" "${host_packages[@]}"
}

# ---------------------------------------------------------------------------------------------
# The chroot: mounts, commands inside, and the cleanup that always runs

in_root() { # in_root COMMAND...: runs a command in the merged root with a plain environment
    chroot "$merged" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

# Ends what still runs inside the merged root (an X server left behind, say), by process id.
stop_root_processes() {
    local proc pid
    for proc in /proc/[0-9]*; do
        pid="${proc#/proc/}"
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$merged" ] && kill "$pid" 2>/dev/null || true
    done
    sleep 1
    for proc in /proc/[0-9]*; do
        pid="${proc#/proc/}"
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$merged" ] && kill -9 "$pid" 2>/dev/null || true
    done
}

unmount_all() {
    [ -d "$merged" ] || return 0
    stop_root_processes
    local target
    for target in dev/pts dev proc sys var/cache/apt/archives ""; do
        if mountpoint -q "$merged/$target"; then
            umount -R "$merged/$target" 2>/dev/null || umount -lR "$merged/$target"
        fi
    done
}

cleanup() {
    local status=$?
    unmount_all
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_root() {
    mkdir -p "$run/upper" "$run/work" "$merged" "$archives"
    mount -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work" "$merged"
    mount -t proc proc "$merged/proc"
    mount -t sysfs sysfs "$merged/sys"
    # /dev with /dev/pts and /dev/shm (the X server's shared memory); rslave so that the
    # unmount at the end cannot reach the host's /dev.
    mount --rbind /dev "$merged/dev"
    mount --make-rslave "$merged/dev"
    mount --bind "$archives" "$merged/var/cache/apt/archives"
    cp /etc/resolv.conf "$merged/etc/resolv.conf"
}

# ---------------------------------------------------------------------------------------------
# The clean Debian 12 root

make_base() {
    echo "== Making a clean Debian 12 root in $base (debootstrap, a few minutes)"
    rm -rf "$base"
    mkdir -p "$archives"
    debootstrap --variant=minbase --cache-dir="$archives" bookworm "$base" "$mirror"
    cat >"$base/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security_mirror bookworm-security main
EOF
    # No services start inside the root.
    printf '#!/bin/sh\nexit 101\n' >"$base/usr/sbin/policy-rc.d"
    chmod 755 "$base/usr/sbin/policy-rc.d"
    # Up to date with the security and point updates, so that installing the package changes
    # nothing but what it brings.
    chroot "$base" /usr/bin/env -i PATH=/usr/bin:/bin:/usr/sbin:/sbin DEBIAN_FRONTEND=noninteractive \
        sh -c 'apt-get update -qq && apt-get upgrade -y -qq -o Dpkg::Use-Pty=0 && apt-get clean'
    touch "$base/.zirvel-clean-root"
}

# ---------------------------------------------------------------------------------------------
# 1. Build the package

echo "== Host tools and build dependencies"
install_missing
"$repo/build.sh" deps

echo "== Building the package"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIRVEL_TESTS=OFF
else
    cmake -S "$repo" -B "$build" >/dev/null
fi
cmake --build "$build" -j "$jobs"
rm -f "$build"/zirvel_*.deb
cmake --build "$build" -t package
deb="$(ls "$build"/zirvel_*_"$(dpkg --print-architecture)".deb)"
deb_name="$(basename "$deb")"
echo "Package: $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

# ---------------------------------------------------------------------------------------------
# 2. On the host: lintian, AppStream, desktop entry

echo "== Checks on the host"
contents="$work/contents"
rm -rf "$contents"
mkdir -p "$contents"
dpkg-deb -x "$deb" "$contents"

lintian_log="$work/lintian.log"
run_lintian() {
    # --display-info shows the notes as well; lintian exits non-zero on an error.
    lintian --display-info "$deb" 2>&1 | grep -v '^running with root privileges' >"$lintian_log"
    local status=${PIPESTATUS[0]}
    cat "$lintian_log"
    [ "$status" -eq 0 ] && ! grep -q '^E: ' "$lintian_log"
}
check "lintian: no error" run_lintian

# Every entry root:root; folders rwxr-xr-x, programs rwxr-xr-x, other files rw-r--r--; the
# programs stripped.
owners_and_modes() {
    local bad
    bad="$(dpkg-deb -c "$deb" | awk '
        $2 != "root/root" { print; next }
        $1 ~ /^d/ { if ($1 != "drwxr-xr-x") print; next }
        $6 ~ /^\.\/usr\/bin\// { if ($1 != "-rwxr-xr-x") print; next }
        $1 != "-rw-r--r--" { print }')"
    [ -z "$bad" ] || { echo "unexpected owner or mode:"; echo "$bad"; return 1; }
    local program
    for program in "$contents"/usr/bin/*; do
        file "$program"
        file "$program" | grep -q ', stripped' || return 1
    done
}
check "files root:root, modes 755/644, programs stripped" owners_and_modes

metainfo="$(ls "$contents"/usr/share/metainfo/*.metainfo.xml)"
check "appstreamcli validate --no-net" appstreamcli validate --no-net "$metainfo"
check "appstreamcli validate-tree --no-net" appstreamcli validate-tree --no-net "$contents"
check "desktop-file-validate" desktop-file-validate "$contents"/usr/share/applications/*.desktop

# ---------------------------------------------------------------------------------------------
# 3. In the clean root

if [ "$fresh" -eq 1 ] || [ ! -f "$base/.zirvel-clean-root" ]; then
    make_base
fi
echo "== Overlay of the clean root"
unmount_all
rm -rf "$run"
mount_root
in_root apt-get update -qq

mkdir -p "$merged/tmp/package"
cp "$deb" "$merged/tmp/package/"

# The file tree, less what apt, dpkg and the system change on any installation (their
# databases, caches and logs) and the places that are not files.
tree_list() {
    in_root find / -xdev \
        \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp \
        -o -path /var/cache/apt -o -path /var/lib/apt -o -path /var/log \
        -o -path /var/cache/debconf -o -path /var/cache/ldconfig \
        -o -path /var/lib/dpkg/status-old -o -path /var/lib/dpkg/available \
        -o -path /var/lib/dpkg/triggers \) -prune -o -print | sort
}

# Every package the deb names in Depends and Recommends (the first of alternatives) is
# installed.
relations_installed() {
    local field names name missing=()
    for field in Depends Recommends; do
        names="$(dpkg-deb -f "$deb" "$field" | tr ',' '\n' | sed -E 's/\|.*//; s/\(.*\)//; s/ //g')"
        for name in $names; do
            in_root dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" \
                || missing+=("$name ($field)")
        done
    done
    [ ${#missing[@]} -eq 0 ] || { echo "not installed: ${missing[*]}"; return 1; }
}

cli_eval() {
    local out
    out="$(in_root zirvel-cli eval 1+1)"
    echo "zirvel-cli eval 1+1: $out"
    [ "$out" = "2" ]
}

cli_plot() {
    local out
    rm -f "$merged/tmp/x.png"
    out="$(in_root zirvel-cli plot -o /tmp/x.png "sin(x)")" || return 1
    echo "$out"
    # the PNG signature, and the confirmation line naming the file
    [ "$(head -c 8 "$merged/tmp/x.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] \
        && grep -q "/tmp/x.png" <<<"$out"
}

packages_list() { in_root dpkg-query -W -f='${binary:Package}\n' | sort; }

echo "== Installing into the clean root"
packages_list >"$work/packages-before.txt"
tree_list >"$work/tree-before.txt"
check "apt-get install ./$deb_name pulls its dependencies" \
    in_root apt-get install -y -q "/tmp/package/$deb_name"
check "Depends and Recommends installed" relations_installed
check "zirvel-cli eval 1+1" cli_eval
check "zirvel-cli plot -o /tmp/x.png \"sin(x)\"" cli_plot
in_root dpkg -L zirvel | sort >"$work/package-files.txt"

# The tools come after the package, so that they cannot have brought in anything it needs.
tools=(xvfb xauth imagemagick man-db bash-completion)
echo "== Tools for the remaining checks: ${tools[*]}"
in_root apt-get install -y -q --no-install-recommends "${tools[@]}"

# Starts the window on a virtual display, photographs the whole screen after a few seconds and
# checks that the program is still running then.
window_starts() {
    rm -f "$merged/tmp/zirvel-window.png"
    # A home of its own: the program writes its help documents into ~/.local/share/Zirvel,
    # the user's data, which no package removal touches and the file tree comparison at the
    # end must not count as the package's.
    mkdir -p "$merged/tmp/home"
    in_root env HOME=/tmp/home xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
        zirvel >/tmp/zirvel.log 2>&1 &
        pid=$!
        sleep 8
        import -window root /tmp/zirvel-window.png
        kill -0 "$pid" || { echo "zirvel is not running:"; cat /tmp/zirvel.log; exit 1; }
        kill "$pid"
        wait "$pid" 2>/dev/null
        exit 0' || return 1
    cp "$merged/tmp/zirvel-window.png" "$work/zirvel-window.png"
    echo "screenshot: $work/zirvel-window.png"
    [ -s "$work/zirvel-window.png" ]
}
check "xvfb-run zirvel starts" window_starts

man_shows() { # man_shows EXPECTED MAN-ARGUMENTS...
    local expected="$1" text
    shift
    text="$(in_root env MANPAGER=cat MANWIDTH=160 man "$@" 2>&1)" || { echo "$text"; return 1; }
    echo "$text" | sed -n '1,5p'
    tr -s ' ' <<<"$text" | grep -qF "$expected"
}
check "man zirvel-cli" man_shows "zirvel-cli - measurement errors and function plots" zirvel-cli
check "man zirvel" man_shows "zirvel - measurement errors and function plots" 1 zirvel
check "man -L ru zirvel-cli" man_shows "zirvel-cli - погрешности измерений" -L ru zirvel-cli
check "man -L ru zirvel" man_shows "zirvel - погрешности измерений" -L ru 1 zirvel
check "whatis zirvel-cli (man-db's index)" in_root whatis zirvel-cli

completion_works() {
    mkdir -p "$merged/tmp/completion"
    cp "$repo/tests/package/completion_test.sh" "$repo/tests/package/usage_options.sh" \
        "$merged/tmp/completion/"
    in_root bash /tmp/completion/completion_test.sh \
        /usr/share/bash-completion/completions/zirvel-cli /usr/bin/zirvel-cli
}
check "bash completion of the installed zirvel-cli" completion_works

# remove, then purge, then autoremove; every file of the package must go with remove already.
removed() {
    in_root apt-get remove -y -q zirvel || return 1
    local left
    left="$(while read -r path; do
        [ -f "$merged$path" ] || [ -L "$merged$path" ] && echo "$path"
    done <"$work/package-files.txt")" || true
    [ -z "$left" ] || { echo "left after remove: $left"; return 1; }
    # With no configuration files to keep, remove leaves nothing for purge: dpkg forgets the
    # package at once, and apt-get purge would not find it.
    if in_root dpkg-query -W zirvel >/dev/null 2>&1; then
        in_root apt-get purge -y -q zirvel || return 1
    else
        echo "after remove dpkg no longer knows zirvel: nothing is left to purge"
    fi
    ! in_root dpkg-query -W zirvel >/dev/null 2>&1
}
check "apt-get remove and purge zirvel" removed

# Then the dependencies go too, and the file tree is compared with the one before the
# installation. apt's autoremove keeps what the base system recommends (apt recommends
# ca-certificates, for one); those and the tools are purged by name to get back to the start.
nothing_left() {
    in_root apt-get autoremove --purge -y -q || return 1
    local extra
    extra="$(packages_list | comm -13 "$work/packages-before.txt" -)"
    if [ -n "$extra" ]; then
        echo "purging what autoremove kept and the tools:" $extra
        # shellcheck disable=SC2086
        in_root apt-get purge -y -q $extra || return 1
    fi
    packages_list | diff -u "$work/packages-before.txt" - || return 1
    tree_list >"$work/tree-after.txt"
    diff "$work/tree-before.txt" "$work/tree-after.txt" >"$work/tree.diff" || true
    local new gone mine
    new="$(comm -13 "$work/tree-before.txt" "$work/tree-after.txt")"
    gone="$(comm -23 "$work/tree-before.txt" "$work/tree-after.txt")"
    # The package's: one of its files or folders, or anything named after it.
    mine="$( (grep -xFf "$work/package-files.txt" <<<"$new"; grep -i zirvel <<<"$new") | sort -u)"
    if [ -n "$new" ]; then
        echo "left by the dependencies' and tools' own scripts, not the package's:"
        comm -23 <(echo "$new") <(echo "$mine") | sed 's/^/  /'
    fi
    [ -z "$gone" ] || { echo "missing now:"; sed 's/^/  /' <<<"$gone"; }
    [ -z "$mine" ] || { echo "left behind by the package:"; sed 's/^/  /' <<<"$mine"; }
    [ -z "$mine" ] && [ -z "$gone" ]
}
check "nothing of the package left after autoremove (file tree before and after)" nothing_left

# ---------------------------------------------------------------------------------------------
# Summary

echo
echo "== Lintian's remaining tags (the full log: $lintian_log)"
# What is left with bookworm's lintian and why it stays; a tag not named here is shown as new.
declare -A lintian_why=(
    [binary-has-unneeded-section]="CPack strips with a plain strip, which keeps the compiler's .comment note; harmless"
    [hardening-no-bindnow]="built with the project's own flags (RelWithDebInfo), not dpkg-buildflags' hardening set"
    [hardening-no-fortify-functions]="the same: the project's flags, without -D_FORTIFY_SOURCE"
    [spelling-error-in-binary]="a false alarm: lintian reads \"AKs\" out of bytes in the programs; no text of ours"
)
if grep -qE '^[EWIP]: ' "$lintian_log"; then
    grep -E '^[EWIP]: ' "$lintian_log" | awk '{ print $3 }' | sort | uniq -c | while read -r count tag; do
        printf '  %-32s x%s  %s\n' "$tag" "$count" "${lintian_why[$tag]:-NEW: not explained here}"
    done
else
    echo "  (none)"
fi
echo
echo "== Summary"
for name in "${passed[@]}"; do echo "ok      $name"; done
for name in "${failed[@]}"; do echo "FAILED  $name"; done
echo "Screenshot of the window: $work/zirvel-window.png"
echo "Time: $((SECONDS / 60)) min $((SECONDS % 60)) s"
[ ${#failed[@]} -eq 0 ]
