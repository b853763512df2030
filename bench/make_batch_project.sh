#!/bin/sh
# Builds FOLDER for the whole-process figures of a batch project: the program
# folder app/ (the batch program, the engine server and library, the rules
# and a fixed seed), DATA/RUN.xml of COPIES (by default 50) copies of the
# example problem set, DATA/AIRnnnn.ASC, and config/ holding the
# files-at-once setting.
#
#   sh bench/make_batch_project.sh build/app /tmp/batch50 [FILES_AT_ONCE [COPIES]]
#   XDG_CONFIG_HOME=/tmp/batch50/config /tmp/batch50/app/velxb /tmp/batch50/DATA/RUN.xml
#
# Without FILES_AT_ONCE, or with 0, the program runs as many files at once
# as the machine has cores.
set -eu
app=$(cd "$1" && pwd)
mkdir -p "$2"
root=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$root/app" "$root/DATA" "$root/config"
mkdir -p "$root/app" "$root/DATA" "$root/config/veltrix"
# The program folder is the folder the program itself is in: a copy, not a link.
cp "$app/velxb" "$root/app/velxb"
ln -s "$app/zododedur" "$root/app/zododedur"
ln -s "$app/libtamberly.so" "$root/app/libtamberly.so"
sed 's/\r*$/\r/' "$here/tests/fixtures/control/ENGINE.CND" > "$root/app/ENGINE.GO"
printf '4711\r\n' > "$root/app/SEED.ZMT"
series=""
for k in $(seq -f %04g 1 "${4:-50}"); do
    stem="AIR$k"
    cp "$here/examples/AIRLINE.ASC" "$root/DATA/$stem.ASC"
    series="$series<series name=\"$stem\" complete=\"0\" err=\"0\" rundate=\"\"><data>$stem.ASC</data><details>$stem.htm</details><history>${stem}act.jpg</history><forecasts>${stem}fore.jpg</forecasts><afit>${stem}actfit.jpg</afit><af>${stem}actfore.jpg</af><aff>${stem}actfitfore.jpg</aff><ff>${stem}fitfore.jpg</ff><ac>${stem}actcleanse.jpg</ac><res>${stem}res.jpg</res><ar>${stem}actres.jpg</ar></series>"
done
printf '<?xml version="1.0" encoding="UTF-8"?>\r\n<batch inputpath="%s/DATA/" outputpath="%s/DATA/" xmlns:xsd="http://www.w3.org/2001/XMLSchema-instance" xsd:noNamespaceSchemaLocation="%s/app/DEFAULTXSD/batchschema1.0.2.xsd"><set runcomplete="0" objective="0">%s</set></batch>\r\n' \
    "$root" "$root" "$root" "$series" > "$root/DATA/RUN.xml"
if [ "${3:-0}" -gt 0 ]; then printf '[Batch]\nFilesAtOnce=%s\n' "$3" > "$root/config/veltrix/velxb.conf"; fi
