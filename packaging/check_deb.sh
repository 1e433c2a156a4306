#!/usr/bin/env bash
# Checks a built Debian package and installs it with dpkg into a temporary
# root (its own dpkg database, so the system is left as it was):
#   - lintian reports no error and no warning (its other tags are printed);
#   - every dependency names a Debian package this system knows, and the
#     libraries the executables need are all covered by the dependencies;
#   - dpkg installs it; the installed executables carry Debian's hardening
#     (full RELRO with BIND_NOW, PIE, stack protector, FORTIFY, and on amd64
#     control-flow protection), checked by hardening-check too where it is
#     installed;
#   - the desktop files, the manual page, the copyright file and the
#     changelog check out (check_desktop_files.sh), the changelog's version
#     being the package's;
#   - the command on the path starts the program offscreen and it stays up
#     until it is ended.
# Prints the package's size and dependencies. Usage: check_deb.sh PACKAGE.deb
set -euo pipefail
deb=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tw-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
for tool in lintian readelf; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: bash scripts/deps.sh" >&2; exit 1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "depends: $depends"

# lintian: errors and warnings fail, the informational tags are shown.
# (It says so when run as root; that remark is no tag.)
if ! lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1; then
  cat "$work/lintian.txt" >&2
  echo "lintian reports errors or warnings" >&2
  exit 1
fi
grep -E '^[A-Z]: ' "$work/lintian.txt" | sed 's/^/lintian: /' || echo "lintian: no tags"

# Each dependency is a package of this distribution; where it is installed,
# its version satisfies the dependency.
names=()
IFS=',' read -ra deps <<<"$depends"
for d in "${deps[@]}"; do
  name=$(sed 's/(.*)//; s/[[:space:]]//g' <<<"$d")
  names+=("$name")
  if version=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) && [ -n "$version" ]; then
    if [[ $d =~ \((>=|<=|>>|<<|=)\ *([^\)]*)\) ]] &&
      ! dpkg --compare-versions "$version" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"; then
      echo "dependency $d: this system has $version" >&2
      exit 1
    fi
  elif ! apt-cache show "$name" >/dev/null 2>&1; then
    echo "unknown dependency: $name" >&2
    exit 1
  fi
done

# Install with dpkg into a root of its own.
root=$work/root admin=$work/dpkg
mkdir -p "$root" "$admin/info" "$admin/updates" "$admin/triggers"
touch "$admin/status" "$admin/available"
dpkg_opts=(--root="$root" --admindir="$admin" --force-depends --force-script-chrootless
  --log=/dev/null)
[ "$(id -u)" -eq 0 ] || dpkg_opts+=(--force-not-root)
# (its database knows none of the dependencies: those were checked above)
if ! dpkg "${dpkg_opts[@]}" -i "$deb" >"$work/dpkg.txt" 2>&1; then
  cat "$work/dpkg.txt" >&2
  exit 1
fi

# Every shared library the executables need comes from a dependency.
for exe in "$root"/usr/lib/thriftwell/thriftwell "$root"/usr/lib/thriftwell/thriftwell-help; do
  for lib in $(objdump -p "$exe" | awk '/NEEDED/ {print $2}'); do
    path=$(ldconfig -p | awk -v l="$lib" '$1 == l && !found {print $NF; found = 1}')
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null || true)
    owner=${owner%%:*}
    found=
    for n in "${names[@]}"; do [ "$n" = "$owner" ] && found=1; done
    if [ -z "$found" ]; then
      echo "$(basename "$exe") needs $lib ($path, package '${owner:-?}'), not a dependency" >&2
      exit 1
    fi
  done
done

# Debian's hardening in each installed executable.
libc=$(ldconfig -p | awk '$1 == "libc.so.6" && !found {print $NF; found = 1}')
# The libc functions that have a checked variant, which FORTIFY calls instead.
checkable=$(readelf --dyn-syms -W "$libc" | awk '{print $8}' | sed -n 's/^__\(.*\)_chk@.*/\1/p' | sort -u)
fortified_any=
for exe in "$root"/usr/lib/thriftwell/thriftwell "$root"/usr/lib/thriftwell/thriftwell-help; do
  name=$(basename "$exe")
  missing=()
  readelf -hW "$exe" | grep -Eq 'Type: +DYN' || missing+=("PIE (not a position-independent executable)")
  readelf -lW "$exe" | grep -q 'GNU_RELRO' || missing+=("RELRO (no GNU_RELRO segment)")
  readelf -dW "$exe" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' ||
    missing+=("BIND_NOW (no BIND_NOW or NOW flag)")
  imports=$(readelf --dyn-syms -W "$exe" | awk '$7 == "UND" {sub(/@.*/, "", $8); print $8}' | sort -u)
  grep -qx '__stack_chk_fail' <<<"$imports" || missing+=("stack protector (__stack_chk_fail not used)")
  fortified=$(grep -E '^__.*_chk$' <<<"$imports" | grep -vx '__stack_chk_fail' || true)
  # memcpy and its kind, and read into a buffer sized at run time (the
  # bounded file read), stay unchecked where the compiler cannot know the
  # destination's size, so only the other functions tell that FORTIFY is off.
  unchecked=$(echo $(comm -12 <(grep -vE '^(memcpy|memmove|memset|mempcpy|wmemcpy|wmemmove|wmemset|read)$' \
    <<<"$checkable") <(echo "$imports")))
  if [ -n "$fortified" ]; then
    fortified_any=1
  elif [ -n "$unchecked" ]; then
    missing+=("FORTIFY (calls $unchecked but no checked variant)")
  fi
  # Control-flow protection (-fcf-protection), as hardening-check looks for it.
  cfi=
  if [ "$(dpkg --print-architecture)" = amd64 ]; then
    readelf -n "$exe" | grep -Eq 'Properties: x86 feature: IBT, SHSTK' ||
      missing+=("control flow integrity (no IBT, SHSTK property: -fcf-protection)")
    cfi=", control flow integrity"
  fi
  if [ ${#missing[@]} -ne 0 ]; then
    echo "$name lacks hardening:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
  fi
  echo "$name: PIE, RELRO, BIND_NOW, stack protector$cfi, FORTIFY ($(echo ${fortified:-no call that it checks}))"
  # Debian's own checker, where it is installed (devscripts): it fails on
  # any "no".
  # An executable whose only unchecked calls are memcpy and its kind or read (sizes
  # the compiler cannot know, see above) has its FORTIFY line skipped: the
  # checker counts those as unprotected and would say "no".
  if command -v hardening-check >/dev/null; then
    skip=()
    [ -n "$fortified" ] || skip=(--nofortify)
    if ! report=$(hardening-check "${skip[@]}" "$exe"); then
      echo "$report" >&2
      exit 1
    fi
  fi
done
[ -n "$fortified_any" ] || { echo "no executable uses FORTIFY's checked functions" >&2; exit 1; }

# The desktop files, the manual page and the documents.
if ! changelog_version=$(bash "$here/check_desktop_files.sh" "$root/usr"); then
  exit 1
fi
version=$(dpkg-deb -f "$deb" Version)
[ "$changelog_version" = "$version" ] ||
  { echo "the changelog's newest entry is $changelog_version, the package is $version" >&2; exit 1; }
echo "desktop entry, file types, metainfo, icons, manual page, copyright and changelog checked"

# The command on the path leads to the program, which starts offscreen.
[ -L "$root/usr/bin/thriftwell" ] || { echo "no /usr/bin/thriftwell" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen HOME=$work XDG_CONFIG_HOME=$work/config
"$root/usr/bin/thriftwell" 2>"$work/stderr.txt" &
pid=$!
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid" || true
  echo "the installed program ended at start: $(cat "$work/stderr.txt")" >&2
  exit 1
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "package installed by dpkg into a temporary root and started"
