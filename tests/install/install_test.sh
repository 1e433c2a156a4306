#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs it from there:
#   - the layout (program folder, command on the path);
#   - the desktop entry, file types, metainfo, icons, manual page and
#     documents, as the desktop would use them (packaging/check_desktop_files.sh);
#   - with a writable program folder the settings stay in it, as in a build tree;
#   - with the program folder read-only, settings saved through Personalize
#     go to the user's configuration folder and are read back at the next start;
#   - the installed command itself starts and stays up.
# Usage: install_test.sh CMAKE BUILD_DIR PROBE
# Run as root, the read-only part runs as the user "nobody" (root writes
# anywhere); without setpriv it is skipped (exit 77).
set -euo pipefail
cmake_cmd=$1 build=$2 probe=$3
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d "${TMPDIR:-/tmp}/tw-install.XXXXXX")
cleanup() { chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
chmod 755 "$work"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_file() { [ -e "$1" ] || fail "missing $1"; }

prefix=$work/prefix
"$cmake_cmd" --install "$build" --prefix "$prefix" >/dev/null
prog=$prefix/lib/thriftwell

# Layout.
for f in thriftwell thriftwell-help Twluse.hlp twldata.grs; do expect_file "$prog/$f"; done
source_tree=$(cd "$(dirname "$0")/../.." && pwd)
for f in DtaSampl.QVS NetSampl.QVW; do
  [ ! -e "$source_tree/samples/$f" ] || expect_file "$prog/$f"
done
[ -x "$prog/thriftwell" ] && [ -x "$prog/thriftwell-help" ] || fail "executables not executable"
[ "$(readlink -f "$prefix/bin/thriftwell")" = "$(readlink -f "$prog/thriftwell")" ] ||
  fail "bin/thriftwell does not lead to the program"
bash "$source_tree/packaging/check_desktop_files.sh" "$prefix" >/dev/null ||
  fail "desktop files, manual page or documents"

# The user and the folders the program may use.
if [ "$(id -u)" -eq 0 ]; then
  if ! command -v setpriv >/dev/null; then
    echo "setpriv is missing: cannot test a read-only program folder as root" >&2
    exit 77
  fi
  run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
else
  run_as=()
fi
as_user() { "${run_as[@]}" "$@"; }
home=$work/home
mkdir -p "$home"
chmod 777 "$home"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
runtime=$work/runtime
mkdir -p "$runtime"
[ "$(id -u)" -ne 0 ] || chown 65534:65534 "$runtime"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
user_settings=$XDG_CONFIG_HOME/thriftwell/Personal.twl

cp "$probe" "$prog/install_probe"
chmod 755 "$prog/install_probe"
# The settings line as Personalize writes it (printouts to the printer).
line() { printf '"%s",%s,"%s",0\r\n' "$1" "$2" "$3"; }

# A writable program folder keeps the settings in it.
as_user "$prog/install_probe" menu || fail "start-up (writable folder)"
chmod 777 "$prog"
as_user "$prog/install_probe" save "Fr" 1 "Writable Folder" || fail "Personalize (writable folder)"
[ "$(cat "$prog/Personal.twl" 2>/dev/null)" = "$(line Fr 1 'Writable Folder')" ] ||
  fail "writable folder: Personal.twl not in the program folder"
[ ! -e "$user_settings" ] || fail "writable folder: settings written to $user_settings"
as_user "$prog/install_probe" dialog "$prog" || fail "file dialog (writable folder)"
rm -f "$prog/Personal.twl"

# An installed program: the folder read-only, the settings in the user's folder.
chmod -R a-w "$prog"
chmod a+rx "$prog"
as_user "$prog/install_probe" save "DM" 3 "Ada Read-Only" || fail "Personalize (read-only folder)"
[ ! -e "$prog/Personal.twl" ] || fail "read-only folder: Personal.twl written into it"
[ "$(cat "$user_settings" 2>/dev/null)" = "$(line DM 3 'Ada Read-Only')" ] ||
  fail "read-only folder: settings not in $user_settings"
as_user "$prog/install_probe" check "DM" 3 "Ada Read-Only" || fail "settings not read back"
as_user "$prog/install_probe" dialog "$home/Documents" || fail "file dialog (read-only folder)"

# The installed command starts (libraries, platform plugin) and stays up
# until it is ended.
# (run_as execs the program, so $! is the program itself)
"${run_as[@]}" "$prefix/bin/thriftwell" 2>"$work/stderr.txt" &
pid=$!
sleep 2
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid" 2>/dev/null || true
else
  wait "$pid" || true
  fail "the installed thriftwell ended at start: $(cat "$work/stderr.txt")"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "installed program: layout, per-user settings and start-up passed"
