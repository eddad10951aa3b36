#!/usr/bin/env bash
# The two Windows packages, in a fresh Wine prefix of the test's own:
#   the portable zip, unpacked anywhere, runs from its folder and keeps its records beside kelvara.exe;
#   the installer, run silently, puts the same files into Program Files with a Start-menu shortcut
#   for every player and an entry in the system's list of programs; the game started from the
#   shortcut keeps its records in %APPDATA%\Kelvara; the uninstaller, run silently, takes away what
#   was installed, the shortcut and the entry, and leaves the player's records and files.
#
#   install_test.sh <packages folder (dist)>
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
source "$here/desktop_lib.sh"
dist=$(readlink -f "$1")
zip="$dist/kelvara-1.0-windows-x64.zip"
setup="$dist/kelvara-1.0-setup.exe"
for package in "$zip" "$setup"; do
    [ -f "$package" ] || { echo "$package is missing: make the packages first (scripts/windows.sh)" >&2; exit 1; }
done
own_session 1280x1024x24

# unix_folder <variable>: a folder of the Windows environment (%APPDATA%, %ProgramData%) as a Unix
# path.
unix_folder() { winepath -u "$(wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
records="$(unix_folder APPDATA)/Kelvara"
shortcut_windows='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Kelvara.lnk'
shortcut="$(unix_folder ProgramData)/Microsoft/Windows/Start Menu/Programs/Kelvara.lnk"
program="$WINEPREFIX/drive_c/Program Files/Kelvara"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvara'
# The files the packages hold, under Kelvara/, one a line.
packed_files=$(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^Kelvara/||' | sort)
files_in() { (cd "$1" && find . -type f ! -name "${2:-kelvara.ini}" | sed 's|^\./||' | sort); }

# --- the zip: portable ---
unzip -q "$zip" -d "$TEST_WORK/unpacked"
portable="$TEST_WORK/unpacked/Kelvara"
check "the zip holds the game in Kelvara/" test -f "$portable/kelvara.exe"
start_game "$portable"
end_with_escape
check "the portable game keeps its options beside kelvara.exe" test "$(ini_value "$portable/kelvara.ini" atari_frequency)" = 3
check "and nothing in %APPDATA%" test ! -e "$records"

# --- the installer ---
status=0
wine "$setup" /S >>"$TEST_WORK/setup.log" 2>&1 || status=$?
check "the installer runs silently with status 0" test "$status" = 0
check "it installs the zip's files into Program Files, and the uninstaller" \
    test "$(files_in "$program" uninstall.exe)" = "$packed_files" -a -f "$program/uninstall.exe"
check "it makes the Start-menu shortcut for every player" test -f "$shortcut"
wine reg query "$uninstall_key" >"$TEST_WORK/key.txt" 2>&1
check "it enters the game in the list of programs" grep -q 'DisplayName *REG_SZ *Kelvara' "$TEST_WORK/key.txt"
check "with the uninstaller to run" \
    grep -qF 'UninstallString    REG_SZ    "C:\Program Files\Kelvara\uninstall.exe"' "$TEST_WORK/key.txt"

# The installed game, started from its shortcut by the shell (start.exe waits for it and gives back
# its status).
launch_game "$TEST_WORK" other wine start /wait "$shortcut_windows"
end_with_escape
# Wine lets the program's file go only when its process has gone.
check "the game's process ends" wait_gone 30 "$game_pid"
check "the installed game keeps its options in %APPDATA%\\Kelvara" \
    test "$(ini_value "$records/kelvara.ini" atari_frequency)" = 3
check "and writes nothing into Program Files" test "$(files_in "$program" uninstall.exe)" = "$packed_files"

# --- the uninstaller ---
# A catch kept, and a player's own file in the program's folder: neither was installed.
printf '50004\n45\n400\n60\n1.57\n0\n' >"$records/data.kvr"
cp "$records/kelvara.ini" "$TEST_WORK/kept.ini"
echo "a player's note" >"$program/notes.txt"
status=0
wine "$program/uninstall.exe" /S >>"$TEST_WORK/setup.log" 2>&1 || status=$?
check "the uninstaller runs silently with status 0" test "$status" = 0
# It carries on from a copy of itself after it has returned.
installed_gone() { test "$(files_in "$program" notes.txt)" = ""; }
key_gone() { ! wine reg query "$uninstall_key" >/dev/null 2>&1; }
check "it removes every installed file" wait_for 60 installed_gone
check "and the shortcut" wait_for 30 test ! -e "$shortcut"
check "and the entry in the list of programs" wait_for 30 key_gone
check "it leaves the player's own file in the program's folder" test -f "$program/notes.txt"
check "and the player's options" cmp -s "$TEST_WORK/kept.ini" "$records/kelvara.ini"
check "and the catch log" test -s "$records/data.kvr"

finish
