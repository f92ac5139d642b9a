#!/usr/bin/env bash
# Installs the build into a scratch root and packages it, then checks both as a Linux desktop
# uses them: the launcher entry is valid, the four kinds are known by extension and by magic, the
# thumbnailer's command line makes a preview, and the Debian package holds the same files.
# Usage: install_tree_test.sh BUILD_DIR SAMPLE_DRAWING
set -euo pipefail
build=$1
sample=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root="$scratch/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
share="$root/usr/share"
files=(
    usr/bin/rurozu
    usr/bin/rurozu-cli
    usr/share/applications/rurozu.desktop
    usr/share/mime/packages/rurozu.xml
    usr/share/thumbnailers/rurozu.thumbnailer
    usr/share/icons/hicolor/scalable/apps/rurozu.svg
)
for f in "${files[@]}"; do [ -f "$root/$f" ] || fail "$f is not installed"; done
[ -x "$root/usr/bin/rurozu" ] && [ -x "$root/usr/bin/rurozu-cli" ] || fail "programs not executable"

desktop-file-validate "$share/applications/rurozu.desktop" || fail "desktop entry rejected"

# The MIME database as the system builds it from the package file, consulted the way file
# managers consult it.
# (It warns that the scratch root is not on the search path; the look-ups below put it there.)
update-mime-database "$share/mime" 2>/dev/null || fail "update-mime-database rejected the types"
kinds="$scratch/kinds"
mkdir "$kinds"
cp "$sample" "$kinds/PLAN.JWW"
printf 'JwwData.\274\002\000\000' >"$kinds/jww-without-extension"
printf 'JwsData..........' >"$kinds/jws-without-extension"
printf 'jw_cad(c)data.......\000' >"$kinds/jwc-without-extension"
printf 'jw_cad(c)sym........\000' >"$kinds/jwk-without-extension"
printf '\000\001' >"$kinds/Symbol.Jwk"
expect_type() {
    local type
    type=$(XDG_DATA_HOME="$scratch/no-user-data" XDG_DATA_DIRS="$share:/usr/share" \
        gio info -a standard::content-type "$kinds/$1" | sed -n 's/.*standard::content-type: //p')
    [ "$type" = "$2" ] || fail "$1 is seen as '$type', not $2"
}
expect_type PLAN.JWW application/x-jww
expect_type jww-without-extension application/x-jww
expect_type jws-without-extension application/x-jws
expect_type jwc-without-extension application/x-jwc
expect_type jwk-without-extension application/x-jwk
expect_type Symbol.Jwk application/x-jwk

# The thumbnailer's own command line, with its fields filled in as a file manager fills them.
entry="$share/thumbnailers/rurozu.thumbnailer"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
grep -q '^MimeType=application/x-jww;application/x-jws;application/x-jwc;application/x-jwk;$' \
    "$entry" || fail "thumbnailer MIME types"
thumb="$scratch/thumb.png"
command=${exec_line//%s/128}
command=${command//%i/\'$kinds/PLAN.JWW\'}
command=${command//%o/\'$thumb\'}
PATH="$root/usr/bin:$PATH" eval "$command" || fail "thumbnailer command failed: $command"
size=$(od -An -tu1 -j16 -N8 "$thumb" | awk '{print $3*256+$4 "x" $7*256+$8}')
case "$size" in 128x* | *x128) ;; *) fail "thumbnail is $size, not 128 pixels on its longer side" ;; esac

# The package: the same files, and what the programs load without linking it.
packing=$(cpack -G DEB -B "$scratch/package" --config "$build/CPackConfig.cmake" 2>&1) ||
    fail "cpack: $packing"
deb=$(ls "$scratch"/package/rurozu_*.deb)
listing=$(dpkg-deb -c "$deb")
for f in "${files[@]}"; do
    grep -q " \./$f\$" <<<"$listing" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in qt6-qpa-plugins fonts-ipafont-gothic fonts-ipafont-mincho libqt6gui6; do
    grep -q "$d" <<<"$depends" || fail "the package does not depend on $d: $depends"
done
echo "install tree, MIME types, thumbnailer and package: ok"
