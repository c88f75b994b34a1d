#!/usr/bin/env bash
# Installs the Debian packages of tools/debian-packages.txt that are missing (sudo when not root):
# "build" those the build needs, "tests" (the default) those of the build and of the tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
set_wanted=${1:-tests}
case $set_wanted in
  build) sets=" build " ;;
  tests) sets=" build tests " ;;
  *) echo "usage: $0 [build|tests]" >&2; exit 2 ;;
esac
missing=()
section=""
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  if [[ "$pkg" =~ ^\[([a-z]+)\]$ ]]; then
    section=${BASH_REMATCH[1]}
    continue
  fi
  [[ "$sets" == *" $section "* ]] || continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$here/debian-packages.txt"
[[ ${#missing[@]} -eq 0 ]] && exit 0
sudo=""
[[ $(id -u) -ne 0 ]] && sudo=sudo
echo "installing: ${missing[*]}"
$sudo apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
