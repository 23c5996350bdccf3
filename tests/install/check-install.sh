#!/usr/bin/env bash
# Installs the build into a staging folder as a packager does
# (`cmake --install BUILD --prefix /usr` with DESTDIR) and checks what it put
# down: exactly the paths of expected-tree.txt, every desktop entry valid,
# the metainfo valid and its screenshots in the tree, the manual page clean,
# the programs named by their installed paths, and one way only to start the
# alert service.
#
#   check-install.sh BUILD_DIR SOURCE_DIR LIBDIR
set -euo pipefail

build=$1
source=$2
libdir=$3
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "check-install: $*" >&2
  exit 1
}

for tool in desktop-file-validate appstreamcli groff man; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done

stage=$(mktemp -d)
# The member's own install manifest in the build folder is kept as it was.
manifest=$build/install_manifest.txt
kept=""
if [ -e "$manifest" ]; then
  kept=$(mktemp)
  cp "$manifest" "$kept"
fi
cleanup() {
  rm -rf "$stage"
  if [ -n "$kept" ]; then mv "$kept" "$manifest"; else rm -f "$manifest"; fi
}
trap cleanup EXIT

DESTDIR=$stage cmake --install "$build" --prefix /usr >"$stage.log" 2>&1 || {
  cat "$stage.log" >&2
  rm -f "$stage.log"
  fail "the install failed"
}
rm -f "$stage.log"

# 1. Exactly the expected paths (files and links), nothing else.
expected=$(grep -v '^#' "$here/expected-tree.txt" | sed "s|@LIBDIR@|$libdir|" | sort)
found=$(cd "$stage" && find . \( -type f -o -type l \) | sed 's|^\.||' | sort)
if [ "$expected" != "$found" ]; then
  diff <(echo "$expected") <(echo "$found") >&2 || true
  fail "the installed tree differs from expected-tree.txt (< expected, > installed)"
fi

# 2. The manifest names every installed path, so that it can remove them.
listed=$(sed "s|^$stage||" "$manifest" | sort)
[ "$listed" = "$found" ] || {
  diff <(echo "$found") <(echo "$listed") >&2 || true
  fail "install_manifest.txt does not list what was installed"
}

# 3. The entries, the metainfo and the manual as their own checkers read them.
for entry in "$stage"/usr/share/applications/*.desktop "$stage"/etc/xdg/autostart/*.desktop; do
  desktop-file-validate "$entry" || fail "$(basename "$entry") is refused by desktop-file-validate"
done
metainfo=$stage/usr/share/metainfo/com.quorvel.app.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "the metainfo is refused by appstreamcli"
# Its screenshots are the pictures kept in the tree under the same names.
shots=$(sed -n 's|.*<image[^>]*>.*/screenshots/\([^<]*\)</image>.*|\1|p' "$metainfo")
[ -n "$shots" ] || fail "the metainfo names no screenshot"
for shot in $shots; do
  [ -f "$source/docs/screenshots/$shot" ] || fail "screenshot $shot is not in docs/screenshots/"
done
page=$stage/usr/share/man/man1/quorvel.1
warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns about the manual: $warnings"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about the manual: $warnings"

# 4. Files that start a program name it where it was installed.
grep -qx 'ExecStart=/usr/bin/quorvel-notify' "$stage/usr/lib/systemd/user/quorvel-notify.service" ||
  fail "the user unit does not start /usr/bin/quorvel-notify"
grep -qx 'Exec=/usr/bin/quorvel' "$stage/usr/share/dbus-1/services/com.quorvel.app.Intents.service" ||
  fail "the bus service does not start /usr/bin/quorvel"
[ "$(readlink "$stage/usr/lib/systemd/user/graphical-session.target.wants/quorvel-notify.service")" = \
  ../quorvel-notify.service ] || fail "the graphical session does not want the alert service"

# 5. One road to start the alert service: under systemd its unit, the
#    autostart entry only without it.
grep -qx 'X-systemd-skip=true' "$stage/etc/xdg/autostart/com.quorvel.notify.desktop" ||
  fail "systemd's autostart generator would start the alert service a second time"

# 6. The share handler opens places, never every text file or link.
mime=$(sed -n 's/^MimeType=//p' "$stage/usr/share/applications/com.quorvel.share.desktop")
[ "$mime" = 'x-scheme-handler/geo;text/vcard;text/x-vcard;' ] || fail "the share handler registers for $mime"

echo "check-install: the staged tree is as expected"
