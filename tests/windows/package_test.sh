#!/bin/sh
# The installer under Wine, in the build's Wine prefix: it installs
# pelorix.exe with its Start menu shortcut, and the start at logon only when
# asked for; a newer version replaces it and an older one is refused; the
# uninstall removes what it installed and keeps the user's settings.
#   package_test.sh WINE_RUN PREFIX PELORIX_MSI NEWER_MSI
set -eu
run=$1 prefix=$2 msi=$3 newer=$4
program="$prefix/drive_c/Program Files/Pelorix/pelorix.exe"
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
settings='HKCU\Software\VB and VBA Program Settings\RZ\RZQOLM'
fail() { echo "package_test: $*" >&2; exit 1; }
windows_path() { echo "Z:$1" | tr / '\\'; }
installed_products() { ls "$prefix/drive_c/windows/Installer" | grep -c '^{' || true; }

"$run" reg add "$settings" /v pelorix-package-test /d kept /f >/dev/null
"$run" msiexec /i "$(windows_path "$msi")" /qn || fail "the install failed"
[ -f "$program" ] || fail "no $program"
cmp -s "$program" "$(dirname "$msi")/pelorix.exe" || fail "another pelorix.exe was installed"
find "$prefix/drive_c" -name Pelorix.lnk | grep -q . || fail "no Start menu shortcut"
"$run" reg query "$run_key" /v Pelorix >/dev/null 2>&1 && fail "started at logon without being asked"
before=$(installed_products)

"$run" msiexec /i "$(windows_path "$newer")" /qn ADDLOCAL=ALL || fail "the upgrade failed"
[ "$(installed_products)" = "$before" ] || fail "the upgrade left the older version installed"
"$run" reg query "$run_key" /v Pelorix | grep -q 'pelorix.exe" /h' || fail "no start at logon with /h"
if "$run" msiexec /i "$(windows_path "$msi")" /qn; then fail "an older version went over a newer one"; fi

"$run" msiexec /x "$(windows_path "$newer")" /qn || fail "the uninstall failed"
[ ! -e "$program" ] || fail "pelorix.exe stayed"
find "$prefix/drive_c" -name Pelorix.lnk | grep -q . && fail "the shortcut stayed"
"$run" reg query "$run_key" /v Pelorix >/dev/null 2>&1 && fail "the start at logon stayed"
"$run" reg query "$settings" /v pelorix-package-test | grep -q kept || fail "the user's settings went"
"$run" reg delete "$settings" /v pelorix-package-test /f >/dev/null
echo "package_test: installed, upgraded, refused the older one, uninstalled"
