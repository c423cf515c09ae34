#!/usr/bin/env bash
# Saving onto a full disk, for real: a 4 KiB tmpfs mounted in a mount namespace of its own, so no
# privilege is needed and nothing outside the test sees it. A picture that does not fit is
# reported as not saved, the old file stays as it was, no temporary file is left, and the exit
# status is 1. Skips (status 77) where user and mount namespaces are not allowed.
#   full_disk.sh PATH_TO_ZIRVEL_CLI
set -u
cli="$(realpath "$1")"

if ! unshare --user --map-root-user --mount true 2>/dev/null; then
    echo "skipped: this system allows no user and mount namespaces (unshare -rm)"
    exit 77
fi

disk="$(mktemp -d)"
trap 'rmdir "$disk"' EXIT

unshare --user --map-root-user --mount bash -s "$cli" "$disk" <<'SCRIPT'
set -u
cli="$1" disk="$2"
if ! mount -t tmpfs -o size=4k tmpfs "$disk" 2>/dev/null; then
    echo "skipped: a tmpfs cannot be mounted here"
    exit 77
fi
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

printf 'old' >"$disk/p.png"
for name in p.png new.png; do
    QT_QPA_PLATFORM=offscreen timeout 60 "$cli" plot -o "$disk/$name" "sin(x)" >"$disk.out" 2>"$disk.err"
    status=$?
    want="Не удалось создать файл $disk/$name: недостаточно места на диске"
    [ "$status" = 1 ] || fail "$name: exit status $status, want 1"
    [ "$(cat "$disk.err")" = "$want" ] || fail "$name: stderr '$(cat "$disk.err")', want '$want'"
    if grep -q "График сохранен" "$disk.out"; then fail "$name: the failed save was confirmed"; fi
    rm -f "$disk.out" "$disk.err"
done
[ "$(cat "$disk/p.png")" = old ] || fail "the old picture was changed"
left="$(ls -A "$disk" | tr '\n' ' ')"
[ "$left" = "p.png " ] || fail "files left on the disk: $left"
exit $((failures > 0))
SCRIPT
