#!/usr/bin/env bash
# The Debian package as a user gets it. Its name, control fields and files;
# lintian; its licence, changelog and manual pages; its desktop entry and
# metadata as the desktop's tools read them; then the program
# unpacked into a scratch root and started as an ordinary user on the X server
# of $DISPLAY: it answers --version, shows its menu, opens the installed help
# document from "Aide", and keeps its settings and its history in the user's
# folder, never in the install folders.
# Usage: package_check.sh <folder holding the package> <version> <desktop id>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$1 version=$2 id=$3
deb=$folder/kelvo_${version}_amd64.deb
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$deb" ] || fail "no package $deb"

work=$(mktemp -d)
root=$work/root
trap 'kill "$pid" 2>/dev/null || true; chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
pid=

# Control fields: the libraries come from dpkg-shlibdeps, the run-time data is named.
[ "$(dpkg-deb -f "$deb" Package)" = kelvo ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "architecture"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in 'libqt6widgets6 (>=' 'libqt6charts6 (>=' 'libsdl2-2.0-0 (>=' 'libfluidsynth3 (>=' 'libc6 (>=' \
              'libsqlite3-0 (>=' 'zlib1g (>=' \
              'timgm6mb-soundfont | sf2-soundfont-gm' fonts-wine fonts-liberation2 fonts-dejavu-core \
              qt6-translations-l10n; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

# Files: exactly these, owned by root, none writable but by its owner.
expected="usr/bin/kelvo
usr/share/applications/$id.desktop
usr/share/doc/kelvo/changelog.gz
usr/share/doc/kelvo/copyright
usr/share/kelvo/OVAN - Test du simulateur.doc
usr/share/man/fr/man1/kelvo.1.gz
usr/share/man/man1/kelvo.1.gz
usr/share/metainfo/$id.metainfo.xml"
for size in 16 24 32 48 64 128 256; do
  expected+=$'\n'"usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
listing=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --numeric-owner)
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
[ "$files" = "$(sort <<< "$expected")" ] || fail "package files differ:"$'\n'"$files"
! grep -v '^[-d]rw[-x]r-[-x]r-[-x] 0/0 ' <<< "$listing" || fail "file modes or owners"

# Debian's own checker, pedantic: neither an error nor a warning (hardening,
# stripping, copyright, changelog, manual pages, control fields).
lintian_out=$(lintian --pedantic --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges') || true
! grep -E '^[EW]: ' <<< "$lintian_out" || fail "lintian:"$'\n'"$lintian_out"
[ -z "$lintian_out" ] || echo "lintian notes:"$'\n'"$lintian_out"

mkdir "$root"
dpkg -x "$deb" "$root"
# The licence, as a machine reads it; the build's release date, the same in the
# changelog, the metadata and "--version".
doc=$root/usr/share/doc/kelvo
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "copyright file is not machine-readable"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "copyright file's licence"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root/usr/share/metainfo/$id.metainfo.xml" \
  || fail "metadata's licence"
zcat "$doc/changelog.gz" > "$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] || fail "changelog's version"
released=$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)
grep -q "<release version=\"$version\" date=\"$released\"/>" "$root/usr/share/metainfo/$id.metainfo.xml" \
  || fail "metadata's release date is not the changelog's $released"
[ "$("$root/usr/bin/kelvo" --version)" = "Kelvo $version ($(date -u -d "$released" +%d/%m/%Y))" ] \
  || fail "--version does not give the changelog's date $released"
for page in man/man1 man/fr/man1; do
  zcat "$root/usr/share/$page/kelvo.1.gz" | head -1 | grep -q '^\.TH KELVO 1 ' || fail "manual page $page"
done
for size in 16 24 32 48 64 128 256; do
  file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size," \
    || fail "icon at ${size} px"
done

# The desktop's own validators, without network.
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --strict --pedantic "$root/usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate-tree --no-net --strict --pedantic "$root"
entry() { sed -n "s/^$1=//p" "$root/usr/share/applications/$id.desktop"; }
[ "$(entry Exec)" = kelvo ] && [ "$(entry Icon)" = "$id" ] && [ "$(entry Categories)" = "Education;" ] \
  || fail "desktop entry's Exec, Icon or Categories"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "metadata's release"

bash "$here/../app/command_line_test.sh" "$root/usr/bin/kelvo" "$version"

# The installed program, started as a user who cannot write the install
# folders: "nobody" when the test runs as root, the user themself once the
# unpacked tree is made read-only otherwise.
home=$work/home
mkdir -p "$home/run" "$work/bin"
chmod 700 "$home/run"
chmod 755 "$work" "$work/bin"
# The desktop's opener, standing in for xdg-open: notes what it is asked to open.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/opened"\n' "$home" > "$work/bin/xdg-open"
chmod 755 "$work/bin/xdg-open"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$home"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod -R a-w "$root"
fi
before=$(find "$root" -printf '%P %m %s %T@\n' | sort)
user_env=(env -i PATH="$work/bin:/usr/bin:/bin" HOME="$home" XDG_RUNTIME_DIR="$home/run"
          XDG_CONFIG_HOME="$home/config" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb)

"${as_user[@]}" "${user_env[@]}" "$root/usr/bin/kelvo" & pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kelvo$' | head -1) || fail "no menu on screen"
xprop -id "$window" WM_CLASS | grep -q '"Kelvo"' || fail "window class is not the entry's StartupWMClass"

# "--version" answers while a copy runs: the single-copy rule does not apply to it.
out=$("${as_user[@]}" "${user_env[@]}" "$root/usr/bin/kelvo" --version)
[[ $out == "Kelvo $version "* ]] || fail "--version beside a running copy printed '$out'"

# "Aide", the fourth menu button.
xdotool mousemove --window "$window" 648 390 click 1
for _ in $(seq 1 100); do [ -s "$home/opened" ] && break; sleep 0.1; done
opened=$(cat "$home/opened" 2>/dev/null || true)
[ "$opened" = "file://$root/usr/share/kelvo/OVAN%20-%20Test%20du%20simulateur.doc" ] \
  || fail "\"Aide\" opened '$opened'"

kill "$pid"
wait "$pid" || true
grep -q '^Stats=ok' "$home/config/kelvo/kelvo.ini" || fail "no settings in the user's folder"
[ -s "$home/config/kelvo/kelvo-historique.sqlite" ] || fail "no history in the user's folder"
after=$(find "$root" -printf '%P %m %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the install folders changed:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
echo "package $deb checked; the installed copy ran as $([ ${#as_user[@]} -gt 0 ] && echo nobody || id -un)"
