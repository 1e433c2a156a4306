#!/usr/bin/env bash
# Checks what an installation gives the desktop and the reader, under an
# installation prefix (the package's /usr unpacked into a temporary root, or
# a `cmake --install` prefix), as the desktop would use it:
#   - the file types: the mime database built from the installed definition
#     names the sample files (by extension in any case, the investment file
#     also by its first line), and the desktop entry opens both types;
#   - the desktop entry, the metainfo and the manual page validate, without
#     warnings; the icon the entry names is there as SVG and as a PNG of each
#     size;
#   - the copyright file is machine-readable, the changelog is readable.
# Only the prefix and a temporary folder are written: the tools read the
# prefix alone (XDG_DATA_DIRS), not the system's or the user's databases.
# Prints the changelog's newest version last. Usage: check_desktop_files.sh PREFIX
set -euo pipefail
prefix=$(readlink -f "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/tw-desktop.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
for tool in desktop-file-validate update-desktop-database update-mime-database xdg-mime \
  mimetype gio appstreamcli groff dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: bash scripts/deps.sh" >&2; exit 1; }
done

# A clean environment whatever desktop this runs under. xdg-mime asks the
# shared-mime-info database through File::MimeInfo with no desktop named,
# through GLib (gio, as GTK file managers do) under GNOME; the two read
# some rules differently (GLib keeps a case-sensitive glob to its case), so
# the file types are asked of both.
desktop_env=
xdg() {
  env -i PATH="$PATH" HOME="$work" XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$prefix/share" \
    XDG_CONFIG_HOME="$work/none" XDG_CONFIG_DIRS="$work/none" \
    ${desktop_env:+XDG_CURRENT_DESKTOP=$desktop_env} "$@"
}

share=$prefix/share
prog=$prefix/lib/thriftwell
investments=application/x-thriftwell-investments
networth=application/x-thriftwell-networth

# The desktop entry: the only one installed, valid, opening one file of
# either type.
entries=("$share"/applications/*.desktop)
if [ ${#entries[@]} -ne 1 ] || [ ! -e "${entries[0]}" ]; then
  echo "FAIL: expected one desktop entry in $share/applications" >&2
  exit 1
fi
desktop=${entries[0]}
desktop_id=$(basename "$desktop")
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=thriftwell %f' "$desktop" || fail "desktop entry: Exec is not 'thriftwell %f'"
mime_line=$(sed -n 's/^MimeType=//p' "$desktop")
for type in $investments $networth; do
  [[ ";$mime_line" == *";$type;"* ]] || fail "desktop entry: MimeType lacks $type"
done
icon=$(sed -n 's/^Icon=//p' "$desktop")

# The file types, from the installed definition alone.
[ -f "$share/mime/packages/thriftwell.xml" ] || fail "missing $share/mime/packages/thriftwell.xml"
xdg update-mime-database "$share/mime" || fail "update-mime-database refused the definition"
xdg update-desktop-database "$share/applications" || fail "update-desktop-database failed"
cp "$prog/DtaSampl.QVS" "$work/mine.qvs"
cp "$prog/DtaSampl.QVS" "$work/funds-without-extension"
cp "$prog/NetSampl.QVW" "$work/worth-without-extension"
# The counts line at its shortest, and at its longest after a byte-order
# mark; one with other texts (as another editor may write) that only the
# extension names.
printf '0,0,"All Records","31"\r\n' >"$work/empty-book"
printf '\xEF\xBB\xBF1000,30,"All Records","31"\r\n' >"$work/full-book"
printf '0,0,"Everything","0"\r\n' >"$work/EDITED.QVS"
#     file                              expected type (! = anything but ours)
cases=("$prog/DtaSampl.QVS"             $investments
       "$work/mine.qvs"                 $investments
       "$work/EDITED.QVS"               $investments
       "$prog/NetSampl.QVW"             $networth
       "$work/funds-without-extension"  $investments
       "$work/empty-book"               $investments
       "$work/full-book"                $investments
       "$work/worth-without-extension"  '!')
for desktop_env in '' GNOME; do
  for ((i = 0; i < ${#cases[@]}; i += 2)); do
    file=${cases[i]} want=${cases[i + 1]}
    got=$(xdg xdg-mime query filetype "$file" 2>/dev/null) || true
    if [ "$want" = '!' ]; then
      [[ $got != application/x-thriftwell-* ]] ||
        fail "${desktop_env:-no desktop}: $(basename "$file") is taken for $got"
    elif [ "$got" != "$want" ]; then
      fail "${desktop_env:-no desktop}: $(basename "$file"): file type '$got', not $want"
    fi
  done
  for type in $investments $networth; do
    got=$(xdg xdg-mime query default "$type" 2>/dev/null) || true
    [ "$got" = "$desktop_id" ] ||
      fail "${desktop_env:-no desktop}: $type opens with '$got', not $desktop_id"
  done
done
desktop_env=

# The metainfo: valid, and its id and launchable agree with the entry.
metainfo=("$share"/metainfo/*.metainfo.xml)
if [ ${#metainfo[@]} -ne 1 ] || [ ! -e "${metainfo[0]}" ]; then
  fail "expected one metainfo file in $share/metainfo"
else
  if ! out=$(appstreamcli validate --no-net "${metainfo[0]}" 2>&1) ||
    grep -qE '^[EW]:' <<<"$out"; then
    fail "the metainfo does not validate cleanly: $out"
  fi
  id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "${metainfo[0]}")
  launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "${metainfo[0]}")
  [ "$id.desktop" = "$desktop_id" ] || fail "metainfo id $id does not name $desktop_id"
  [ "$launchable" = "$desktop_id" ] || fail "metainfo launchable $launchable is not $desktop_id"
  [ "$(basename "${metainfo[0]}")" = "$id.metainfo.xml" ] || fail "metainfo file not named after $id"
fi

# The icon the entry names: the SVG and a PNG of each usual size.
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "missing the SVG icon $icon"
for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [ ! -f "$png" ]; then
    fail "missing $png"
    continue
  fi
  # The signature, then the IHDR chunk's width and height (big-endian).
  read -ra head <<<"$(od -An -tu1 -w24 -N24 "$png")"
  signature="${head[*]:0:8}"
  width=$(((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19]))
  height=$(((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23]))
  [ "$signature" = "137 80 78 71 13 10 26 10" ] || fail "$png is not a PNG"
  [ "$width" -eq "$size" ] && [ "$height" -eq "$size" ] ||
    fail "$png is ${width}x${height}, not ${size}x${size}"
done

# The manual page: groff finds nothing to warn about.
man_page=$share/man/man1/thriftwell.1.gz
if [ ! -f "$man_page" ]; then
  fail "missing $man_page"
else
  warnings=$(zcat "$man_page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1) || true
  [ -z "$warnings" ] || fail "the manual page: $warnings"
  for option in '\-\-help' '\-\-version' '.SH FILES' '.SH "EXIT STATUS"'; do
    zcat "$man_page" | grep -qF -- "$option" || fail "the manual page lacks $option"
  done
fi

# The copyright file (machine-readable) and the changelog.
doc=$share/doc/thriftwell
[ "$(head -n 1 "$doc/copyright" 2>/dev/null)" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "$doc/copyright is missing or not machine-readable"
version=$(zcat "$doc/changelog.Debian.gz" 2>/dev/null | dpkg-parsechangelog -l- -S Version 2>/dev/null) ||
  fail "$doc/changelog.Debian.gz is missing or unreadable"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s) in the desktop files under $prefix" >&2
  exit 1
fi
echo "$version"
