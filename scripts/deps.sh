#!/usr/bin/env bash
# Installs the Debian packages Thriftwell needs to build, run and test,
# only those not installed yet. Works as root, uses sudo otherwise.
set -euo pipefail

packages=(
  build-essential cmake
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  fonts-liberation
  # The package check: lintian on the package, and the installed desktop
  # entry, file types, metainfo, man page and icons checked as the desktop
  # would use them (xdg-mime reads the file types through File::MimeInfo, or
  # through GLib's gio as under GNOME).
  lintian desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl libglib2.0-bin
  appstream groff-base
  devscripts # hardening-check, run on the package's executables
  librsvg2-bin # the PNG icons are drawn from the SVG at build time
)
# Only the run command needs these: a display server for a run without one is
# the user's own, so nothing extra here.

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
else
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
