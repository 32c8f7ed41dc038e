#!/usr/bin/env bash
# Lays out the demo installation (see demo/README.md) in <target folder>, with
# the programs and libraries taken from <build bin folder>. Running it again
# brings the installation up to date: a file the kit supplied is refreshed
# when the user has not changed it since (the record .kit-installed holds
# what was installed), a file the user changed stays as it is, and programs
# and libraries from the build are refreshed.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <target folder> <build bin folder>" >&2
  exit 2
fi
demo="$(cd "$(dirname "$0")/../demo" && pwd)"
mkdir -p "$1"
target="$(cd "$1" && pwd)"
bin="$(cd "$2" && pwd)"
drive="$target/c"

# What the kit installed, by path from the target folder: the checksum of
# the file as it was installed.
record="$target/.kit-installed"
declare -A installed=()
if [ -f "$record" ]; then
  while IFS=$'\t' read -r sum path; do installed["$path"]="$sum"; done < "$record"
fi

checksum() { sha256sum < "$1" | cut -d' ' -f1; }

# Puts the prepared file $to.new in place where the target has none, or
# where the user has not changed the one installed earlier.
place() {
  local to="$1" path="${1#"$target"/}"
  if [ -e "$to" ] && { cmp -s "$to.new" "$to" || [ "$(checksum "$to")" != "${installed[$path]:-}" ]; }; then
    rm -f "$to.new"
    return 0
  fi
  mv "$to.new" "$to"
  installed["$path"]="$(checksum "$to")"
}

# A text file of the tree, installed as Windows-1252 with CR LF.
install_text() {
  local from="$1" to="$2"
  mkdir -p "$(dirname "$to")"
  iconv -f UTF-8 -t WINDOWS-1252 "$from" | sed 's/$/\r/' > "$to.new"
  place "$to"
}

# A program or library from the build, replaced when it differs.
install_program() {
  local from="$1" to="$2"
  mkdir -p "$(dirname "$to")"
  cmp -s "$from" "$to" 2>/dev/null || install -m 0755 "$from" "$to"
}

# A stand-in from the build with a product version stamped on in the section
# the version reader knows (platform/fileversion/README.md), replaced when it
# differs.
install_versioned() {
  local from="$1" to="$2" version="$3" stamped
  stamped="$(mktemp)"
  printf '%s' "$version" > "$stamped.version"
  objcopy --add-section ".kit.version=$stamped.version" "$from" "$stamped"
  install_program "$stamped" "$to"
  rm -f "$stamped" "$stamped.version"
}

for tool in "$bin/kit-standin-tool" "$bin/kit-sparlint" "$bin/libkit-standin-library.so" "$bin/kit-vaddappl" "$bin/kit-ptyport" "$bin/libKelvo32.so"; do
  [ -f "$tool" ] || { echo "missing $tool: build the kit first" >&2; exit 1; }
done

while read -r file; do
  install_text "$demo/tree/$file" "$drive/${file#./}"
done < <(cd "$demo/tree" && find . -type f)

# Files kept in the kit's own bytes already, copied as they are.
install_copy() {
  local from="$1" to="$2/$(basename "$1")"
  mkdir -p "$2"
  cp "$from" "$to.new"
  place "$to"
}
# The simulation files, with the folders of the simulated vehicles (not the
# repository's own dot files).
while read -r file; do
  install_copy "$demo/runtime/SIM/${file#./}" "$(dirname "$drive/CORVANE/SIM/${file#./}")"
done < <(cd "$demo/runtime/SIM" && find . -type f ! -name '.*')
# Munvale shares Quilmar's program folder.
for file in "$demo"/munvale/*; do
  install_copy "$file" "$drive/QUILMAR"
done
mkdir -p "$drive/CORVANE/ECU" "$drive/CORVANE/TRACE" "$drive/SPARLINT/Batch" "$drive/SPARLINT/sgdat"

standins=(
  QUILMAR/Pendrel.exe QUILMAR/ZGW_Search.exe WINDOWS/system32/msinfo32.exe WINDOWS/system32/ipconfig.exe
  CORVANE/HARDWARE/OMITEC/DRIVER/OmiPTConfig32.exe
)
for name in "${standins[@]}"; do
  install_program "$bin/kit-standin-tool" "$drive/$name"
done
# The suite's tools with the versions of DATA/Toolversionen.asc, so the
# tool-version check finds them and enables their buttons.
versioned=(
  "CORVANE/BIN/rigbox32.EXE 7.3.0.0" "CORVANE/BIN/ifhsrv32.EXE 7.3.0.0" "CORVANE/BIN/voktx32.exe 7.3.0.0"
  "YRF/yrf.exe 2.1.0.0" "BRAX/Braxload.EXE 3.0.2.0" "QXN/QXNEXPER.EXE 5.1.0.0"
)
for entry in "${versioned[@]}"; do
  install_versioned "$bin/kit-standin-tool" "$drive/${entry% *}" "${entry#* }"
done
# The flash tool's own stand-in, which plays batch runs (outside/sparlint).
install_versioned "$bin/kit-sparlint" "$drive/SPARLINT/BIN/SPARLINT.EXE" 4.2.0.1
# The flash tool's server library.
install_versioned "$bin/libkit-standin-library.so" "$drive/SPARLINT/BIN/zuvsrv.dll" 1.4.0.0
install_program "$bin/kit-vaddappl" "$drive/QUILMAR/VADDAPPL.EXE"
install_program "$bin/libKelvo32.so" "$drive/CORVANE/BIN/libKelvo32.so"
# The serial port COM1: kit-ptyport keeps a pseudo-terminal behind dev/COM1
# while it runs; COM2 names a device that is not there; the others are absent.
install_program "$bin/kit-ptyport" "$target/kit-ptyport"
mkdir -p "$target/dev"
for program in Munvale Lumitak Zifferon; do
  if [ -x "$bin/$program" ]; then install_program "$bin/$program" "$drive/QUILMAR/$program"; fi
done
# The stand-ins of Windows' net command and editor, in the system folder.
if [ -x "$bin/net" ]; then install_program "$bin/net" "$drive/WINDOWS/system32/net.exe"; fi
if [ -x "$bin/kit-notepad" ]; then install_program "$bin/kit-notepad" "$drive/WINDOWS/system32/notepad.exe"; fi

# The desktop's editor that the notepad stand-in hands files to: xdg-open
# unless KIT_DEMO_TEXT_EDITOR names another; set empty, it names none and the
# stand-in only records (the tests do this).
text_editor="${KIT_DEMO_TEXT_EDITOR-xdg-open}"

# The machine registry (HKEY_LOCAL_MACHINE) beside machine.ini, and Quilmar's
# per-user settings of the demo (run-demo.sh points XDG_CONFIG_HOME there).
install_text "$demo/registry.reg" "$target/registry.reg"
install_copy "$demo/settings/Quilmar.ini" "$target/config/corvane-kit"

if [ ! -e "$target/machine.ini" ]; then
  cat > "$target/machine.ini" <<INI
; Machine configuration of the demo installation: drive C: is the tree below.
[Drives]
C=$drive
[System]
SystemFolder=C:\\WINDOWS\\system32
Ipconfig=C:\\WINDOWS\\system32\\ipconfig.exe
${text_editor:+TextEditor=$text_editor
}[Quilmar]
TestKey_T_SMA=TAF896228A8BC577F22DD1EB0F84A743C9125E48150E4BD29EEB0B585FB1756F2AA1CA39829EE93096F301B6931DDE05B067C6AC2B1522974EF37B80F59E6D964A173F27DA9143C2B6505E1E17863EBA6C650B76ACFA272141F2E349FACA2FBBF9F6777B3995CF8D8053E11E7833479D88151E327A430708FA0D20B93354509F1B3F4AEA86A86DE42DDCCADD52
TestKey_T_SMB=TB34D649FCA58A232F5D00058F09F3FDCCAA7080E0
TestKey_T_SMC=TCD5C17D18644F60FEF62C56F8
[Ports]
COM1=$target/dev/COM1
COM2=$target/dev/COM2
$(for port in $(seq 3 16); do echo "COM$port=none"; done)
INI
fi
for path in "${!installed[@]}"; do printf '%s\t%s\n' "${installed[$path]}" "$path"; done | sort -k2 > "$record.new"
mv "$record.new" "$record"
echo "Demo installation in $target"
