#!/usr/bin/env bash
# fresh-path.sh DIR [--test]   fills DIR with links to the commands that a fresh Debian machine has
# once scripts/setup.sh (with --test: setup.sh --test) has run: those of Debian's base system (the
# essential and required packages) and of setup.sh's packages and everything they depend on. CI runs
# the README's commands with PATH=DIR, so a script that calls a command nothing installs fails here
# as it would on a fresh machine, not only there. Needs setup.sh's packages installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: fresh-path.sh DIR [--test]" >&2; exit 2; }
dir=$1
shift
mapfile -t wanted < <("$root/scripts/setup.sh" --list "$@")
mkdir -p "$dir"
# Dependencies only (recommended packages are not installed); <virtual> names stand for the real
# packages listed under them.
{
  dpkg-query -W -f='${Package} ${Essential} ${Priority} ${Status}\n' |
    awk '$NF == "installed" && ($2 == "yes" || $3 == "required") { print $1 }'
  apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${wanted[@]}" | grep -v '^ \|^<' || true
} | sort -u >"$dir/.packages"
/usr/bin/python3 - "$dir" <<'PY'
import os, sys

out = sys.argv[1]
bins = ("/usr/local/sbin", "/usr/local/bin", "/usr/sbin", "/usr/bin", "/sbin", "/bin")
owned = set()
for name in open(os.path.join(out, ".packages")).read().split():
    for lst in (f"/var/lib/dpkg/info/{name}.list", f"/var/lib/dpkg/info/{name}:amd64.list"):
        if os.path.exists(lst):
            for line in open(lst):
                path = line.rstrip("\n")
                if os.path.dirname(path) in bins:
                    owned.add(os.path.realpath(path))
# A command is kept when the file it finally runs belongs to one of those packages; that covers the
# alternatives (c++, cc, ...) that the packages' own scripts register.
linked = 0
for d in bins:
    if not os.path.isdir(d):
        continue
    for entry in sorted(os.listdir(d)):
        path = os.path.join(d, entry)
        link = os.path.join(out, entry)
        if os.path.lexists(link) or not os.access(path, os.X_OK) or os.path.isdir(path):
            continue
        if os.path.realpath(path) in owned:
            os.symlink(path, link)
            linked += 1
print(f"{linked} commands of {len(open(os.path.join(out, '.packages')).read().split())} packages in {out}")
PY
