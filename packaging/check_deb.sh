#!/usr/bin/env bash
# Checks a built Debian package and installs it with dpkg into a temporary
# root (its own dpkg database, so the system is left as it was):
#   - every dependency names a Debian package this system knows, and the
#     libraries the executables need are all covered by the dependencies;
#   - dpkg installs it; the command on the path starts the program offscreen
#     and it stays up until it is ended.
# Prints the package's size and dependencies. Usage: check_deb.sh PACKAGE.deb
set -euo pipefail
deb=$(readlink -f "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/tw-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

depends=$(dpkg-deb -f "$deb" Depends)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "depends: $depends"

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
