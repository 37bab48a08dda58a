#!/usr/bin/env bash
# Runs a command as root inside a Debian root of another release, the way a fresh machine of
# that release would run it: the root is made once with debootstrap from this machine's Debian
# mirror and kept under ~/.cache/minaseria (MINASERIA_CACHE moves it), brought up to date at
# every run, and each run gets a fresh /tmp, /dev, /proc, /sys and /run.
#
#   scripts/debian-root.sh SUITE [--bind HOST_DIR:ROOT_DIR]... -- COMMAND [ARGS...]
#
# The command runs in a mount and PID namespace of the run's own (unshare), so that nothing it
# mounts or starts outlives it, even when this script is killed; HOME is /root. The network is
# the machine's own (apt-get inside the root needs the mirror).
#
# The root's folder is named by the recipe it was made from (suite, mirror, packages, this
# script's way of making it): a change of any of them makes a new root and removes the old.
# A half-made root is never used: it is made beside its place and moved there when complete.
set -euo pipefail

usage() {
  echo "usage: scripts/debian-root.sh SUITE [--bind HOST_DIR:ROOT_DIR]... -- COMMAND [ARGS...]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
suite=$1
shift
binds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --bind) binds+=("$2") && shift ;;
    --) shift && break ;;
    *) usage ;;
  esac
  shift
done
[ $# -gt 0 ] || usage
if [ "$(id -u)" -ne 0 ]; then
  echo "debian-root: debootstrap, chroot and namespaces need root" >&2
  exit 1
fi
source "$(dirname "$0")/packages.sh"
ensure_packages "${DEBIAN_ROOT_PACKAGES[@]}"

# This machine's mirrors of Debian and of its security updates, from its apt sources (the
# deb822 files first, then the one-line lists); MINASERIA_DEBIAN_MIRROR overrides the first.
apt_source_uris() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ ! -f "$file" ] || awk '$1 == "URIs:" {print $2}' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ ! -f "$file" ] || sed -E 's/\[[^]]*\] //' "$file" | awk '$1 == "deb" {print $2}'
  done | sed -E 's#/+$##'
}
mirror=${MINASERIA_DEBIAN_MIRROR:-$(apt_source_uris | grep -E '/debian$' | head -n1)}
security=$(apt_source_uris | grep -E '/debian-security$' | head -n1 || true)
if [ -z "$mirror" ]; then
  echo "debian-root: no Debian mirror in /etc/apt/sources (set MINASERIA_DEBIAN_MIRROR)" >&2
  exit 1
fi

# What the root is made of. Bump the format when the way of making it changes.
format=1
include=git,ca-certificates
sources="deb $mirror $suite main
deb $mirror $suite-updates main"
[ -z "$security" ] || sources+="
deb $security $suite-security main"
key=$(printf '%s\n' "$format" "$suite" "$include" "$sources" | sha256sum | cut -c1-12)
cache=${MINASERIA_CACHE:-$HOME/.cache/minaseria}
root=$cache/debian-$suite-$key
mkdir -p "$cache"

make_root() {
  local partial=$root.partial
  rm -rf "$partial"
  echo "debian-root: making a Debian $suite root from $mirror in $root"
  debootstrap --variant=minbase --include="$include" "$suite" "$partial" "$mirror" \
    >"$cache/debian-$suite-$key.debootstrap.log" 2>&1 || {
    tail -n 20 "$cache/debian-$suite-$key.debootstrap.log" >&2
    echo "debian-root: debootstrap failed" >&2
    return 1
  }
  printf '%s\n' "$sources" >"$partial/etc/apt/sources.list"
  # No service starts while packages are installed: nothing runs in the root between runs.
  printf '#!/bin/sh\nexit 101\n' >"$partial/usr/sbin/policy-rc.d"
  chmod +x "$partial/usr/sbin/policy-rc.d"
  mv "$partial" "$root"
}

# One run at a time changes or uses a root.
exec {lock}>"$cache/debian-$suite.lock"
flock "$lock"
for old in "$cache/debian-$suite-"*; do
  case "$old" in
    "$root" | "$root".* | "$cache/debian-$suite.lock") ;;
    *) [ -d "$old" ] && echo "debian-root: removing the outdated root $old" && rm -rf "$old" ;;
  esac
done
[ -d "$root" ] || make_root

# Inside the namespaces, as their first process: the root's file systems, then the command,
# whose end ends every process of the namespace.
inner() {
  local root=$1 scratch=$2
  shift 2
  local bind_count=$1
  shift
  local bind_list=("${@:1:$bind_count}")
  shift "$bind_count"
  mount --make-rprivate /
  # The root a mount point of its own, so that what runs in it may make mount namespaces of its
  # own there too (unshare changes the propagation of /, which must be a mount).
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount -t tmpfs -o mode=755,size=64k dev "$root/dev"
  local node
  for node in null zero full random urandom tty; do
    touch "$root/dev/$node"
    mount --bind "/dev/$node" "$root/dev/$node"
  done
  mkdir -p "$root/dev/pts" "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$root/dev/pts"
  ln -s pts/ptmx "$root/dev/ptmx"
  ln -s /proc/self/fd "$root/dev/fd"
  ln -s /proc/self/fd/0 "$root/dev/stdin"
  ln -s /proc/self/fd/1 "$root/dev/stdout"
  ln -s /proc/self/fd/2 "$root/dev/stderr"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
  mount -t tmpfs -o mode=755 run "$root/run"
  mkdir -p "$scratch/tmp"
  chmod 1777 "$scratch/tmp"
  mount --bind "$scratch/tmp" "$root/tmp"
  mount --bind /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  local pair
  for pair in "${bind_list[@]}"; do
    mkdir -p "$root/${pair#*:}"
    mount --bind "${pair%%:*}" "$root/${pair#*:}"
  done
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    TERM="${TERM:-dumb}" LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@" &
  local command=$!
  # The first process of a PID namespace adopts the orphans; wait reaps them too.
  local status=0
  wait "$command" || status=$?
  return "$status"
}

# The run's /tmp, on disk beside the root; a killed run's is removed by the next one.
scratch=$root.scratch
rm -rf "$scratch"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
# unshare ignores the signals that end a script, so it dies with this script whichever way the
# script ends (setpriv --pdeathsig), and its end kills the namespace's first process, and with it
# every process of the namespace (--kill-child).
status=0
setpriv --pdeathsig KILL unshare --mount --pid --fork --kill-child=SIGKILL -- \
  bash -c "$(declare -f inner); set -euo pipefail; inner \"\$@\"" inner \
  "$root" "$scratch" "${#binds[@]}" "${binds[@]}" \
  sh -c 'dpkg --configure -a >/dev/null && apt-get update -qq &&
    apt-get -y -qq -o Dpkg::Options::=--force-confold full-upgrade >/dev/null && exec "$@"' \
  sh "$@" || status=$?
exit "$status"
