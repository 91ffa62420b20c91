#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A private CUPS server for the printing tests.
#
#   cups-server.sh start DIR [--no-queue]   start cupsd with everything under DIR
#   cups-server.sh add-queue DIR [NAME]     add the queue to a running server;
#                                           with NAME, another cups-pdf queue
#                                           of that name (not the default)
#   cups-server.sh stop DIR                 stop it
#
# The server listens on DIR/cups.sock only (point CUPS_SERVER at it), keeps
# the documents of finished jobs in DIR/spool (PreserveJobFiles), and has a
# cups-pdf queue "PikoranPDF" as its default destination unless --no-queue
# is given, which makes the machine "without any printer".
set -euo pipefail

cmd=${1:?usage: cups-server.sh start|stop DIR [--no-queue]}
dir=$(realpath -m "${2:?usage: cups-server.sh start|stop DIR [--no-queue]}")
queue=yes
[[ "${3:-}" == "--no-queue" ]] && queue=no

if [[ "$cmd" == stop ]]; then
  rm -f "/etc/cups/cups-pdf-pikoran-$(basename "$dir")".conf "/etc/cups/cups-pdf-pikoran-$(basename "$dir")"-*.conf
  if [[ -f "$dir/cupsd.pid" ]]; then
    kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || break; sleep 0.1; done
    rm -f "$dir/cupsd.pid"
  fi
  exit 0
fi

conf_name="pikoran-$(basename "$dir")"

# A cups-pdf queue writing into DIR/out, made the default destination, or
# a further queue NAME writing into DIR/out-NAME.
# cups-pdf reads cups-pdf-<name>.conf for a queue whose device URI is
# cups-pdf:/<name>; that file has to live in the system's /etc/cups.
add_queue() {
  local queue=${1:-PikoranPDF} conf=$conf_name out=$dir/out
  if [[ -n "${1:-}" ]]; then
    conf=$conf_name-$1
    out=$dir/out-$1
    mkdir -p "$out"
    chmod 0755 "$out"
  fi
  cat >"/etc/cups/cups-pdf-$conf.conf" <<CONF
Out $out
AnonDirName $out
Spool $dir/spool/tmp
Grp lp
Log $dir/log
Label 2
CONF
  export CUPS_SERVER="$dir/cups.sock"
  admin lpadmin -p "$queue" -E -v "cups-pdf:/$conf" -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
  [[ -n "${1:-}" ]] || admin lpadmin -d "$queue"
  admin cupsenable "$queue"
  admin cupsaccept "$queue"
}

# Runs an administrative command, a few times over while a server that has
# just started is not yet ready for it; says why when it still fails. CUPS's
# note that printer drivers are deprecated is left out.
admin() {
  local out
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    if out=$("$@" 2>&1); then return 0; fi
    sleep 0.3
  done
  echo "cups-server.sh: $* failed: $(grep -v 'deprecated' <<<"$out")" >&2
  return 1
}

if [[ "$cmd" == add-queue ]]; then
  add_queue "${3:-}"
  exit 0
fi

[[ "$cmd" == start ]] || { echo "usage: cups-server.sh start|add-queue|stop DIR [--no-queue]" >&2; exit 2; }
command -v cupsd >/dev/null || { echo "cups-server.sh: cupsd is not installed" >&2; exit 1; }

mkdir -p "$dir"/{spool/tmp,cache,state,log,ppd,out}
chmod 0755 "$dir" "$dir/out"
chmod 0710 "$dir/spool"
chmod 1777 "$dir/spool/tmp"

cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
ServerBin /usr/lib/cups
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
User lp
Group lp
SystemGroup root
FileDevice No
CONF

cat >"$dir/cupsd.conf" <<CONF
LogLevel info
Listen $dir/cups.sock
Browsing No
DefaultAuthType None
WebInterface No
PreserveJobFiles Yes
PreserveJobHistory Yes
MaxJobs 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

rm -f "$dir/cupsd.pid"
cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
echo $! >"$dir/cupsd.pid"
export CUPS_SERVER="$dir/cups.sock"
for _ in $(seq 100); do
  lpstat -r >/dev/null 2>&1 && break
  sleep 0.1
done
lpstat -r >/dev/null 2>&1 || { echo "cups-server.sh: cupsd did not start; see $dir/log/error_log" >&2; exit 1; }

[[ "$queue" == yes ]] && add_queue
echo "$dir/cups.sock"
