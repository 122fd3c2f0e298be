#!/bin/sh
# The installer under Wine, in the build's Wine prefix: it installs
# pelorix.exe, as it ships (no debug information), with its Start menu
# shortcut, and the start at logon only when asked for; a newer version
# replaces it, keeping the start at logon as it was (or adding it when
# asked for), and an older one is refused; the uninstall removes what it
# installed and keeps the user's settings.
#   package_test.sh WINE_RUN PREFIX PELORIX_MSI NEWER_MSI NEWEST_MSI OBJDUMP
set -eu
run=$1 prefix=$2 msi=$3 newer=$4 newest=$5 objdump=$6
program="$prefix/drive_c/Program Files/Pelorix/pelorix.exe"
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
settings='HKCU\Software\VB and VBA Program Settings\RZ\RZQOLM'
fail() { echo "package_test: $*" >&2; exit 1; }
windows_path() { echo "Z:$1" | tr / '\\'; }
installed_products() { ls "$prefix/drive_c/windows/Installer" | grep -c '^{' || true; }
install() { "$run" msiexec /i "$(windows_path "$1")" /qn ${2:+"$2"}; }
uninstall() { "$run" msiexec /x "$(windows_path "$1")" /qn; }
starts_at_logon() { "$run" reg query "$run_key" /v Pelorix 2>/dev/null | grep -q 'pelorix.exe" /h'; }
run_value_absent() { ! "$run" reg query "$run_key" /v Pelorix >/dev/null 2>&1; }

"$run" reg add "$settings" /v pelorix-package-test /d kept /f >/dev/null

# Without the start at logon: an upgrade adds none, a later one adds it
# when asked for.
install "$msi" || fail "the install failed"
[ -f "$program" ] || fail "no $program"
cmp -s "$program" "$(dirname "$msi")/pelorix.exe" || fail "another pelorix.exe was installed"
"$objdump" -h "$program" | grep -q '\.debug_' && fail "pelorix.exe was installed with its debug information"
"$objdump" -h "$(dirname "$msi")/pelorix.exe.debug" | grep -q '\.debug_info' ||
  fail "no debug information kept in pelorix.exe.debug"
find "$prefix/drive_c" -name Pelorix.lnk | grep -q . || fail "no Start menu shortcut"
run_value_absent || fail "started at logon without being asked"
before=$(installed_products)
install "$newer" || fail "the upgrade failed"
[ "$(installed_products)" = "$before" ] || fail "the upgrade left the older version installed"
run_value_absent || fail "an upgrade started it at logon without being asked"
install "$newest" ADDLOCAL=ALL || fail "the upgrade with ADDLOCAL=ALL failed"
starts_at_logon || fail "no start at logon with /h after an upgrade with ADDLOCAL=ALL"
uninstall "$newest" || fail "the uninstall failed"
run_value_absent || fail "the start at logon stayed"

# With the start at logon: an upgrade keeps it.
install "$msi" ADDLOCAL=ALL || fail "the install with ADDLOCAL=ALL failed"
starts_at_logon || fail "no start at logon with /h"
install "$newer" || fail "the upgrade failed"
[ "$(installed_products)" = "$before" ] || fail "the upgrade left the older version installed"
starts_at_logon || fail "the upgrade dropped the start at logon"
if install "$msi"; then fail "an older version went over a newer one"; fi

uninstall "$newer" || fail "the uninstall failed"
[ ! -e "$program" ] || fail "pelorix.exe stayed"
find "$prefix/drive_c" -name Pelorix.lnk | grep -q . && fail "the shortcut stayed"
run_value_absent || fail "the start at logon stayed"
"$run" reg query "$settings" /v pelorix-package-test | grep -q kept || fail "the user's settings went"
"$run" reg delete "$settings" /v pelorix-package-test /f >/dev/null
echo "package_test: installed, upgraded keeping the start at logon or its absence, refused the older one, uninstalled"
